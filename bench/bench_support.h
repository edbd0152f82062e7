#pragma once

// What the Google Benchmark programs of this folder share: a console
// reporter that also keeps each benchmark's time per iteration, so that a
// program can print the ratios between its benchmarks after the run.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Adjusted real time per iteration, by the name the console shows
    // ("BM_X", "BM_X/5000", "BM_X_median" …).
    std::map<std::string, double> perIteration;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0)
                perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of a benchmark: the median when it was repeated
    // (--benchmark_repetitions), else its one run; -1 when it did not run.
    double time(const std::string& name) const
    {
        for (const std::string& n : {name + "_median", name}) {
            const auto it = perIteration.find(n);
            if (it != perIteration.end())
                return it->second;
        }
        return -1.0;
    }
    // The same for one argument of a benchmark ("BM_X/5000").
    double time(const std::string& name, int arg) const { return time(name + "/" + std::to_string(arg)); }

    // time(a) / time(b); -1 when either is missing.
    double ratio(const std::string& a, const std::string& b) const
    {
        const double ta = time(a), tb = time(b);
        return ta < 0 || tb <= 0 ? -1.0 : ta / tb;
    }
};

// Runs the benchmarks selected on the command line with a RatioReporter,
// then hands it to `report` to print the ratios the program is about.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const RatioReporter&)>& report)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

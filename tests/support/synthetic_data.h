#pragma once

// A synthetic data file of N objects over a structure's classification, for
// the benchmarks: objects spread over the leaf directories, each with its
// estimate, a section's task by cost type and by source, and quarter
// amounts, so that every report and form has work to do.

#include <QString>

namespace xml {
class Document;
}

namespace synthetic {

// The data file's markup (with its declaration) for `objects` objects.
QString SyntheticDataFile(const xml::Document& structure, int objects);

// The demo folder's structure file for a year (the build knows where it is).
QString DemoStructurePath(int year = 2026);

} // namespace synthetic

// kalvir-sign: writes the integrity digest into structure files and
// packages, or checks it. Belongs to the distribution, which signs its own
// structure files with it; it uses the same loader, serialiser and digest
// as the program.
//
//   kalvir-sign FILE...          sign each file in place
//   kalvir-sign --check FILE...  check each file; exit 1 if any fails
//   kalvir-sign --help           print the usage
//
// Signing rewrites files, so the command line is read strictly: an unknown
// option, a missing file name or a file that does not load stops the tool
// before any file is written ("kalvir-sign check Str2026.xml" must not sign
// Str2026.xml because a file named "check" happens to be missing).

#include "safe_writer.h"
#include "structure.h"
#include "xml_document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: kalvir-sign [--check] FILE...\n"
                               "       kalvir-sign --help\n"
                               "Signs each FILE in place, or with --check only checks its digest.\n";

enum class Mode { Sign, Check, Help, Wrong };

struct CommandLine {
    Mode mode = Mode::Wrong;
    QStringList files;
    QString problem; // why the command line is wrong
};

CommandLine parse(const QStringList& args)
{
    CommandLine cl;
    if (args.size() == 1 && (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))) {
        cl.mode = Mode::Help;
        return cl;
    }
    int from = 0;
    Mode mode = Mode::Sign;
    if (!args.isEmpty() && args.first() == QLatin1String("--check")) {
        mode = Mode::Check;
        from = 1;
    }
    bool optionsEnd = false;
    for (int i = from; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (!optionsEnd && a == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
            cl.problem = QStringLiteral("unknown or misplaced option: ") + a;
            return cl;
        }
        cl.files << a;
    }
    if (cl.files.isEmpty()) {
        cl.problem = QStringLiteral("no file given");
        return cl;
    }
    cl.mode = mode;
    return cl;
}

void printUsage(std::FILE* to) { std::fputs(kUsage, to); }

// Where the signed bytes go: the file itself, or the end of its links.
QString writtenPath(const QString& file)
{
    const QFileInfo fi(file);
    return fi.isSymLink() ? fi.canonicalFilePath() : file;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const CommandLine cl = parse(app.arguments().mid(1));
    if (cl.mode == Mode::Help) {
        printUsage(stdout);
        return 0;
    }
    if (cl.mode == Mode::Wrong) {
        std::fprintf(stderr, "kalvir-sign: %s\n", cl.problem.toLocal8Bit().constData());
        printUsage(stderr);
        return 2;
    }

    // Every file is read before any is written.
    std::vector<xml::Document> docs(size_t(cl.files.size()));
    int unreadable = 0;
    for (int i = 0; i < cl.files.size(); ++i) {
        if (!docs[size_t(i)].loadFile(cl.files.at(i))) {
            std::fprintf(stderr, "%s: %s\n", cl.files.at(i).toLocal8Bit().constData(),
                         docs[size_t(i)].parseError().reason.toLocal8Bit().constData());
            ++unreadable;
        }
    }
    if (unreadable) {
        if (cl.mode == Mode::Sign)
            std::fprintf(stderr, "kalvir-sign: nothing was signed\n");
        printUsage(stderr);
        return 1;
    }

    int failures = 0;
    for (int i = 0; i < cl.files.size(); ++i) {
        const QByteArray p = cl.files.at(i).toLocal8Bit();
        xml::Document& doc = docs[size_t(i)];
        if (cl.mode == Mode::Check) {
            const bool ok = core::VerifyDocument(doc);
            std::printf("%s: %s\n", p.constData(), ok ? "OK" : "DIGEST MISMATCH");
            failures += ok ? 0 : 1;
            continue;
        }
        const QString h = core::SignDocument(doc);
        const QByteArray bytes = doc.toBytes();
        // What is written must load and verify as the program will load it;
        // otherwise the file is left as it was.
        xml::Document written;
        if (bytes.isEmpty() || !written.loadBytes(bytes) || !core::VerifyDocument(written)) {
            std::fprintf(stderr, "%s: the signed file would not load and verify; left unchanged\n", p.constData());
            ++failures;
            continue;
        }
        // A link stays a link: the file it points to is the one signed.
        const io::WriteResult r = io::writeFileAtomically(writtenPath(cl.files.at(i)), bytes);
        if (!r.ok()) {
            std::fprintf(stderr, "%s: %s\n", p.constData(), r.description.toLocal8Bit().constData());
            ++failures;
            continue;
        }
        std::printf("%s: %s\n", p.constData(), h.toLatin1().constData());
    }
    return failures ? 1 : 0;
}

// kalvir-sign: writes the integrity digest into structure files and
// packages, or checks it. Belongs to the distribution, which signs its own
// structure files with it; it uses the same loader, serialiser and digest
// as the program.
//
//   kalvir-sign FILE...          sign each file in place
//   kalvir-sign --check FILE...  check each file; exit 1 if any fails

#include "safe_writer.h"
#include "structure.h"
#include "xml_document.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool check = false;
    if (!args.isEmpty() && args.first() == QLatin1String("--check")) {
        check = true;
        args.removeFirst();
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: kalvir-sign [--check] FILE...\n");
        return 2;
    }
    int failures = 0;
    for (const QString& path : args) {
        const QByteArray p = path.toLocal8Bit();
        xml::Document doc;
        if (!doc.loadFile(path)) {
            std::fprintf(stderr, "%s: %s\n", p.constData(), doc.parseError().reason.toLocal8Bit().constData());
            ++failures;
            continue;
        }
        if (check) {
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
        const io::WriteResult r = io::writeFileAtomically(path, bytes);
        if (!r.ok()) {
            std::fprintf(stderr, "%s: %s\n", p.constData(), r.description.toLocal8Bit().constData());
            ++failures;
            continue;
        }
        std::printf("%s: %s\n", p.constData(), h.toLatin1().constData());
    }
    return failures ? 1 : 0;
}

/*
 * Builds the XML text of a data file in memory from a loaded structure document. A first pass
 * turns each object number into an element and deals it to a leaf directory in turn; a second
 * wraps the elements of each leaf in its chain of dir tags. Values depend only on the object
 * number and the structure's ids and version, so equal input gives equal text.
 */
#include "synthetic_data.h"

#include "xml_document.h"
#include "xml_tools.h"

#include <QDir>
#include <QStringList>

namespace synthetic {

namespace {
// Walks from a leaf up through its parents and stops at the first node not named dir, prepending
// so that the outermost id comes first. The caller splits the result at the commas again, so an id
// must not contain one.
QString chainOf(const xml::Node& dir)
{
    QStringList ids;
    for (xml::Node n = dir; n && n.name() == QLatin1String("dir"); n = n.parent())
        ids.prepend(n.attr(QStringLiteral("id")));
    return ids.join(QLatin1Char(','));
}
} // namespace

QString DemoStructurePath(int year)
{
    return QDir(QStringLiteral(KALVIR_DEMO_DIR)).filePath(QStringLiteral("Str%1.xml").arg(year));
}

QString SyntheticDataFile(const xml::Document& structure, int objects)
{
    QList<xml::Node> leaves;
    for (const xml::Node& d : structure.select(QStringLiteral("/nomenclatures/directories//dir[not(dir)]")))
        leaves.append(d);
    QStringList sources;
    for (const xml::Node& s : structure.select(QStringLiteral("/nomenclatures/raz/src")))
        sources << s.attr(QStringLiteral("id"));
    const QString version = structure.root().attr(QStringLiteral("version"));
    // Both sizes are divisors in the modulo steps below, so a structure without leaves or sources
    // yields an empty string instead.
    if (leaves.isEmpty() || sources.isEmpty())
        return {};

    // Objects per leaf, then one dir chain per leaf.
    QList<QStringList> perLeaf(leaves.size());
    for (int i = 0; i < objects; ++i) {
        const int id = i + 1;
        const int section = 1 + i % 4;
        // Stays within 1000 to 90999: i = 100 gives 1000 + 3700 = 4700, and a1 to a4 below then
        // become 1175, 2350, 3525 and 4700.
        const int task = 1000 + (i * 37) % 90000;
        const QString src = sources[i % sources.size()];
        QString o;
        o.reserve(1200);
        o += QStringLiteral("<element id='%1' stop='%2' sip='%3' future='0' investproject='0'>")
                 .arg(id)
                 .arg(i % 97 == 0 ? 1 : 0)
                 .arg(i % 89 == 0 ? 1 : 0);
        o += QStringLiteral("<name>Обект за изграждане № %1</name><importsuma>0</importsuma><count>1</count>"
                            "<year1>2025</year1><year2>2027</year2><descr>Описание\\nвтори ред</descr>"
                            "<supplier>Строител ЕООД</supplier><realize>4</realize><stage>ТП</stage><founds></founds>"
                            "<region>9101</region><regionname>Област - общ. Община</regionname>"
                            "<investprojectsum>0</investprojectsum><functions>5101</functions><politics>0</politics>")
                 .arg(id);
        o += QStringLiteral("<total><pos>");
        for (int c = 1; c <= 4; ++c)
            o += QStringLiteral("<src id='%1' assimilate='%2'>%3</src>").arg(c).arg(c == 1 ? 500 : 0).arg(c == 1 ? task * 3 : task / 10);
        o += QStringLiteral("</pos></total>");
        o += QStringLiteral("<group id='%1'><pos>").arg(section);
        o += QStringLiteral("<src id='1' a1='%1' a2='%2' a3='%3' a4='%4'>%5</src>")
                 .arg(task / 4).arg(task / 2).arg(3 * task / 4).arg(task).arg(task);
        o += QStringLiteral("</pos><raz><src id='%1' type='1' a1='%2' a2='%3' a3='%4' a4='%5'>%6</src></raz></group>")
                 .arg(src).arg(task / 4).arg(task / 2).arg(3 * task / 4).arg(task).arg(task);
        o += QStringLiteral("</element>");
        perLeaf[i % leaves.size()].append(o);
    }
    QString out = QStringLiteral("<?xml version='1.0' encoding='windows-1251'?><positions version='%1'>").arg(version);
    for (int l = 0; l < leaves.size(); ++l) {
        // With fewer objects than leaves, the last leaves receive none and are left out.
        if (perLeaf[l].isEmpty())
            continue;
        const QStringList chain = chainOf(leaves[l]).split(QLatin1Char(','));
        // Each leaf opens its whole chain anew, so leaves 1,4 and 1,5 put two separate dir
        // elements with id 1 in the output.
        for (const QString& id : chain)
            out += QStringLiteral("<dir id='%1'>").arg(id);
        out += perLeaf[l].join(QString());
        for (int k = 0; k < chain.size(); ++k)
            out += QStringLiteral("</dir>");
    }
    out += QStringLiteral("</positions>");
    return out;
}

} // namespace synthetic

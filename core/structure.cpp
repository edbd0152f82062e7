/*
 * Picks and loads the structure document of a year, checks its digest and answers lookups from it.
 * Loading parses the file, verifies it, caches its lists and only then tells the listener. The
 * digest functions share one convention: the root's hash attribute is emptied before the markup is
 * serialised, so a stored digest does not enter its own computation. The percent, card and source
 * lookups read the document or the lists cached from it, so a structure has to be loaded first.
 */
#include "structure.h"

#include "app_state.h"
#include "helpers.h"
#include "numbers.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QDir>

#include <cstdint>

namespace core {

QString StructureFileName(int year) { return QStringLiteral("Str%1.xml").arg(year); }

QString CalcHash(const QString& text)
{
    // Three running 32-bit accumulations over (windows-1251 code, 1-based
    // position) of every character. Unsigned arithmetic: wrap-around is
    // defined, so texts of any size digest without fault.
    std::uint32_t a = 0;
    std::uint32_t b = 5381u;
    std::uint32_t c = 0x2545F491u;
    std::uint32_t pos = 0;
    const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = u[i];
        std::uint32_t code;
        // Codes below 0x80 are the same in windows-1251, so they need no conversion.
        if (ch < 0x80) {
            code = ch;
        } else if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            // A surrogate pair is one character that windows-1251 lacks: it counts once, as "?",
            // and takes one position, so its second half is skipped.
            code = '?';
            ++i;
        } else {
            code = xml::cp1251Code(ch);
        }
        ++pos;
        // For the text "A" the code is 65 and the position 1: a becomes 65, b becomes 5381 * 31 +
        // 64 = 166875, and c becomes 0xA8BE9265, giving "65_166875_-1463905691".
        a += code * pos;
        b = b * 31u + (code ^ pos);
        // The rotation keeps the bits a plain shift would lose. Setting the lowest bit makes the
        // factor odd, so at a given position different codes change c differently; positions 2 and
        // 3 both use 3.
        c = ((c << 5) | (c >> 27)) + code * (pos | 1u);
    }
    // The sums are printed as signed numbers, so one with its top bit set gets a minus sign.
    // Digests are compared as text, so this form must not change.
    return QString::number(static_cast<std::int32_t>(a)) + QLatin1Char('_') +
           QString::number(static_cast<std::int32_t>(b)) + QLatin1Char('_') +
           QString::number(static_cast<std::int32_t>(c));
}

QString RootHash(xml::Document& doc)
{
    xml::Node root = doc.root();
    if (root.isNull())
        return {};
    // This also adds the attribute when it is absent: the empty attribute is part of the digested
    // text, and the result would differ without it.
    root.setAttr(names::kHash, QString());
    return CalcHash(root.markup());
}

QString SignDocument(xml::Document& doc)
{
    const QString h = RootHash(doc);
    doc.root().setAttr(names::kHash, h);
    return h;
}

QString SignedRootMarkup(xml::Document& doc)
{
    xml::Node root = doc.root();
    if (root.isNull())
        return {};
    root.setAttr(names::kHash, QString());
    QString markup = root.markup();
    const QString h = CalcHash(markup);
    root.setAttr(names::kHash, h);
    // The serialiser writes the empty value as hash="" in the root's start
    // tag, which ends at the first ">" (inside values it is "&gt;"); the
    // digest has no character it would escape, so putting it there gives
    // the markup of the signed root.
    static const QString emptyHash = QStringLiteral(" hash=\"\"");
    const qsizetype at = markup.indexOf(emptyHash);
    const qsizetype tagEnd = markup.indexOf(QLatin1Char('>'));
    // A match beyond the first ">" belongs to some inner element, not to the root, so the signed
    // root is serialised again instead.
    if (at < 0 || at > tagEnd)
        return root.markup();
    // The searched text has 8 characters, so the digest goes in 7 after its start, between the two
    // quotes.
    markup.insert(at + emptyHash.size() - 1, h);
    return markup;
}

bool VerifyDocument(xml::Document& doc)
{
    xml::Node root = doc.root();
    if (root.isNull() || !root.hasAttr(names::kHash))
        return false;
    // The stored value has to be read before RootHash empties it, and it is put back whether or
    // not the digests agree.
    const QString kept = root.attr(names::kHash);
    const QString computed = RootHash(doc);
    root.setAttr(names::kHash, kept);
    return !kept.isEmpty() && computed == kept;
}

void LoadStructure(AppState& state, int year)
{
    ui::Messages& msg = state.msg();
    const QString y = QString::number(year);
    state.StrFile = QDir(state.AppDir).filePath(StructureFileName(year));
    if (!FileExists(state.StrFile)) {
        state.StrFile = QDir(state.AppDir).filePath(QStringLiteral("Str.xml"));
        // Ending the program does not return, so the message below appears only when the standard
        // file exists, and loading then goes on with it.
        if (!FileExists(state.StrFile))
            msg.endProgram(QStringLiteral("Не е намерен файл за структура на ЕБК за ") + y +
                           QStringLiteral("г. или стандартна номенклатура!"));
        msg.error(QStringLiteral("Не е намерен файл за структура на ЕБК за ") + y + QStringLiteral("г.") +
                  QStringLiteral("\n") +
                  QStringLiteral("Възможно е да са настъпили промени в ЕБК, при което разделите от стандартната "
                                 "номенклатура да не съвпадат с новите раздели! Обърнете се към разпространителите "
                                 "на продукта за повече информация!") +
                  QStringLiteral("\n\n") + QStringLiteral("Ще бъде заредена стандартна номенклатура ЕБК?"));
    }

    const QString tail = QStringLiteral("! Копирайте отново оригинално копие на този файл от дистрибутивите или го "
                                        "изтеглете през Интернет от сайта за поддръжка на системата!");
    if (!state.StrDoc.loadFile(state.StrFile) ||
        state.StrDoc.root().name() != names::kNomenclatures)
        msg.endProgram(QStringLiteral("Структурният файл ") + state.StrFile + QStringLiteral(" е повреден") + tail);

    if (!VerifyDocument(state.StrDoc))
        msg.endProgram(QStringLiteral("Структурният файл ") + state.StrFile +
                       QStringLiteral(" е бил променен неоторизирано") + tail);

    // The lists are taken after the check and before the callback, so the listener finds them
    // matching the new document.
    CacheStructureLists(state);

    if (state.onStructureLoaded)
        state.onStructureLoaded();
    // This is the root key of the classification tree. It is set after the callback, so it
    // replaces whatever path the callback left.
    state.CurPath = QStringLiteral("/positions");
}

void CacheStructureLists(AppState& state)
{
    state.RazSrcList = state.StrDoc.select(QStringLiteral("/nomenclatures/raz/src"));
    state.PosSrcList = state.StrDoc.select(QStringLiteral("/nomenclatures/pos/src"));
    state.ExternalSrcID = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/raz")).attr(names::kExternalId);
}

void LoadPercents(AppState& state)
{
    const QString minText = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/percent/min")).text();
    const QString muniText = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/percent/muni")).text();
    bool ok = true;
    const auto set = [&](const QString& text, qint16& target) {
        const auto v = ParseNumber(text);
        // The range is tested before the narrowing cast; a text that is no number or does not fit
        // leaves the target as it was.
        if (!v || *v < -32768 || *v > 32767) {
            ok = false;
            return false;
        }
        target = static_cast<qint16>(*v);
        return true;
    };
    // If the first percentage fails, the second is not tried and both keep their earlier values;
    // if only the second fails, the first has already been replaced.
    if (set(minText, state.PercentMin))
        set(muniText, state.PercentMuni);
    if (!ok)
        state.msg().error(QStringLiteral("Не е открита информация за Процентите за раздел В за година - ") +
                          QString::number(state.WorkYear) +
                          QStringLiteral(". Моля свържете се с дистрибутора на програмата. "));
}

bool CheckCardContent(const AppState& state, const xml::Node& element, double value)
{
    QString cls;
    // 100000 itself still falls in the lowest class here, whereas PruningCardClass gives no class
    // for it.
    if (value <= 100000)
        cls = names::kContentU;
    else if (value < 1000000)
        cls = names::kContentB;
    else if (value > 1000000)
        cls = names::kContentO;
    else
        return true; // exactly 1000000: no class
    // Only an element marked "1" has to have a complete card; the others pass unchecked.
    if (element.attr(names::kInvestProject) != QLatin1String("1"))
        return true;
    QSet<QString> present;
    for (const xml::Node& item : element.select(QStringLiteral("card/item")))
        present.insert(item.attr(names::kId));
    const xml::Node content = state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/") + cls);
    // Only items at the second level are required: a missing first-level or deeper item does not
    // fail the check. One missing id is enough to fail.
    for (const xml::Node& top : content.childElements(names::kItem))
        for (const xml::Node& item : top.childElements(names::kItem))
            if (!present.contains(item.attr(names::kId)))
                return false;
    return true;
}

void GetSourceInfo(const AppState& state, const QString& srcID, const QString& typeID, QString& srcName,
                   QString& typeName, QString& typeCode, QString& srcCode)
{
    xml::Node source;
    for (const xml::Node& s : state.RazSrcList)
        if (s.attr(names::kId) == srcID) {
            source = s;
            break;
        }
    if (source.isNull()) {
        srcName = srcID;
        typeName = typeID;
        return;
    }
    srcName = source.attr(names::kName);
    srcCode = source.attr(names::kCode);
    // The source code loses its part up to the first dash, the type code below its part up to the
    // last: "12-34-5" would give "34-5" as a source code and "5" as a type code.
    const int dash = srcCode.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        srcCode = srcCode.mid(dash + 1);
    for (const xml::Node& t : source.childElements(names::kType))
        if (t.attr(names::kId) == typeID) {
            typeName = t.text();
            typeCode = t.attr(names::kCode);
            const int last = typeCode.lastIndexOf(QLatin1Char('-'));
            if (last >= 0)
                typeCode = typeCode.mid(last + 1);
            return;
        }
    // Reached when the source is known but has no such type: the type's id stands in for both its
    // name and its code.
    typeName = typeID;
    typeCode = typeID;
    if (srcCode.trimmed().isEmpty())
        srcCode = QStringLiteral("???");
}

SourceInfo GetSourceInfo(const AppState& state, const QString& srcID, const QString& typeID)
{
    // The fresh record starts with empty strings, so here an unknown source yields empty codes and
    // the caller has nothing to reset.
    SourceInfo info;
    GetSourceInfo(state, srcID, typeID, info.srcName, info.typeName, info.typeCode, info.srcCode);
    return info;
}

} // namespace core

/*
 * Reads the `razpname` entries of the configuration and decides whether a register form may be
 * saved. A form goes through NormaliseRazpForm and then CheckRazpForm, which compares its id with
 * the others as RegisterIdOf gives them. Nothing here shows a message or changes the
 * configuration: a refusal is returned as data for the caller to show.
 */
#include "razp_entries.h"

#include "helpers.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace names = core::names;

namespace investors {

const QStringList& ContactAttributes()
{
    // The position in this list is the index into ContactBuffer::values, so its length must stay
    // equal to kContactCount and both change together.
    static const QStringList list = {names::kPCreated, names::kTCreated, names::kFCreated,
                                     names::kPFsu,     names::kTFsu,     names::kFFsu,
                                     names::kPAccount, names::kTAccount, names::kFAccount};
    return list;
}

void ContactBuffer::takeValuesFrom(const xml::Node& entry)
{
    // Fills the values alone; DetailsEntered and bSaved keep what they held.
    for (int i = 0; i < kContactCount; ++i)
        values[size_t(i)] = core::GetAttr(entry, ContactAttributes().at(i));
}

QList<xml::Node> RazpEntries(const xml::Document& config)
{
    // An entry's position in this list is the index that editIndex refers to.
    return config.select(QStringLiteral("/configuration/razpname"));
}

xml::Node RazpEntryById(const xml::Document& config, const QString& id)
{
    return config.selectSingle(QStringLiteral("/configuration/razpname") + core::IdPredicate(id));
}

QString RazpListText(const xml::Node& entry)
{
    QString text = entry.text();
    if (core::GetAttr(entry, names::kTemp) == QLatin1String("1"))
        text += QStringLiteral(" (не участва в обобщение)");
    return text;
}

QString ProposeFolderId(const QString& name)
{
    QString id;
    // The result is neither shortened nor checked here: a name of 20 characters can give an id
    // longer than the 15 that CheckRazpForm accepts.
    for (const QChar c : name)
        id += core::TranslitChar(c);
    return id;
}

QString RegisterIdOf(const xml::Node& entry) { return core::GetAttr(entry, names::kId).trimmed().toLower(); }

void NormaliseRazpForm(RazpForm& form)
{
    // Must run before CheckRazpForm, which compares ids exactly: " Total " has to become "total"
    // to be recognised as the reserved name.
    form.name = form.name.trimmed();
    form.id = form.id.trimmed().toLower();
}

std::optional<RazpRefusal> CheckRazpForm(const xml::Document& config, const RazpForm& form, int editIndex)
{
    // An empty field has no text to select, so the two refusals for empty input pass false and ask
    // for focus alone.
    const auto refuse = [](QString text, RazpField field, bool selectAll = true) {
        return std::optional<RazpRefusal>(RazpRefusal{std::move(text), field, selectAll});
    };
    if (form.name.isEmpty())
        return refuse(QStringLiteral("Не е въведено име на инвеститора. Моля въведете коректно име!!!"),
                      RazpField::Name, false);
    // The limit itself is accepted: 50 characters pass and 51 are refused. The id limit of 15
    // below works the same way.
    if (form.name.size() > 50)
        return refuse(QStringLiteral("Името на инвеститора не може да е по-дълго от 50 символа"), RazpField::Name);
    if (form.id.size() > 15)
        return refuse(QStringLiteral("Името на папката не може да е по-дълго от 15 символа"), RazpField::Id);
    // BuildConsolidatedPackage uses "total" as the `razpid` of the consolidated data and a name
    // framed in asterisks, so an entry may have neither that id nor an asterisk in its name.
    if (form.id == QLatin1String("total"))
        return refuse(QStringLiteral("Сменете името на папка TOTAL. Това е запазено име на директория за *** "
                                     "ОБОБЩЕНИ ДАННИ ***."),
                      RazpField::Id);
    if (form.name.contains(QLatin1Char('*')))
        return refuse(QStringLiteral("В името на инвеститора не може да има симовл * (звездичка)"), RazpField::Name);
    // Code points against ASCII ranges: the same result as the code-page test
    // for any text a user can type in windows-1251.
    for (const QChar c : form.id) {
        if (!core::IsFolderIdCharacter(c))
            return refuse(QStringLiteral("Има непозволени символи за име на папка (") + QString(c) +
                              QStringLiteral(") . Използвайте само символи 0-9 и a-z (латиница)"),
                          RazpField::Id);
    }
    // An empty id would make the folder "data_" itself.
    if (form.id.isEmpty())
        return refuse(QStringLiteral("Не е въведено име на работна папка"), RazpField::Id, false);
    const QList<xml::Node> entries = RazpEntries(config);
    // The entry being edited is skipped so that it can keep its own id; with editIndex -1 no
    // position matches and every entry is compared.
    for (int i = 0; i < entries.size(); ++i) {
        // Folder names are built from lower-case ids, so "ABC" and "abc" would
        // share one folder.
        if (i != editIndex && RegisterIdOf(entries.at(i)) == form.id)
            return refuse(QStringLiteral("Вече има инвеститор с това име на папка"), RazpField::None);
    }
    return std::nullopt;
}

} // namespace investors

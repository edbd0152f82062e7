/*
 * Builds the captions, help texts and messages as plain functions that keep no state between
 * calls: a text depends on the arguments alone. Step, section and cost type numbers select the
 * wording, and a number outside the known range leads to a default wording or an empty name, not
 * to an error. Longer texts are put together from shorter ones: stepCaption() uses captionName(),
 * the step and section helps share generalHelp(), and the erase questions take their names from
 * costTypeName() and sectionLetter().
 */
#include "texts.h"

#include <QList>
#include <QStringList>

namespace object_editor::texts {

QString wizardCaption() { return QStringLiteral("Инвестиционен обект"); }
// The trailing blank belongs to the text, so that a name appended to it needs no separator of its
// own.
QString futureCaption() { return QStringLiteral("Предстоящи обекти за инвеститор "); }

// Trims before measuring, so surrounding blanks do not count towards the limit. The limit applies
// to the kept part: a name of 35 characters comes back whole, one of 36 becomes its first 35 plus
// the three dots, 38 in total.
QString captionName(const QString& name)
{
    const QString t = name.trimmed();
    if (t.size() > 35)
        return t.left(35) + QStringLiteral("...");
    return t;
}

// With a name, the caption is the step title and the name in brackets: step 2 with " Мост " gives
// "Стъпка 2/3 - Атрибути (Мост)", and workRazpName is ignored. A name of blanks only counts as no
// name, because captionName() trims it to nothing.
QString stepCaption(int step, const QString& objectName, const QString& workRazpName)
{
    const QString name = captionName(objectName);
    // Index 0 is a filler, so that the step number can be the index. The titles are plain UTF-8
    // chars, hence QString::fromUtf8() below; a Latin-1 conversion would garble the Cyrillic.
    static const char* const withName[] = {"", "Стъпка 1/3 - Класификация", "Стъпка 2/3 - Атрибути",
                                           "Стъпка 3/3 - Финансова част"};
    // These titles start with a blank because they are appended straight to workRazpName.
    static const char* const withoutName[] = {"", " Стъпка 1/3 - Класификация на обекта",
                                              " Стъпка 2/3 - Атрибути към обекта",
                                              " Стъпка 3/3 - Стойност на обекта и Годишна задача"};
    // The tables have entries 0..3, so any other step must be replaced before it is used as an
    // index; it gets the title of step 1.
    if (step < 1 || step > 3)
        step = 1;
    if (!name.isEmpty())
        return QString::fromUtf8(withName[step]) + QStringLiteral(" (") + name + QStringLiteral(")");
    return workRazpName + QString::fromUtf8(withoutName[step]);
}

namespace {
// Shared by stepHelp() and sectionHelp(). The text ends without a full stop because sectionHelp()
// goes on with one; a stop added here would show twice there. QString::number() puts no group
// separator into the year, so 2024 stays "2024".
QString generalHelp(int workYear)
{
    return QStringLiteral("Въведете сметна стойност на обекта по видове разходи, усвоени средства (ако обекта е "
                          "започнал преди ") +
           QString::number(workYear) +
           QStringLiteral(", маркирайте в кои раздели влиза обекта и след това въведете съответните разпределения "
                          "и източници на финансиране в разделите");
}
} // namespace

QString attributeHelp()
{
    return QStringLiteral("Въведете основните атрибути на обекта. В полето Забележки може да попълните "
                          "допълнителни данни за обекта. Например: характеристики на обекта, дата на доставка, "
                          "дата на започване на строителните работи и др.");
}

QString stepHelp(int step, int workYear)
{
    switch (step) {
    case 1:
        return QStringLiteral("Изберете раздел, параграф, дейност и тип на обекта - обект/проект, безобектови "
                              "машини и съоръжения, ППР и т.н");
    case 2: return attributeHelp();
    // Step 3 lands here, and so does any number other than 1 and 2, unlike in stepCaption(), which
    // falls back to step 1.
    default: return generalHelp(workYear);
    }
}

QString sectionHelp(int section, int workYear)
{
    // Zero or a negative number selects the general text instead of a section's; the added
    // sentence supplies the full stop that generalHelp() leaves out.
    if (section <= 0)
        return generalHelp(workYear) + QStringLiteral(". Годишната задача ще се изчисли автоматично");
    QString letter = sectionLetter(section);
    // Only section 1 carries an explanation after its letter: the sentence reads "раздел А
    // (направени, ...)", while section 2 gives plain "раздел Б".
    if (section == 1)
        letter += QStringLiteral(" (направени, но непреведени разходи от предходна година)");
    return QStringLiteral("Въведете разпределение на разходи и източниците, с които ще финансирате обекта в "
                          "раздел ") +
           letter +
           QStringLiteral(". Сумите по разпределение на разходите и източниците на финансиране за раздела трябва "
                          "да съвпадат!");
}

QString sectionNotTicked()
{
    return QStringLiteral("Не сте маркирали, че обекта влиза в този раздел. Натиснете раздел ОБЩО и маркирайте "
                          "разделите в които ще попада обекта през годината");
}

QString helpBoxTitle() { return QStringLiteral("Информация за въвеждане"); }

// Collects the text as whole lines and joins them at the end. Adjacent literals inside one
// QStringLiteral form a single line, however the source is wrapped, and an empty QString() entry
// becomes a blank line. sectionTab matters only when step is neither 1 nor 2.
QString helpBox(int step, bool sectionTab)
{
    QStringList lines;
    if (step == 1) {
        lines << QStringLiteral("Използвайте [+] и [-] пред имената на параграфите и разделите за да посочите към "
                                "кой раздел от ЕБК попада обектът.")
              << QString()
              << QStringLiteral("Необходимо е да изберете раздел от най-ниско ниво - такъв, който няма подраздели!")
              << QString()
              << QStringLiteral("Ако сте избрали коректен раздел цифрата [1], в долната част на прозореца ще стане "
                                "черна, в противен случай ще бъде червена.");
    } else if (step == 2) {
        lines << QStringLiteral("Въведете атрибутите на обекта:") << QString()
              << QStringLiteral("ИМЕ НА ОБЕКТ")
              << QStringLiteral("КОЛИЧЕСТВО - в зависимост от характера на обекта въведете брой или м2 разгъната "
                                "площ за сгради и земя")
              << QStringLiteral("НАЧАЛО/КРАЙ - период на изграждане на обекта")
              << QStringLiteral("ЗАМРАЗЕН - маркирайте ако обекта няма да се финансира текущата година")
              << QStringLiteral("ИЗПЪЛНИТЕЛ/ДОСТАВЧИК")
              << QStringLiteral("ВЪВЕДЕНИ ФОНДОВЕ - каква част от обекта ще влезе в експлоатация. Например за "
                                "обект автомагистрала с период на изграждане 5 години и годишна задача "
                                "изграждането на 20 км от нея се въвежда 20 км.")
              << QStringLiteral("ПРОЕКТНА ГОТОВНОСТ - ИП Идеен проект, ТП Технически проект, РП Работен проект, ПП "
                                "Предпроектно проучване")
              << QStringLiteral("СРОК - кое тримесечие се очаква да бъдат усвоени средствата")
              << QStringLiteral("ПРЕДЛОЖЕНИЕ ЗА СИП")
              << QStringLiteral("ОБЩИНА - натиснете бутона {...}, за да изберете областта и общината,")
              << QStringLiteral("в които попада обекта.");
    } else if (!sectionTab) {
        // General tab of step 3: the amounts of the whole object and the choice of its sections.
        lines << QStringLiteral("Въведете общата финансова част за обекта. Полетата оцветени в жълто се изчисляват "
                                "сами!")
              << QString()
              << QStringLiteral("СМЕТНА СТОЙНОСТ - поименното разпределение на разходите за целия период на "
                                "изграждане на обекта.")
              << QStringLiteral("УСВОЕНО - усвоените разходи преди текущата година.")
              << QStringLiteral("ИМПОРТОЕМКОСТ - Каква част от годишната задача е от внос.")
              << QStringLiteral("ВКЛЮЧЕН В - маркирайте разделите, в които обекта ще попада за годината.")
              << QString()
              << QStringLiteral("След като въведете тези данни влезте последователно в страниците за разделите, "
                                "които сте маркирали, и въведете финансовите данни за всеки от тях.");
    } else {
        // Tab of a single section: its own distribution of costs and the sources that must add up
        // to the same sum.
        lines << QStringLiteral("Въведете финансовите данни за годишната задача по този раздел. Полетата оцветени в "
                                "жълто се изчисляват сами!")
              << QString()
              << QStringLiteral("РАЗПРЕДЕЛЕНИЕ / ЗА РАЗДЕЛА - поименно разпределение на разходите само по този "
                                "раздел")
              << QStringLiteral("СУМА ИЗТ.НА ФИНАНСИРАНЕ - източници за финансиране по раздела")
              << QStringLiteral("/добавяне на източник/ - изберете позиция от списък ИЗТОЧНИК, изберете вид от "
                                "списък ВИД (или въведете описание, ако за източника няма списък), въведете сумата "
                                "в полето пред бутона [+] и натиснете [+]. Източникът ще бъде добавен в таблицата "
                                "отдолу.")
              << QStringLiteral("/актуалзиране на източник/ - Въведете повторно актуализираната сума по избрания "
                                "източник - тя ще замести текущата.")
              << QStringLiteral("/изтриване на източник/ - Позиционирайте се върху реда в таблицата със източника, "
                                "който желаете да изтриете и натиснете бутон [-].")
              << QString()
              << QStringLiteral("!!!ВНИМАНИЕ!!! При коректно въведени данни сумата на всички източници на "
                                "финансиране по раздела е равна на сумата от разпределението на разходите по "
                                "раздела.");
    }
    // The breaks go between the entries only, so the text does not end with an empty line.
    return lines.join(QLatin1Char('\n'));
}

// The letters are Cyrillic: "А" and "В" look like Latin A and B but do not compare equal to them.
// A number outside 1..4 gives a null string, which adds nothing when it is appended to a message.
QString sectionLetter(int section)
{
    switch (section) {
    case 1: return QStringLiteral("А");
    case 2: return QStringLiteral("Б");
    case 3: return QStringLiteral("В");
    case 4: return QStringLiteral("Г");
    default: return QString();
    }
}

// The numbers match the rows 1..4 of AmountRows, so a row index can be passed directly. Other
// numbers, including the sum row 5, give a null string.
QString costTypeName(int costType)
{
    switch (costType) {
    case 1: return QStringLiteral("СМР");
    case 2: return QStringLiteral("МиС");
    case 3: return QStringLiteral("ППР");
    case 4: return QStringLiteral("Др.");
    default: return QString();
    }
}

QString confirmExit()
{
    return QStringLiteral("Потвърдете изход без ЗАПИС. При операцията ще бъдат игнорирани всички направени "
                          "корекции по обекта!");
}

QString noObjectNumber()
{
    return QStringLiteral("Грешка при заявка за пореден номер на обект/проект. Обърнете се към дистрибутора на "
                          "програмата");
}

QString dataCorrect() { return QStringLiteral("Данните са коректни"); }
QString step2LoadError() { return QStringLiteral("Грешка при зареждане на данни за стъпка 2! "); }
QString badAmount() { return QStringLiteral("Грешно въведена сума. Въведете цифрова (целочислена) стойност!"); }
// Kept apart from badAmount(): this one says that nothing was entered, the other that the entry is
// not a whole number.
QString noAmount() { return QStringLiteral("Не сте въвели сума. Въведете цифрова (целочислена) стойност!"); }
QString noSource() { return QStringLiteral("Не сте избрали вид за източник на финансиране"); }
QString noSourceType()
{
    return QStringLiteral("Не сте посочили описание от номенклатурата за избрания източник на финансиране");
}

// The type follows the source in brackets with no blank between them, as in "X(Y)".
QString confirmSourceDelete(const QString& source, const QString& type)
{
    return QStringLiteral("Потвърдете изтриване на сума ") + source + QLatin1Char('(') + type + QLatin1Char(')');
}

// The three values are inserted as given. The currency is added here, so the amount must come
// without it, already formatted.
QString unknownSource(const QString& srcId, const QString& type, const QString& amount)
{
    return QStringLiteral("Източник на финансиране с код ") + srcId + QStringLiteral(" и тип ") + type +
           QStringLiteral(" не е намерен в номенклатурата. Това финансиране от ") + amount +
           QStringLiteral(" лв отпада от данните за обекта");
}

QString futureNotSelected()
{
    return QStringLiteral("Не сте избрали обект за актуализация. Първо се позиционирайте върху съответния ред в "
                          "таблицата!");
}

QString missingFunction(const QString& id)
{
    return QStringLiteral("Функция и група с код ") + id +
           QStringLiteral(" липсва в номенклатурата на работната година.");
}

// Names the cost types in the order of the list. For {1, 3} the text says "СМР, ППР" and uses the
// plural "тези видове разходи"; for {2} it says "МиС" and "този вид разход". The list should hold
// at least one type, since an empty one leaves the place of the names blank.
QString confirmEraseCostTypes(const QList<int>& costTypes)
{
    QStringList names;
    for (int k : costTypes)
        names << costTypeName(k);
    return QStringLiteral("Сметната стойност за ") + names.join(QStringLiteral(", ")) +
           QStringLiteral(" е 0. Записаните по тримесечия отчетни суми за ") +
           (costTypes.size() == 1 ? QStringLiteral("този вид разход") : QStringLiteral("тези видове разходи")) +
           QStringLiteral(" ще бъдат изтрити. Натиснете OK за да ги изтриете или Cancel за да запазите "
                          "предишната стойност.");
}

// Takes the section number 1..4, not its letter; sectionLetter() supplies the letter shown to the
// user.
QString confirmEraseSection(int section)
{
    return QStringLiteral("Обектът има записани по тримесечия отчетни суми в раздел ") + sectionLetter(section) +
           QStringLiteral(". При премахване на раздела те ще бъдат изтрити. Натиснете OK за да премахнете раздела "
                          "или Cancel за да го запазите.");
}

} // namespace object_editor::texts

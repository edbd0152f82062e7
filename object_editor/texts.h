#pragma once

// The object editors' own texts: captions, help texts and messages, in one
// place so that the windows and the tests use the very same strings.

#include <QString>

namespace object_editor::texts {

// Window captions.
QString wizardCaption();      // "Инвестиционен обект"
QString futureCaption();      // "Предстоящи обекти за инвеститор "

// Caption of a wizard step: with the object's (shortened) name, or with the
// sub-investor's name when the object has none yet.
QString stepCaption(int step, const QString& objectName, const QString& workRazpName);
// The name as the caption shows it: trimmed, cut to 35 characters + "...".
QString captionName(const QString& name);

// Running help of the wizard's help label.
QString stepHelp(int step, int workYear);
QString attributeHelp();
QString sectionHelp(int section, int workYear);
QString sectionNotTicked();

// Text of the help box ("Информация за въвеждане").
QString helpBox(int step, bool sectionTab);
QString helpBoxTitle();

// Letters of the sections 1..4 as the tabs show them.
QString sectionLetter(int section);
// Names of the cost types 1..4.
QString costTypeName(int costType);

// Messages of the windows.
QString confirmExit();        // Esc / "Отказ"
QString noObjectNumber();
QString dataCorrect();        // "Данните са коректни"
QString step2LoadError();     // "Грешка при зареждане на данни за стъпка 2! "
QString badAmount();          // "Грешно въведена сума. Въведете цифрова (целочислена) стойност!"
QString noAmount();
QString noSource();
QString noSourceType();
QString confirmSourceDelete(const QString& source, const QString& type);
QString unknownSource(const QString& srcId, const QString& type, const QString& amount);
QString futureNotSelected();
QString missingFunction(const QString& id);
// Asked before an amount of 0 or an unticked section would erase quarter
// amounts that the quarterly entry recorded.
QString confirmEraseCostTypes(const QList<int>& costTypes);
QString confirmEraseSection(int section);

} // namespace object_editor::texts

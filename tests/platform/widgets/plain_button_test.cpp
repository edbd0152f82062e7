// The windows' push buttons: Enter on one never presses it, since Enter
// moves between the fields.

#include "widget_tools.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

int clicksOnEnter(QPushButton* button)
{
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    return clicks;
}

TEST(PlainButton, EnterDoesNotPressItInADialog)
{
    QDialog dialog;
    QPushButton* plain = ui::plainButton(QStringLiteral("Запис"), &dialog);
    EXPECT_EQ(plain->text(), QStringLiteral("Запис"));
    EXPECT_EQ(plain->parentWidget(), &dialog);
    EXPECT_FALSE(plain->autoDefault());
    EXPECT_FALSE(plain->isDefault());
    EXPECT_EQ(clicksOnEnter(plain), 0);
    // An ordinary button of a dialog would take the key.
    EXPECT_EQ(clicksOnEnter(new QPushButton(QStringLiteral("Отказ"), &dialog)), 2);
}

} // namespace

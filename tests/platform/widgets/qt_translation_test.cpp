// Qt's own texts in Bulgarian: the file dialogs and context menus take
// Qt's translation, a missing translation changes nothing, and the message
// boxes keep their button texts OK, Cancel, Yes, No.

#include "modal_window.h"
#include "qt_messages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString lookIn() { return QCoreApplication::translate("QFileDialog", "Look in:"); }

TEST(QtTranslation, AMissingFileChangesNothing)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QString before = lookIn();
    EXPECT_FALSE(ui::installQtTranslation(empty.path()));
    EXPECT_EQ(lookIn(), before);
}

TEST(QtTranslation, FileDialogsSpeakBulgarianAndTheBoxesKeepTheirButtons)
{
    ASSERT_TRUE(ui::installQtTranslation()) << "qtbase_bg.qm of qt6-translations-l10n";
    EXPECT_NE(lookIn(), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));

    ui::QtMessages messages;
    QStringList texts;
    testing_support::WhenBoxesOpen(
        [&] {
            messages.ask({QStringLiteral("Текст"), QString(), ui::Icon::Question, ui::Buttons::YesNoCancel});
            messages.ask({QStringLiteral("Текст"), QString(), ui::Icon::Question, ui::Buttons::OkCancel});
        },
        [&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            box->button(QMessageBox::Cancel)->click();
        });
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Cancel", "Cancel", "No", "OK", "Yes"}));
}

} // namespace

#pragma once

// Opens frmOtchet on the entry fixture, shown and active offscreen, and
// drives it through its keys as a user would.

#include "amount_boxes.h"
#include "entry_fixture.h"
#include "frm_otchet.h"
#include "object_amounts.h"
#include "sources_grid.h"

#include "messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace window_fixture {

// Runs the posted work (the queued leave steps) to its end.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

inline void press(QWidget* w, Qt::Key key)
{
    QTest::keyClick(w, key);
    settle();
}

// Types into the field that has the focus, replacing its text.
inline void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::OtherFocusReason);
    settle();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

inline report_entry::Quarters quartersOf(const xml::Node& src)
{
    report_entry::Quarters q{};
    for (int i = 0; i < 4; ++i)
        q[i] = src.attr(QStringLiteral("a%1").arg(i + 1)).toInt();
    return q;
}

// Object 1, section А, quarter II, with the line of object 1 selected and
// in edit mode: СМР 500 (МиС stays 0, the locked ППР row keeps 7), sources
// 300 and 207, all by keys; the focus ends on "Запис".
inline void enterObject1(report_entry::frmOtchet& w)
{
    QLineEdit* smr = w.amountBoxes()->txtCurRu(2, 1);
    typeInto(smr, QStringLiteral("500"));
    press(smr, Qt::Key_Down);
    press(w.amountBoxes()->txtCurRu(2, 2), Qt::Key_Down);
    QLineEdit* editor = w.sourcesGrid()->txtRaz();
    ASSERT_TRUE(editor->isVisible());
    typeInto(editor, QStringLiteral("300"));
    press(editor, Qt::Key_Return);
    typeInto(editor, QStringLiteral("207"));
    press(editor, Qt::Key_Return);
}

// Runs `drive` on the modal window once it is up; records whether one opened.
inline void whenOpen(bool* opened, std::function<void(report_entry::frmOtchet&)> drive)
{
    QTimer::singleShot(0, [opened, drive] {
        auto* window = qobject_cast<report_entry::frmOtchet*>(QApplication::activeModalWidget());
        if (!window) {
            // Nothing modal yet: try again on the next turn of the loop.
            whenOpen(opened, drive);
            return;
        }
        *opened = true;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        settle();
        drive(*window);
    });
}

class EntryWindowTest : public ::testing::Test {
protected:
    void SetUp() override { entry_fixture::load(state, 2); }
    void TearDown() override { window.reset(); }

    void open()
    {
        window = std::make_unique<report_entry::frmOtchet>(state, messages);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }

    report_entry::AmountBoxes* boxes() const { return window->amountBoxes(); }
    QLineEdit* box(int row) const { return boxes()->txtCurRu(state.WorkPart, row); }
    QTableWidget* grid() const { return window->sourcesGrid()->grdSources(); }
    QLineEdit* editor() const { return window->sourcesGrid()->txtRaz(); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    void selectLine(int row)
    {
        window->lstObjects()->setCurrentRow(row);
        settle();
    }
    void edit(int row)
    {
        selectLine(row);
        window->butEditClick();
        settle();
    }

    xml::Node object(const QString& id) const { return core::FindObject(state.ElmDoc, id); }
    xml::Node pos(const QString& id, int group, const QString& cost) const
    {
        return object(id).selectSingle(QStringLiteral("group[@id='%1']/pos/src[@id='%2']").arg(group).arg(cost));
    }
    xml::Node raz(const QString& id, int group, int index) const
    {
        return object(id).select(QStringLiteral("group[@id='%1']/raz/src").arg(group)).value(index - 1);
    }

    void enterObject1() { window_fixture::enterObject1(*window); }

    core::AppState state;
    ui::ScriptedMessages messages;
    std::unique_ptr<report_entry::frmOtchet> window;
};

} // namespace window_fixture

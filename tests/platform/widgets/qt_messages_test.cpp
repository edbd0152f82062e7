// The real message boxes: what they show and answer, and the cursor around
// them during long work.

#include "modal_window.h"
#include "qt_messages.h"
#include "widget_tools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The shape of the cursor the application shows over its windows.
std::optional<Qt::CursorShape> overrideShape()
{
    // Qt returns null when no override cursor is set; nullopt keeps that apart from an override
    // that has the arrow shape.
    const QCursor* c = QApplication::overrideCursor();
    return c ? std::optional<Qt::CursorShape>(c->shape()) : std::nullopt;
}

TEST(QtMessages, TheBoxesAnswerWithTheButtonClicked)
{
    // Each row clicks a different button, so the four rows cover four different answers.
    const struct {
        ui::Buttons buttons;
        QMessageBox::StandardButton clicked;
        ui::Answer answer;
        QStringList texts;
    } cases[] = {
        {ui::Buttons::Ok, QMessageBox::Ok, ui::Answer::Ok, {"OK"}},
        {ui::Buttons::OkCancel, QMessageBox::Cancel, ui::Answer::Cancel, {"OK", "Cancel"}},
        {ui::Buttons::YesNo, QMessageBox::Yes, ui::Answer::Yes, {"Yes", "No"}},
        {ui::Buttons::YesNoCancel, QMessageBox::No, ui::Answer::No, {"Yes", "No", "Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('/')).toStdString());
        ui::QtMessages messages;
        ui::Answer answer = ui::Answer::Ok;
        QString title;
        QStringList texts;
        const int boxes = testing_support::WhenBoxesOpen(
            [&] { answer = messages.ask({QStringLiteral("Текст"), QString(), ui::Icon::Question, c.buttons}); },
            [&](QMessageBox* box) {
                title = box->windowTitle();
                for (QAbstractButton* b : box->buttons())
                    texts << b->text();
                // The click comes last, so the title and texts are read while the box is still up.
                // The clicked button must belong to the row's set, as button() returns null for
                // one the box lacks.
                box->button(c.clicked)->click();
            });
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(title, QStringLiteral("Калвир")) << "a box without a title";
        // Button order varies with the platform's style, so both lists are sorted: Yes, No, Cancel
        // becomes Cancel, No, Yes. Duplicates stay, so an extra button fails too.
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
    }
}

TEST(QtMessages, TheWaitCursorIsBackAfterEachBoxOfALongWork)
{
    ui::QtMessages messages;
    std::vector<std::optional<Qt::CursorShape>> whileUp;
    const auto answer = [&](QMessageBox* box) {
        // Read before the click, which ends the box.
        whileUp.push_back(overrideShape());
        box->button(QMessageBox::Ok)->click();
    };
    {
        // The inner block ends this guard's life before the check for no override below.
        const ui::WaitCursor wait; // a sort, a consolidation, a change of year
        // The second round shows that the first box left the cursor in a state the next can start
        // from.
        for (int box = 0; box < 2; ++box) {
            SCOPED_TRACE(box);
            testing_support::WhenBoxesOpen([&] { messages.info(QStringLiteral("Съобщение")); }, answer);
            EXPECT_EQ(overrideShape(), Qt::WaitCursor) << "the rest of the work runs with the wait cursor";
        }
    }
    EXPECT_EQ(overrideShape(), std::nullopt) << "the work's end gives the normal cursor back";
    // Without this count, an empty list would pass the loop unchecked.
    ASSERT_EQ(whileUp.size(), 2u);
    for (const auto& shape : whileUp)
        EXPECT_EQ(shape, Qt::ArrowCursor) << "a box shows the normal cursor while it is up";

    // Outside long work a box leaves no cursor of its own behind.
    testing_support::WhenBoxesOpen([&] { messages.info(QStringLiteral("Съобщение")); }, answer);
    // A leftover arrow override would hide the widgets' own cursors, so none at all is expected.
    EXPECT_EQ(overrideShape(), std::nullopt);
}

} // namespace

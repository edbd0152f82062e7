// Windows fit the screen they open on: the scale of a window's twips is the
// font's where the screen has room, bounded by the screen where it has not,
// never below ×1; a window whose smallest size exceeds the screen scrolls
// its content; a window placed off the screen is put back on it.

#include "application_font.h"
#include "screen_fit.h"
#include "widget_tools.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Twips that take `pixels` at ×1 on the primary screen.
int twipsFor(int pixels)
{
    return int(pixels * 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

TEST(ScreenFit, TheScaleIsTheFontsWhereTheScreenHasRoomAndBoundedWhereNot)
{
    // A font wider than the layouts were drawn for, so that the font scale
    // is above 1 and the screen's bound can show.
    const testing_support::ApplicationFont font(16);
    const double wide = ui::fontScale();
    ASSERT_GT(wide, 1.2);
    QWidget probe;
    const int room = ui::roomOnScreen(&probe).height();
    ASSERT_GT(room, 100);
    // Drawn heights at ×1: small; between the room at ×1 and at the font's
    // scale; taller than the room even at ×1.
    const int between = int(room / ((1 + wide) / 2));
    const struct {
        const char* what;
        int heightPixels;
        double low, high; // the scale expected
    } cases[] = {
        {"room for the font's scale", 80, wide, wide},
        {"bounded by the screen", between, 1.0, wide},
        {"too tall even at x1", 2 * room, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget w;
        ui::setDrawnSize(&w, twipsFor(100), twipsFor(c.heightPixels));
        const double scale = ui::windowScale(&w);
        EXPECT_GE(scale, c.low);
        EXPECT_LE(scale, c.high);
        if (c.low < scale && scale < c.high) {
            // The largest scale that fits: the drawn height fills the room.
            const int height = ui::twipsToPixels(twipsFor(c.heightPixels), &w);
            EXPECT_LE(height, room);
            EXPECT_GE(height, room - 2);
        }
    }
    // A window without a drawn size keeps the font's scale.
    QWidget plain;
    EXPECT_DOUBLE_EQ(ui::windowScale(&plain), wide);
}

TEST(ScreenFit, AWindowLargerThanTheScreenScrollsAndStaysOnIt)
{
    QWidget window;
    ui::setDrawnSize(&window, 1440, 1440);
    auto* layout = new QVBoxLayout(&window);
    auto* tall = new QWidget(&window);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    tall->setMinimumSize(200, screen.height() * 2);
    layout->addWidget(tall);
    auto* exit = new QPushButton(QStringLiteral("Изход"), &window);
    layout->addWidget(exit);
    window.move(screen.right() - 50, screen.bottom() - 50);
    window.show();
    settle();

    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_TRUE(area) << "the content scrolls";
    ASSERT_TRUE(area->widget()->isAncestorOf(exit));
    area->ensureWidgetVisible(exit);
    settle();
    const QRect button(exit->mapToGlobal(QPoint(0, 0)), exit->size());
    EXPECT_TRUE(screen.contains(button));
    EXPECT_TRUE(QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size()).contains(button));
}

TEST(ScreenFit, AWindowThatFitsIsLeftAsItIs)
{
    QWidget window;
    ui::setDrawnSize(&window, 1440, 1440);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("Изход"), &window));
    window.resize(300, 200);
    window.move(40, 60);
    window.show();
    settle();
    EXPECT_FALSE(window.findChild<QScrollArea*>());
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(window.pos(), QPoint(40, 60));
}

} // namespace

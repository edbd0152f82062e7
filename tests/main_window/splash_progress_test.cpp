// The splash window and the progress window.

#include "progress_window.h"
#include "splash_window.h"
#include "widget_tools.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Escape does three things at once here: it hides the window, marks it ready to close and stops
// the one-second timer, so the delay can no longer fire for a splash that was dismissed early.
TEST(Splash, ShowsNameAndVersionAndEscHidesIt)
{
    mainwin::frmSplash splash;
    splash.Form_Load();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("''Калвир''"));
    EXPECT_EQ(splash.VersionText(), mainwin::BuildVersionText());
    EXPECT_EQ(splash.Label2->text(), splash.VersionText());
    EXPECT_FALSE(splash.ReadyToClose());
    EXPECT_TRUE(splash.tmrDelay->isActive());
    EXPECT_TRUE(splash.tmrDelay->isSingleShot());
    EXPECT_EQ(splash.tmrDelay->interval(), 1000);
    EXPECT_EQ(splash.size(), QSize(ui::twipsToPixels(4575, &splash), ui::twipsToPixels(2910, &splash)));

    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.ReadyToClose());
    EXPECT_FALSE(splash.tmrDelay->isActive());
}

TEST(Splash, TheDelayMarksItReadyWithoutClosingIt)
{
    mainwin::frmSplash splash;
    splash.Form_Load();
    // qWait runs the event loop, without which the timer could not fire. 1200 ms is the 1000 ms
    // interval plus 200 ms of slack. Being ready and being hidden are separate states: the elapsed
    // delay changes the first and leaves the window on screen.
    QTest::qWait(1200);
    EXPECT_TRUE(splash.ReadyToClose());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.tmrDelay->isActive());
}

TEST(Progress, FixedCentredWindowWithItsBar)
{
    mainwin::frmProgress p;
    EXPECT_EQ(p.size(), QSize(ui::twipsToPixels(6120, &p), ui::twipsToPixels(1065, &p)));
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::Tool)) << "not in the task bar";
    EXPECT_FALSE(p.isModal());
    EXPECT_EQ(p.caption(), QStringLiteral("Индикатор"));
    p.setCaption(QStringLiteral("Обработка данни Столична община 2026г."));
    // The range is set before the value, so the loop climbs from the minimum 1 to the maximum 40
    // and the form and its bar must both end on 40.
    p.setMin(1);
    p.setMax(40);
    p.setValue(1);
    p.showModeless();
    EXPECT_TRUE(p.isVisible());
    for (int v = 2; v <= 40; ++v)
        p.setValue(v);
    EXPECT_EQ(p.Value(), 40);
    EXPECT_EQ(p.pBar->value(), 40);
    EXPECT_EQ(p.Min(), 1);
    EXPECT_EQ(p.Max(), 40);
    EXPECT_EQ(p.fraProgress->title(), QStringLiteral("Обработка данни Столична община 2026г."));
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible()) << "only its caller hides it";
    p.hide();
    EXPECT_FALSE(p.isVisible());
}

} // namespace

// The main window as "Към Excel" drives it: the wait cursors the output
// asks for are the host's to give back.

#include "wired_window.h"
#include "window_print_host.h"

#include <QApplication>

#include <gtest/gtest.h>

using app_test::WiredWindow;

TEST(PrintHost, GivesBackEveryWaitCursorItHolds)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        app::WindowPrintHost host(f.w());
        host.setWaitCursor(true);
        host.setWaitCursor(true);
        host.setWaitCursor(false);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // An output that ends early leaves the other one set.
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    app::WindowPrintHost host(f.w());
    host.setWaitCursor(false); // none held: nothing to give back
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

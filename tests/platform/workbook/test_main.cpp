// The workbook tests run with a QGuiApplication: the writer measures texts
// with real fonts, which need one (offscreen unless a platform is chosen);
// the reader runs through QProcess. The application takes the locale from
// the environment, as the program does: so the same tests run under C and
// under bg_BG.UTF-8.

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run the binary, so that the child starts clean.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}

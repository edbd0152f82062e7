// The workbook tests run with a QCoreApplication (the reader runs through
// QProcess), which also takes the locale from the environment, as the
// program does: so the same tests run under C and under bg_BG.UTF-8.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run the binary, so that the child starts clean.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}

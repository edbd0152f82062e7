// The form tests run with a QGuiApplication (offscreen unless a platform is
// chosen): the workbook writer measures texts with real fonts, the file
// reader runs through QProcess, and the application takes the locale from
// the environment as the program does.

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

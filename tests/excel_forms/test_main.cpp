// The form tests run with a QCoreApplication: the file reader runs through
// QProcess, and the application takes the locale from the environment as
// the program does.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

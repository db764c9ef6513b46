// main() for the screen tests: a platform application on the offscreen platform.
#pragma once

#include <QTest>
#include <QtGlobal>

#include "application.h"

// Expands to a main() that runs TestClass through QTest and returns its result. An unset or empty
// QT_QPA_PLATFORM is filled in before the application is built, since Qt picks its platform then;
// a value already set wins.
#define BRUSVEL_TEST_MAIN(TestClass)                                  \
    int main(int argc, char** argv)                                   \
    {                                                                 \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))           \
            qputenv("QT_QPA_PLATFORM", "offscreen");                  \
        platform::Application app(argc, argv);                        \
        app.set_title(QStringLiteral("Брусвель"));                     \
        TestClass test;                                               \
        return QTest::qExec(&test, argc, argv);                       \
    }

#pragma once
// main() for window suites: the program's own application object, titled as
// the program titles it.

#include "toolkit/application.h"

#include <QtTest>

#define SORTELIA_TEST_MAIN(TestClass)                                  \
    int main(int argc, char **argv)                                    \
    {                                                                  \
        tk::Application app(argc, argv);                               \
        tk::Application::setTitle(QStringLiteral("Sortelia"));         \
        TestClass test;                                                \
        return QTest::qExec(&test, argc, argv);                        \
    }

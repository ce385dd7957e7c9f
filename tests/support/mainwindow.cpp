/*
 * Gives each test a fresh main window on reset module state. The other three windows are made by
 * the first fixture that finds them missing and then shared by later ones, so what a test changes
 * in them carries over.
 */
#include "mainwindow.h"

#include "generation/bingo.h"
#include "generation/comparar.h"
#include "generation/principal_state.h"
#include "printing/min_max.h"

#include <QtTest>

void resetPrincipalState()
{
    sin_lista2 = 1;
    salidos2.clear();
    total2 = 0;
    posibilidades2 = 0;
    editando2 = 0;
    parado3 = 1;
    salidos3.clear();
    salidos3_n = 0;
    ordenados3_n = 0;
    total3 = 0;
    faltan3 = 0;
    posibilidades3 = 0;
    minimo_sorteo3 = 0;
    maximo_sorteo3 = 0;
    ultimo3 = 0;
    editando3 = 0;
    mostrar3 = 1;
    origen_comparar = 0;
}

MainWindowFixture::MainWindowFixture()
{
    resetPrincipalState();
    if (!Form_min_max)
        Form_min_max = new TForm_min_max;
    if (!Form_bingo)
        Form_bingo = new TForm_bingo;
    if (!Form_comparar)
        Form_comparar = new TForm_comparar;
    window = std::make_unique<TForm_principal>();
    Form_principal = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

MainWindowFixture::~MainWindowFixture()
{
    // This body runs before the window member is destroyed, so the global is already null while
    // the window goes away.
    Form_principal = nullptr;
}

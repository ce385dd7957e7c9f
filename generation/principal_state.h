#pragma once
// Module-level state of the main window's unit, shared by its handler files.
// The check window reads the two number buffers and origen_comparar.

#include "numbers/numbers.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

using Flag = std::int32_t;

// tab 2
extern Flag sin_lista2;
extern std::vector<Number> salidos2;
extern Number total2;
extern std::int64_t posibilidades2;
extern Flag editando2;

// tab 3
extern Flag parado3;
extern std::vector<Number> salidos3;
extern Number salidos3_n;
extern Number ordenados3_n;
extern Number total3;
extern Number faltan3;
extern std::int64_t posibilidades3;
extern Number minimo_sorteo3;
extern Number maximo_sorteo3;
extern Number ultimo3;
extern Flag editando3;
extern Flag mostrar3;

// the check window
extern std::int32_t origen_comparar;

// the drum sound, a WAVE image held for the whole run
extern QByteArray sonido_bombo;

#pragma once
// The user messages that several handlers show.

#include <QString>

// An upper limit below the lower one.
inline QString limitsMessage()
{
    return QStringLiteral("\n\nEl límite superior debe ser mayor que el límite inferior.\n\n");
}

// More numbers without repeats than the range holds.
inline QString quantityMessage()
{
    return QStringLiteral("\n\nCantidad superior al número de posibilidades.\n\n");
}

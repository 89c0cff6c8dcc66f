#pragma once
// Key codes as the program's handlers see them.

#include <Qt>

// Return on the main keyboard or Enter on the keypad.
inline bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

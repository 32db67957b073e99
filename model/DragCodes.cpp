// Drag kinds and drag categories.
#include "model/DragCodes.h"

// Turns the held modifier keys and a source's tag into small codes through plain checks, keeping
// nothing between calls.
std::int32_t DragKindOf(Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    std::int32_t kind = 0;
    // Later matches win, so Alt outranks Ctrl.
    if (ctrl)
        kind = 1;
    // Shift only changes a kind Ctrl or Alt has set: Ctrl+Alt+Shift goes through 1, 3 and 2 to 4.
    if (ctrl && shift)
        kind = 3;
    if (alt)
        kind = 2;
    if (alt && shift)
        kind = 4;
    return kind;
}

std::int32_t DragCategoryOf(std::int32_t tag)
{
    if (tag >= 101 && tag <= 104)
        return 100;
    if (tag >= 201 && tag <= 204)
        return 200;
    if (tag >= 301 && tag <= 304)
        return 300;
    if (tag >= 500 && tag <= 504)
        return 400;
    return 0;
}

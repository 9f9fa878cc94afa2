/*
 * Turns a key press into the character code it types, or none when it types nothing. Backspace,
 * Enter and Escape get fixed codes, Tab, Delete and Insert get none, Ctrl with a letter gives its
 * control code, and other keys give the code of their text.
 */
#include "keycodes.h"

#include "conversions.h"

std::optional<qint16> TypedCharCode(int key, Qt::KeyboardModifiers modifiers, QStringView text)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    switch (key) {
    case Qt::Key_Backspace:
        return qint16(ctrl ? 127 : 8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return qint16(13);
    case Qt::Key_Escape:
        return qint16(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return std::nullopt;
    default:
        break;
    }
    // Ctrl+A gives 1 and Ctrl+C gives 3, while Ctrl with Alt falls through to the typed text.
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(key - Qt::Key_A + 1);
    if (ctrl && !alt)
        return std::nullopt; // Ctrl with any other key types nothing (Ctrl+Left, Ctrl+Home, ...)
    // Function, cursor and modifier keys live at Qt::Key_Escape and above.
    const bool specialKey = key >= Qt::Key_Escape && key != Qt::Key_unknown;
    if (specialKey || text.isEmpty())
        return std::nullopt;
    return CharCode(text);
}

#include "keycodes.h"

#include "conversions.h"

namespace {

// Whether a line edit types the text of a key event despite its key or its
// modifiers (as QInputControl::isAcceptableInput decides): a formatting
// character (ZWNJ on Ctrl+Shift+2, say) always; a printable one unless Ctrl
// or Ctrl+Shift alone are held.
bool typesText(Qt::KeyboardModifiers modifiers, QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
           || (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

} // namespace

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
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(key - Qt::Key_A + 1);
    // Ctrl with any other key (Ctrl+Left, Ctrl+Home, ...) and the function,
    // cursor and modifier keys (at Qt::Key_Escape and above) type nothing,
    // unless their text would be typed all the same (a dead key's "^", say).
    const bool specialKey = key >= Qt::Key_Escape && key != Qt::Key_unknown;
    if ((ctrl && !alt) || specialKey)
        return typesText(modifiers, text) ? std::optional(CharCode(text)) : std::nullopt;
    if (text.isEmpty())
        return std::nullopt;
    return CharCode(text);
}

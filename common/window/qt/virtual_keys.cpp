/*
 * Turns a Win32 virtual-key code, as read_key_press produces it, into the toolkit's key, and a
 * KeyPress with its held keys into a key combination the toolkit's shortcuts take; codes outside
 * letters, digits, F1 to F24 and the switch's keys come out as Qt::Key_unknown.
 */
#include "virtual_keys.h"

namespace common {

Qt::Key qt_key(int virtual_key) {
    // Letters and digits are their own codes in both.
    if ((virtual_key >= '0' && virtual_key <= '9') || (virtual_key >= 'A' && virtual_key <= 'Z'))
        return Qt::Key(virtual_key);
    // F1 to F24 run consecutively from 0x70 to 0x87, and Qt's F keys are consecutive too, so F5
    // (0x74) becomes Key_F1 + 4.
    if (virtual_key >= 0x70 && virtual_key <= 0x87) return Qt::Key(Qt::Key_F1 + virtual_key - 0x70);
    // 0x0D becomes Key_Return only, though the key-name table reads both "return" and "enter" as
    // 0x0D.
    switch (virtual_key) {
        case 0x08:
            return Qt::Key_Backspace;
        case 0x09:
            return Qt::Key_Tab;
        case 0x0D:
            return Qt::Key_Return;
        case 0x10:
            return Qt::Key_Shift;
        case 0x11:
            return Qt::Key_Control;
        case 0x12:
            return Qt::Key_Alt;
        case 0x1B:
            return Qt::Key_Escape;
        case 0x20:
            return Qt::Key_Space;
        case 0x21:
            return Qt::Key_PageUp;
        case 0x22:
            return Qt::Key_PageDown;
        case 0x23:
            return Qt::Key_End;
        case 0x24:
            return Qt::Key_Home;
        case 0x25:
            return Qt::Key_Left;
        case 0x26:
            return Qt::Key_Up;
        case 0x27:
            return Qt::Key_Right;
        case 0x28:
            return Qt::Key_Down;
        case 0x2D:
            return Qt::Key_Insert;
        case 0x2E:
            return Qt::Key_Delete;
        default:
            return Qt::Key_unknown;
    }
}

// A KeyPress has no Meta, so the combination never carries it.
QKeyCombination qt_key_of(const KeyPress& press) {
    Qt::KeyboardModifiers held = Qt::NoModifier;
    if (press.ctrl) held |= Qt::ControlModifier;
    if (press.shift) held |= Qt::ShiftModifier;
    if (press.alt) held |= Qt::AltModifier;
    return QKeyCombination(held, qt_key(press.virtual_key));
}

}  // namespace common

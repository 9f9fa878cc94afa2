#pragma once

// Which key presses count as typed characters, and with which code. Mirrors
// the desktop convention the program was made for: keys that type text give
// the code of their first UTF-16 unit, Ctrl+letter gives the control codes
// 1 to 26, Backspace 8 (Ctrl+Backspace 127), Enter 13 and Escape 27. Keys that
// only move or edit (arrows, Home, End, Delete, Insert, ...) type nothing.

#include <QStringView>
#include <Qt>

#include <optional>

std::optional<qint16> TypedCharCode(int key, Qt::KeyboardModifiers modifiers, QStringView text);

// Keys as the layer names them (Win32 virtual-key codes with the keys held, read once by
// read_key_press) turned into the toolkit's keys.
#pragma once

#include <QKeyCombination>

#include "key_names.h"

namespace common {

// Qt::Key_unknown for a code no key of the toolkit has.
Qt::Key qt_key(int virtual_key);
QKeyCombination qt_key_of(const KeyPress& press);

}  // namespace common

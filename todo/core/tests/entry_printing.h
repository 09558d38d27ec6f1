// Readable failures: an entry prints as its six column texts.
#pragma once

#include <ostream>

#include "record.h"

namespace todo {

inline void PrintTo(const Entry& e, std::ostream* out) {
    *out << "{\"" << e.text << "\", \"" << e.priority << "\", \"" << e.created << "\", \"" << e.date
         << "\", \"" << e.time << "\", \"" << e.status << "\"}";
}

}  // namespace todo

// Texts the programs give as pieces separated by vertical bars: tool-bar labels
// ("New|Open||") and file-requester filters ("Desc|*.dat|").
#pragma once

#include <string>
#include <vector>

namespace common {

// "New|Open||" -> "New", "Open", "": the pieces before each bar, and what follows the last.
std::vector<std::string> split_at_bars(const std::string& text);

}  // namespace common

// The customer file (".kez") as texts: eleven fields on their marker lines, without windows
// or files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace jobs {

// Eleven fields, ids 100 (date) to 110 (notes), each on its marker line; the lines of a
// multi-line field follow its marker line without a marker.
inline constexpr int ID_CUSTOMER_FIRST_FIELD = 100;
inline constexpr int CUSTOMER_FIELD_COUNT = 11;
using CustomerFields = std::array<std::string, CUSTOMER_FIELD_COUNT>;
// What a file gave: a field whose marker the file lacks stays empty (the window keeps it).
using CustomerFieldsRead = std::array<std::optional<std::string>, CUSTOMER_FIELD_COUNT>;

// The marker of field `index` (0 = id 100): "date:", "ref:", ... "notes:".
const std::string& customer_marker(int index);
std::vector<std::string> customer_file_lines(const CustomerFields& fields);
CustomerFieldsRead read_customer_lines(const std::vector<std::string>& lines);

// True when a customer's name can name a file in the data folder: not empty and free of
// folder separators and the characters the office's file system refuses.
bool usable_file_name(const std::string& name);

// The name of a customer's file in the data folder: the customer's name and ".kez", where
// every character a file name cannot hold on Windows or Linux ("/", ":", "?" and the like, and
// control characters) stands as "%" and its two hex digits, as does a "%" that two hex digits
// follow, and the first letter of a name Windows keeps for a device ("CON", "LPT1"). Any two
// names give two files; a name that needs none of this is its own file name, as it always was.
std::string customer_file_name(const std::string& name);

}  // namespace jobs

// The customer window and the customer file (".kez").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "customer_file.h"

namespace jobs {

inline constexpr int ID_CUSTOMER_NAME = 102;

void OpenCustomerWindow();
// True when the customer shown is kept: saved, with nothing to keep (a window nobody filled
// in), or not written over another desktop's change because the office said so. False when it
// could not be saved, and the office was told why.
bool SaveCustomer();
void SaveCustomerChecked();
void ResetCustomer();
// Empties every field and puts the start picture back in place of a customer's map, before
// another customer is shown.
void ClearCustomer();
// True when the file was read.
bool LoadCustomer(const std::string& path);

// The program folder, "\data\" and the customer's file name (customer_file_name).
std::string customer_file_path(const std::string& name);
// The file a customer is read from: its own, or one saved under the plain name before names
// were spelled for the disk. Empty for no name.
std::string customer_file_to_read(const std::string& name);

}  // namespace jobs

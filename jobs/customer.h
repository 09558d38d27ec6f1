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
void SaveCustomer();
void SaveCustomerChecked();
void ResetCustomer();
// Empties every field and puts the start picture back in place of a customer's map, before
// another customer is shown.
void ClearCustomer();
// True when the file was read.
bool LoadCustomer(const std::string& path);

// The program folder, "\data\", the name and ".kez".
std::string customer_file_path(const std::string& name);

}  // namespace jobs

// The HTML invoice page "printdata\htmlout.htm".
#pragma once

#include <string>
#include <vector>

#include "invoice_page_builder.h"

namespace jobs {

void CreateHtml();

// Another page of the office (a deposit's receipt): the body between the office's head and foot
// pieces, written whole to `path`, and to the page the office prints ("printdata\htmlout.htm").
// False when the kept copy could not be written.
std::string office_page_text(const std::vector<std::string>& body);
bool write_office_page(const std::string& path, const std::string& bytes);
std::string printed_page_path();

}  // namespace jobs

// The HTML invoice page "printdata\htmlout.htm".
#pragma once

#include <string>
#include <vector>

#include "invoice_page_builder.h"

namespace jobs {

void CreateHtml();

}  // namespace jobs

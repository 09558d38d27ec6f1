// The VAT records as one CSV file that a spreadsheet or bridging software takes in: a header
// row, then one row for each document at each rate (sales, then purchases), fields parted by
// commas and lines ended by CR LF (RFC 4180), text in UTF-8 behind a byte-order mark so that a
// spreadsheet reads "£" and accented names as the office wrote them.
//
//   Type,Number,Tax point,Customer or supplier,Net,Rate,VAT,Gross
//   Deposit,Hughes deposit 1,2027-03-15,Mrs A Hughes,1440.00,0,0.00,1440.00
//
// Dates are written year first (2027-03-15), which every spreadsheet takes as a date whatever
// its language; amounts with two decimals and no thousands commas; rates in per cent (17.5).
// A text that a spreadsheet would take for a formula (one that starts with "=", "+", "-" or
// "@") is written with an apostrophe in front, so that opening the file runs nothing.
#pragma once

#include <string>

#include "vat_records.h"

namespace jobs {

std::string vat_records_csv(const VatRecords& records);

// One field as RFC 4180 writes it: in double quotes, its quotes doubled, when it holds a comma,
// a quote or a line end.
std::string csv_field(const std::string& text);

// "dd-MM-yyyy" as "yyyy-MM-dd".
std::string iso_date(const std::string& date_text);

}  // namespace jobs

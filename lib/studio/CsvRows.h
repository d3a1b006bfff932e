#pragma once

#include <string>
#include <vector>

namespace studio {

// One record of a CSV file and the line it starts on (1-based).
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

// The records of a comma-separated text (RFC 4180: fields in double quotes
// may hold commas, line breaks and doubled quotes; CR LF or LF line ends; a
// leading UTF-8 byte order mark is skipped). Blank lines are no records. A
// field that a program wrote as "'" before a text a spreadsheet would run as
// a formula ("'=…", "'+…", "'-…", "'@…", "'" before a tab or CR) is read
// without that "'", as the same field written plainly.
// Throws ImportError for a quoted field that never ends.
std::vector<CsvRow> ReadCsv(const std::string& text);

} // namespace studio

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A row that cannot be taken, naming its line (1-based, the header is 1):
// "wiersz 14: …".
class CsvError : public std::runtime_error {
public:
    CsvError(int lineNumber, const std::string& message)
        : std::runtime_error("wiersz " + std::to_string(lineNumber) + ": " + message), line(lineNumber),
          detail(message) {}
    int line = 0;
    std::string detail; // the message without the line
};

// One record of a CSV file and the line it starts on (1-based).
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

// The records of a text of delimited fields, as spreadsheets save them
// (RFC 4180 with any one-byte delimiter: fields in double quotes may hold the
// delimiter, line breaks and doubled quotes; CR LF or LF line ends). Blank
// lines are no records. A field that a program wrote as "'" before a text a
// spreadsheet would run as a formula ("'=…", "'+…", "'-…", "'@…", "'" before
// a tab or CR) is read without that "'", as the same field written plainly.
// Throws CsvError for a quoted field that never ends, and for anything
// but the delimiter or a line end after a closing quote (a quote inside a
// quoted field that is not doubled).
std::vector<CsvRow> ReadCsv(const std::string& text, char delimiter);

// The delimiter of the text's first line among ";", "," and tab: the one
// that cuts it into the most fields that `isName` knows, else into the most
// fields, else ",".
char DetectDelimiter(const std::string& text, bool (*isName)(const std::string& field));

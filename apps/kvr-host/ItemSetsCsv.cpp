/*
 * Reads a therapist's list of item roles from CSV and writes roles and probe answers as CSV.
 * Reading is all or nothing: the header is checked first, then each row in turn, and the first
 * fault throws a CsvError with its line and a Polish message, so no partial list comes back.
 * Writing the probes reports failure through its result and an error text instead.
 */
#include "ItemSetsCsv.h"

#include "ExportFile.h"
#include "PolishQuotes.h"

#include "programs/CommandLine.h"
#include "programs/CsvRows.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// The column's name and the line serve only the message, so that the therapist can find the field
// to correct.
int Number(const std::string& field, const char* column, int line) {
    int value = 0;
    if (!ParseNumber(field, value)) {
        throw CsvError(line, std::string("kolumna ") + column + " ma " + Quoted(field) +
                                 " zamiast liczby całkowitej");
    }
    return value;
}

// The number of fields is checked before any is read by index.
ItemSetLine Role(const CsvRow& row) {
    if (row.fields.size() != 5) {
        throw CsvError(row.line, "wiersz ma " + std::to_string(row.fields.size()) +
                                     " pól zamiast pięciu (taskType,category,level,item,set)");
    }
    const std::optional<ItemSet> set = ItemSetFromWord(row.fields[4]);
    if (!set) {
        throw CsvError(row.line, "zestaw " + Quoted(row.fields[4]) +
                                     " jest nieznany; dozwolone: trained, control, none");
    }
    if (row.fields[3].empty()) {
        throw CsvError(row.line, "kolumna item jest pusta");
    }
    return {row.line,
            {Number(row.fields[0], "taskType", row.line), Number(row.fields[1], "category", row.line),
             Number(row.fields[2], "level", row.line), row.fields[3]},
            *set};
}

// Used both to recognise the delimiter and to check the header, whose names must match in exactly
// this order.
const std::vector<std::string> kColumns = {"taskType", "category", "level", "item", "set"};

bool IsColumn(const std::string& field) {
    return std::ranges::find(kColumns, field) != kColumns.end();
}

} // namespace

std::vector<ItemSetLine> ReadItemSetsCsv(const std::string& text) {
    // A UTF-8 byte order mark, three bytes, would otherwise stick to the first column's name and
    // make the header fail.
    const std::string body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    const std::vector<CsvRow> rows = ReadCsv(body, DetectDelimiter(body, &IsColumn));
    if (rows.empty() || rows[0].line != 1 || rows[0].fields != kColumns) {
        throw CsvError(1, std::string("nagłówek musi brzmieć ") + kItemSetsHeader +
                              " (pola rozdzielone przecinkami, średnikami albo tabulatorami)");
    }
    std::vector<ItemSetLine> lines;
    std::set<ItemKey> named;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ItemSetLine line = Role(rows[i]);
        // The whole key is compared, so the same text at another level or in another category is a
        // different item and is accepted.
        if (!named.insert(line.key).second) {
            throw CsvError(line.line, "zadanie " + Quoted(line.key.item) + " wymieniono już wcześniej");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Writes the fields in the order in which Role reads them. The item is free text and goes through
// CsvQuoted; the numbers and set words are written as they are.
std::string ItemSetsCsv(const std::vector<ItemRole>& roles) {
    std::ostringstream out;
    out << kItemSetsHeader << "\r\n";
    for (const ItemRole& role : roles) {
        out << role.key.taskType << ',' << role.key.category << ',' << role.key.level << ','
            << CsvQuoted(role.key.item) << ',' << ItemSetWord(role.set) << "\r\n";
    }
    return out.str();
}

bool WriteProbesCsv(const std::string& patient, const std::vector<ProbeAnswer>& answers,
                    const std::filesystem::path& file, std::string& error) {
    std::ostringstream out;
    out << "patient,probe,phase,date,item,set,correct,responseMs,chosenRelation\r\n";
    for (const ProbeAnswer& a : answers) {
        // The same three outcomes that ItemSetTable::Probes counts, so the exported rows of a
        // probe match its tallies.
        const bool answered = a.outcome == AnswerOutcome::Right || a.outcome == AnswerOutcome::Wrong ||
                              a.outcome == AnswerOutcome::Timeout;
        if (!answered || a.set == ItemSet::None) {
            continue;
        }
        // A timeout is written as 0 in `correct`, like a wrong answer, and an untimed answer (-1)
        // leaves responseMs empty.
        out << CsvQuoted(patient) << ',' << a.probe << ',' << PhaseWord(a.phase) << ',' << CsvQuoted(a.date)
            << ',' << CsvQuoted(a.key.item) << ',' << ItemSetWord(a.set) << ','
            << (a.outcome == AnswerOutcome::Right ? 1 : 0) << ','
            << (a.responseMs >= 0 ? std::to_string(a.responseMs) : std::string()) << ','
            << RelationWord(a.relation) << "\r\n";
    }
    return WriteTextAtomically(file, out.str(), error);
}

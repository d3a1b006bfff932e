#pragma once

#include "ItemSets.h"

#include <filesystem>
#include <string>
#include <vector>

// A patient's item sets and probes as CSV (RFC 4180, UTF-8, a header line,
// CR LF, texts quoted as the other exports quote them).

// One role of an item-sets file and the line it stands on (the header is 1).
struct ItemSetLine {
    int line = 0;
    ItemKey key;
    ItemSet set = ItemSet::None;
};

// The header of an item-sets file.
inline constexpr const char* kItemSetsHeader = "taskType,category,level,item,set";

// The roles of an item-sets file: the header `taskType,category,level,item,
// set` (its fields cut by commas, or by semicolons or tabs as a
// spreadsheet of the locale saves it), then one item a line, its task type, category and level whole
// numbers, its text as the answers export writes it, its set "trained",
// "control" or "none". Throws CsvError naming the first line it cannot take:
// another header, a line of more or fewer fields, a number that is none, a
// set it does not know, an item named twice.
std::vector<ItemSetLine> ReadItemSetsCsv(const std::string& text);

// The roles in the same form.
std::string ItemSetsCsv(const std::vector<ItemRole>& roles);

// Every answered task of the probes (right, wrong or too late; skipped and
// cut-short tasks count nothing and have no line), one a line: patient,
// probe (1, 2, … in the order they ran), phase (baseline, therapy,
// maintenance), date (the probe's start), item, set (trained, control),
// correct (1 or 0), responseMs (empty when not timed), chosenRelation
// (related, unrelated, or empty for a right answer and for none chosen).
// Written atomically, readable by its owner only; false with the reason
// (Polish) in `error`.
bool WriteProbesCsv(const std::string& patient, const std::vector<ProbeAnswer>& answers,
                    const std::filesystem::path& file, std::string& error);

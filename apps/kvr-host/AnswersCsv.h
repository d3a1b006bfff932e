#pragma once

#include "AnswerTable.h"

#include <filesystem>
#include <string>
#include <vector>

// Every answer as CSV (RFC 4180, UTF-8, a header line, CR LF), one line an
// answer: patient, trainingStart, taskType, category, level, item, pictures
// (the board's names in slot order, "|" between them), correctSlot,
// chosenSlot, outcome (right, wrong, timeout, skipped, aborted), responseMs
// (empty when not timed), replays, device, chosenRelation (of a wrong
// answer: related when the picture chosen is of the item's own category,
// unrelated when of another; else empty). Written atomically; false with the reason
// (Polish) in `error`.
bool WriteAnswersCsv(const std::string& patient, const std::vector<StoredAnswer>& answers,
                     const std::filesystem::path& file, std::string& error);

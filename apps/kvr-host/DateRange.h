#pragma once

#include <optional>
#include <string>

// A period of days, both ends included; an open end reaches as far as the
// trainings do. Days are written YYYY-MM-DD, like the start of the ISO 8601
// local times the database keeps, so that a range is two text bounds.
struct DateRange {
    std::string from; // empty: from the first training
    std::string to;   // empty: to the last

    // Bounds on the start times: Lower() <= start <= Upper().
    std::string Lower() const { return from; }
    std::string Upper() const { return to.empty() ? std::string("~") : to + "T~"; }
    bool Contains(const std::string& startedAt) const { return startedAt >= Lower() && startedAt <= Upper(); }
};

// The day, when `text` is a real day written YYYY-MM-DD.
std::optional<std::string> ParseDay(const std::string& text);

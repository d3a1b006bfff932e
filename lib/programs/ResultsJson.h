#pragma once

#include "platform/core/Json.h"
#include "taskmodel/TrnResults.h"

#include <string>

// The results record as the tools print it: "event":"results" and every
// field of the record, in its order; a caller may add keys after them.
Json ResultsJson(const TRN_RESULTS& results);
// The record back from what ResultsJson wrote; a field missing or of another
// type reads as zero (empty for the texts).
TRN_RESULTS ResultsFromJson(const Json& record);

// The date-time as ISO 8601 local time with milliseconds.
std::string IsoText(TDateTime value);

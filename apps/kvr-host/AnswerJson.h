#pragma once

#include "AnswerRow.h"

#include "platform/core/Json.h"

// An answer as a JSON object (the unsaved-results files keep the answers of
// a training the database would not take this way), and back; a member
// missing or of another type reads as zero or empty.
Json AnswerJson(const AnswerRow& answer);
AnswerRow AnswerFromJson(const Json& json);

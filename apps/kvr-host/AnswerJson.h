#pragma once

#include "AnswerRow.h"

#include "platform/Json.h"

#include <vector>

// An answer as a JSON object (the unsaved-results files keep the answers of
// a training the database would not take this way), and back; a member
// missing or of another type reads as zero or empty.
Json AnswerJson(const AnswerRow& answer);
AnswerRow AnswerFromJson(const Json& json);

// A list of texts as a JSON array's text, and back (the database keeps an
// answer's words, captions and picture names so); not an array: none.
std::string TextsJson(const std::vector<std::string>& texts);
std::vector<std::string> TextsFromJson(const std::string& text);

#pragma once

#include "AnsiString.h"

#include <nlohmann/json.hpp>

#include <string>

// JSON values as the tools and the control dumps write them: objects keep
// their members in the order they were added.
using Json = nlohmann::ordered_json;

// A cp1250 string becomes a UTF-8 JSON string, so AnsiString values and
// vectors of them can be put into a Json directly.
void to_json(Json& json, const AnsiString& text);

// A real number in its shortest decimal form: a float as the float it is
// (0.1F gives 0.1, not the double nearest to it), a whole number without a
// fraction (100, not 100.0), null when not finite.
Json JsonReal(double value);
Json JsonReal(float value);

// The value as compact UTF-8 text on one line, without a line feed; text that
// is not valid UTF-8 gets replacement characters rather than stopping the
// output.
std::string JsonText(const Json& json);

#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Whole numbers up to 2^53 are exact in a double and print as integers.
constexpr double kLargestWhole = 9007199254740992.0;

template <typename Real> Json RealJson(Real value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    if (std::trunc(value) == value && std::fabs(value) <= kLargestWhole) {
        return static_cast<std::int64_t>(value);
    }
    // The shortest decimal that reads back as this value, taken as a double:
    // the library prints that double in the same shortest form.
    char text[32] = {};
    const char* const end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return shortest;
}

} // namespace

void to_json(Json& json, const AnsiString& text) {
    json = text.ToUtf8();
}

Json JsonReal(double value) {
    return RealJson(value);
}

Json JsonReal(float value) {
    return RealJson(value);
}

std::string JsonText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

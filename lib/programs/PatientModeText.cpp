#include "programs/PatientModeText.h"

#include "programs/CommandLine.h"

#include <charconv>

namespace {

template <typename Number> std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    return ::ParseNumber(text, value) ? std::optional<Number>(value) : std::nullopt;
}

std::optional<PatientMode> WithCount(PatientMode::Kind kind, const std::string& argument) {
    const std::optional<int> n = ParseNumber<int>(argument);
    if (!n || *n < 0) {
        return std::nullopt;
    }
    PatientMode mode;
    mode.kind = kind;
    mode.count = *n;
    return mode;
}

} // namespace

std::optional<PatientMode> ParsePatientMode(const std::string& text, bool withMonkey) {
    const std::size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    const std::string argument = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    const bool withArgument = colon != std::string::npos;
    PatientMode mode;
    if (!withArgument && (name == "correct" || name == "wrong" || name == "timeout")) {
        mode.kind = name == "correct" ? PatientMode::Kind::Correct
                    : name == "wrong" ? PatientMode::Kind::Wrong
                                      : PatientMode::Kind::TimeOut;
        return mode;
    }
    if (withArgument && name == "random") {
        const std::optional<double> p = ParseNumber<double>(argument);
        if (!p || !(*p >= 0.0 && *p <= 1.0)) {
            return std::nullopt;
        }
        mode.probability = *p;
        return mode;
    }
    if (withArgument && name == "abort") {
        return WithCount(PatientMode::Kind::Abort, argument);
    }
    if (withArgument && withMonkey && name == "monkey") {
        return WithCount(PatientMode::Kind::Monkey, argument);
    }
    return std::nullopt;
}

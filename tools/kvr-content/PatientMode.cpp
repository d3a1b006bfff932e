#include "PatientMode.h"

#include "TaskBoard.h"

#include <charconv>

namespace {

constexpr double kDefaultProbability = 0.8;

template <typename Number> std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// A wrong slot among the pictures shown, 1-based.
int WrongPosition(const SngQuest& task, std::mt19937& random) {
    std::vector<int> wrong;
    for (const BoardPicture& picture : ShownBoard(task)) {
        if (picture.slot + 1 != task.correctPosition) {
            wrong.push_back(picture.slot + 1);
        }
    }
    if (wrong.empty()) {
        return (task.correctPosition % 2) + 1;
    }
    std::uniform_int_distribution<std::size_t> pick(0, wrong.size() - 1);
    return wrong[pick(random)];
}

Response Respond(const PatientMode& mode, std::mt19937& random) {
    switch (mode.kind) {
    case PatientMode::Kind::Correct:
        return Response::Right;
    case PatientMode::Kind::Wrong:
        return Response::Wrong;
    case PatientMode::Kind::TimeOut:
        return Response::TimeOut;
    case PatientMode::Kind::Random:
    case PatientMode::Kind::Abort:
        break;
    }
    std::bernoulli_distribution right(mode.kind == PatientMode::Kind::Random ? mode.probability
                                                                             : kDefaultProbability);
    return right(random) ? Response::Right : Response::Wrong;
}

} // namespace

std::optional<PatientMode> ParsePatientMode(const std::string& text) {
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
        const std::optional<int> n = ParseNumber<int>(argument);
        if (!n || *n < 0) {
            return std::nullopt;
        }
        mode.kind = PatientMode::Kind::Abort;
        mode.abortAfter = *n;
        return mode;
    }
    return std::nullopt;
}

ScriptedPatient MakePatient(const PatientMode& mode, std::mt19937& random) {
    return ScriptedPatient{[mode, &random](int, const SngQuest&) { return Respond(mode, random); },
                           [&random](const SngQuest& task) { return WrongPosition(task, random); }};
}

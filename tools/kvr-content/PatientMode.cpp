#include "PatientMode.h"

#include "TaskBoard.h"

namespace {

constexpr double kDefaultProbability = 0.8;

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
    case PatientMode::Kind::Monkey:
        break;
    }
    std::bernoulli_distribution right(mode.kind == PatientMode::Kind::Random ? mode.probability
                                                                             : kDefaultProbability);
    return right(random) ? Response::Right : Response::Wrong;
}

} // namespace

ScriptedPatient MakePatient(const PatientMode& mode, std::mt19937& random) {
    return ScriptedPatient{[mode, &random](int, const SngQuest&) { return Respond(mode, random); },
                           [&random](const SngQuest& task) { return WrongPosition(task, random); }};
}

#include "TrainingSimulation.h"

#include <algorithm>

namespace {

std::string Picture(const SngQuest& task) {
    return task.pictureNames.empty() ? std::string() : task.pictureNames.front().Bytes();
}

// Notes the task on the board it belongs to, starting a new board when its
// pictures are not those of the last one.
void NoteBoard(SimulatedTraining& run, const SngQuest& task, std::size_t episode) {
    std::set<std::string> pictures = {Picture(task)};
    for (const SngQuest& distractor : task.distractors) {
        pictures.insert(Picture(distractor));
    }
    const bool sameBoard = !run.boards.empty() && run.boards.back().episode == episode &&
                           std::includes(run.boards.back().pictures.begin(), run.boards.back().pictures.end(),
                                         pictures.begin(), pictures.end()) &&
                           !task.askedMarks.empty();
    if (!sameBoard) {
        const bool resumed =
            std::any_of(task.askedMarks.begin(), task.askedMarks.end(), [](bool m) { return m; });
        run.boards.push_back({pictures, {}, episode, resumed});
    }
    run.boards.back().pictures.insert(pictures.begin(), pictures.end());
    run.boards.back().asked.insert(Picture(task));
}

} // namespace

SimulatedTraining SimulateTraining(TTavelkorData& data, const PatientScript& patient, int secondsPerAnswer,
                                   int abortAfter) {
    SimulatedTraining run;
    DriverEvents events;
    events.onTask = [&](int, const SngQuest& task, int) { NoteBoard(run, task, data.levelRecords.size()); };
    TrainingDriver driver(data, DriverTiming{static_cast<double>(secondsPerAnswer), abortAfter}, events);
    const ScriptedPatient scripted{[&](int taskNumber, const SngQuest&) { return patient(taskNumber - 1); },
                                   {}};
    const DrivenTraining driven = driver.Run(scripted);
    run.tasks = driven.answers;
    run.timeOver = driven.end == TrainingEnd::TimeOver;
    return run;
}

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

void Answer(TTavelkorData& data, SngQuest& task, Response response) {
    if (response == Response::TimeOut) {
        task.chosenPosition = 0;
        task.responseLeft = 0.0F;
        data.RecordAnswer(task);
        task.chosenPosition = task.correctPosition;
        data.RecordAnswer(task);
        --data.currentLevel.correct;
        return;
    }
    task.responseLeft = static_cast<float>(task.responseLimit) - 3.0F;
    task.chosenPosition = response == Response::Right ? task.correctPosition : (task.correctPosition % 2) + 1;
    data.RecordAnswer(task);
}

} // namespace

SimulatedTraining SimulateTraining(TTavelkorData& data, const PatientScript& patient, int secondsPerAnswer,
                                   int abortAfter) {
    SimulatedTraining run;
    data.ClearLevelRecords();
    data.StartLevel();
    int secondsLeft = data.settings.trainingMinutes * 60;
    SngQuest task;
    while (data.NextTask(task) != 0) {
        if (run.tasks == abortAfter) {
            task.aborted = 1;
            data.RecordAnswer(task);
            break;
        }
        NoteBoard(run, task, data.levelRecords.size());
        secondsLeft -= secondsPerAnswer;
        task.trainingLeft = static_cast<float>(secondsLeft);
        if (secondsLeft <= 0) {
            run.timeOver = true;
            task.chosenPosition = -1;
            data.currentLevel.endedBeforeTime = 0;
            data.RecordAnswer(task);
            break;
        }
        Answer(data, task, patient(run.tasks));
        ++run.tasks;
    }
    data.FinishTraining();
    return run;
}

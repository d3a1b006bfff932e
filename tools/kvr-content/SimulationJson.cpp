#include "SimulationJson.h"

#include "TaskBoard.h"
#include "programs/ResultsJson.h"

namespace simulation_json {

namespace {

Json BoardJson(const SngQuest& task) {
    Json board = Json::array();
    for (const BoardPicture& picture : ShownBoard(task)) {
        board.push_back({{"slot", picture.slot}, {"picture", picture.picture}, {"caption", picture.caption}});
    }
    return board;
}

} // namespace

std::string Start(const AnsiString& settingsText) {
    return JsonText({{"event", "start"}, {"settings", settingsText}});
}

std::string Task(int taskNumber, const TrainingLevel& level, const SngQuest& task, int result) {
    return JsonText({{"event", "task"},
                     {"n", taskNumber},
                     {"type", level.taskType},
                     {"topic", level.category},
                     {"item", level.item},
                     {"level", task.level},
                     {"kind", task.kind},
                     {"correctPosition", task.correctPosition},
                     {"board", BoardJson(task)},
                     {"describe", task.Describe()},
                     {"result", result}});
}

std::string Answer(int taskNumber, int chosen, bool correct, std::optional<float> responseTime) {
    return JsonText({{"event", "answer"},
                     {"n", taskNumber},
                     {"chosen", chosen},
                     {"correct", correct},
                     {"responseTime", responseTime ? JsonReal(*responseTime) : Json()}});
}

std::string Episode(const TrainingLevel& record, char mark) {
    return JsonText({{"event", "episode"},
                     {"levelStart", record.levelStart},
                     {"levelStop", record.levelStop},
                     {"correct", record.correct},
                     {"incorrect", record.incorrect},
                     {"timeExpired", record.timeExpired},
                     {"total", record.total},
                     {"mark", mark == 0 ? std::string() : std::string(1, mark)}});
}

std::string Results(const TRN_RESULTS& results) {
    return JsonText(ResultsJson(results));
}

} // namespace simulation_json

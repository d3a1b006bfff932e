#include "SimulationJson.h"

#include "ResultsJson.h"
#include "TaskBoard.h"

namespace simulation_json {

namespace {

std::string BoardJson(const SngQuest& task) {
    std::string json = "[";
    for (const BoardPicture& picture : ShownBoard(task)) {
        json += json.size() == 1 ? "" : ",";
        json += JsonLine()
                    .Add("slot", picture.slot)
                    .Add("picture", picture.picture)
                    .Add("caption", picture.caption)
                    .Text();
    }
    return json + "]";
}

} // namespace

std::string Start(const AnsiString& settingsText) {
    return JsonLine().AddText("event", "start").Add("settings", settingsText).Text();
}

std::string Task(int taskNumber, const TrainingLevel& level, const SngQuest& task, int result) {
    return JsonLine()
        .AddText("event", "task")
        .Add("n", taskNumber)
        .Add("type", level.taskType)
        .Add("topic", level.category)
        .Add("item", level.item)
        .Add("level", task.level)
        .Add("kind", task.kind)
        .Add("correctPosition", task.correctPosition)
        .AddRaw("board", BoardJson(task))
        .Add("describe", task.Describe())
        .Add("result", result)
        .Text();
}

std::string Answer(int taskNumber, int chosen, bool correct, std::optional<float> responseTime) {
    JsonLine line;
    line.AddText("event", "answer").Add("n", taskNumber).Add("chosen", chosen).AddBool("correct", correct);
    return (responseTime ? line.AddReal("responseTime", *responseTime) : line.AddNull("responseTime")).Text();
}

std::string Episode(const TrainingLevel& record, char mark) {
    return JsonLine()
        .AddText("event", "episode")
        .Add("levelStart", record.levelStart)
        .Add("levelStop", record.levelStop)
        .Add("correct", record.correct)
        .Add("incorrect", record.incorrect)
        .Add("timeExpired", record.timeExpired)
        .Add("total", record.total)
        .AddText("mark", mark == 0 ? std::string() : std::string(1, mark))
        .Text();
}

std::string Results(const TRN_RESULTS& results) {
    return ResultsJson(results).Text();
}

} // namespace simulation_json

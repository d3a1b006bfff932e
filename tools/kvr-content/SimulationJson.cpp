#include "SimulationJson.h"

#include "JsonLine.h"
#include "TaskBoard.h"

#include <cstdio>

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
    return JsonLine()
        .AddText("event", "results")
        .AddReal("timeStamp", results.timeStamp.Val)
        .AddText("timeStampIso", IsoText(results.timeStamp))
        .AddReal("workTime", results.workTime)
        .AddReal("pauseTime", results.pauseTime)
        .Add("exerParam1", results.exerParam1)
        .Add("exerParam2", results.exerParam2)
        .Add("levelStart", results.levelStart)
        .Add("levelStop", results.levelStop)
        .Add("correct", results.correct)
        .Add("incorrect", results.incorrect)
        .Add("total", results.total)
        .Add("timeExpired", results.timeExpired)
        .Add("pauseCount", results.pauseCount)
        .Add("replays", results.replays)
        .Add("corrections", results.corrections)
        .AddReal("score", results.score)
        .AddReal("minResponse", results.minResponse)
        .AddReal("maxResponse", results.maxResponse)
        .AddReal("meanResponse", results.meanResponse)
        .Add("scriptText", results.scriptText)
        .Add("propsText", results.propsText)
        .AddReal("scoreMax", results.scoreMax)
        .Add("endedBeforeTime", results.endedBeforeTime)
        .Text();
}

std::string IsoText(TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year, date.month, date.day,
                  time.hour, time.minute, time.second, time.millisecond);
    return text;
}

} // namespace simulation_json

#include "ResultsJson.h"

#include <cstdio>

JsonLine ResultsJson(const TRN_RESULTS& results) {
    JsonLine line;
    line.AddText("event", "results")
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
        .Add("endedBeforeTime", results.endedBeforeTime);
    return line;
}

std::string IsoText(TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year, date.month, date.day,
                  time.hour, time.minute, time.second, time.millisecond);
    return text;
}

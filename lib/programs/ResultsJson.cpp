#include "programs/ResultsJson.h"

#include <cstdio>

Json ResultsJson(const TRN_RESULTS& results) {
    return {{"event", "results"},
            {"timeStamp", JsonReal(results.timeStamp.Val)},
            {"timeStampIso", IsoText(results.timeStamp)},
            {"workTime", JsonReal(results.workTime)},
            {"pauseTime", JsonReal(results.pauseTime)},
            {"exerParam1", results.exerParam1},
            {"exerParam2", results.exerParam2},
            {"levelStart", results.levelStart},
            {"levelStop", results.levelStop},
            {"correct", results.correct},
            {"incorrect", results.incorrect},
            {"total", results.total},
            {"timeExpired", results.timeExpired},
            {"pauseCount", results.pauseCount},
            {"replays", results.replays},
            {"corrections", results.corrections},
            {"score", JsonReal(results.score)},
            {"minResponse", JsonReal(results.minResponse)},
            {"maxResponse", JsonReal(results.maxResponse)},
            {"meanResponse", JsonReal(results.meanResponse)},
            {"scriptText", results.scriptText},
            {"propsText", results.propsText},
            {"scoreMax", JsonReal(results.scoreMax)},
            {"endedBeforeTime", results.endedBeforeTime}};
}

std::string IsoText(TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year, date.month, date.day,
                  time.hour, time.minute, time.second, time.millisecond);
    return text;
}

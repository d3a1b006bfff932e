#include "programs/ResultsJson.h"

#include <cstdint>
#include <cstdio>

namespace {

template <typename T> T Number(const Json& record, const char* key) {
    const Json& value = record.contains(key) ? record[key] : Json();
    return value.is_number() ? value.get<T>() : T{};
}

AnsiString Text(const Json& record, const char* key) {
    return record.contains(key) && record[key].is_string()
               ? AnsiString::FromUtf8(record[key].get<std::string>())
               : AnsiString();
}

} // namespace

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

TRN_RESULTS ResultsFromJson(const Json& record) {
    TRN_RESULTS r;
    r.timeStamp = TDateTime(Number<double>(record, "timeStamp"));
    r.workTime = Number<double>(record, "workTime");
    r.pauseTime = Number<double>(record, "pauseTime");
    r.exerParam1 = Number<std::int32_t>(record, "exerParam1");
    r.exerParam2 = Number<std::int32_t>(record, "exerParam2");
    r.levelStart = Number<std::int32_t>(record, "levelStart");
    r.levelStop = Number<std::int32_t>(record, "levelStop");
    r.correct = Number<std::int32_t>(record, "correct");
    r.incorrect = Number<std::int32_t>(record, "incorrect");
    r.total = Number<std::int32_t>(record, "total");
    r.timeExpired = Number<std::int32_t>(record, "timeExpired");
    r.pauseCount = Number<std::int32_t>(record, "pauseCount");
    r.replays = Number<std::int32_t>(record, "replays");
    r.corrections = Number<std::int32_t>(record, "corrections");
    r.score = Number<float>(record, "score");
    r.minResponse = Number<float>(record, "minResponse");
    r.maxResponse = Number<float>(record, "maxResponse");
    r.meanResponse = Number<float>(record, "meanResponse");
    r.scriptText = Text(record, "scriptText");
    r.propsText = Text(record, "propsText");
    r.scoreMax = Number<double>(record, "scoreMax");
    r.endedBeforeTime = Number<unsigned char>(record, "endedBeforeTime");
    return r;
}

std::string IsoText(TDateTime value) {
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year, date.month, date.day,
                  time.hour, time.minute, time.second, time.millisecond);
    return text;
}

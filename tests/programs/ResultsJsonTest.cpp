// The results record written as JSON and read back: every field comes back
// as it was, and a record without a field reads it as zero.
#include "programs/ResultsJson.h"

#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

namespace {

TRN_RESULTS EveryFieldSet() {
    TRN_RESULTS r;
    r.timeStamp = EncodeDate(2026, 12, 31) + EncodeTime(17, 5, 9, 250);
    r.workTime = 0.125;
    r.pauseTime = 0.0625;
    r.exerParam1 = 3;
    r.exerParam2 = 4;
    r.levelStart = 2;
    r.levelStop = 5;
    r.correct = 7;
    r.incorrect = 2;
    r.total = 10;
    r.timeExpired = 1;
    r.pauseCount = 6;
    r.replays = 8;
    r.corrections = 9;
    r.score = 70.5F;
    r.minResponse = 0.75F;
    r.maxResponse = 3.5F;
    r.meanResponse = 1.25F;
    r.scriptText = AnsiString::FromUtf8("skrypt ąę");
    r.propsText = AnsiString::FromUtf8("EPoziom=5; CZnak=ż; ");
    r.scoreMax = 100.0;
    r.endedBeforeTime = 1;
    return r;
}

TEST(ResultsJsonTest, EveryFieldComesBackAsWritten) {
    const TRN_RESULTS written = EveryFieldSet();
    const TRN_RESULTS read = ResultsFromJson(Json::parse(JsonText(ResultsJson(written))));
    EXPECT_EQ(read.timeStamp.Val, written.timeStamp.Val);
    EXPECT_EQ(read.workTime, written.workTime);
    EXPECT_EQ(read.pauseTime, written.pauseTime);
    EXPECT_EQ(read.exerParam1, written.exerParam1);
    EXPECT_EQ(read.exerParam2, written.exerParam2);
    EXPECT_EQ(read.levelStart, written.levelStart);
    EXPECT_EQ(read.levelStop, written.levelStop);
    EXPECT_EQ(read.correct, written.correct);
    EXPECT_EQ(read.incorrect, written.incorrect);
    EXPECT_EQ(read.total, written.total);
    EXPECT_EQ(read.timeExpired, written.timeExpired);
    EXPECT_EQ(read.pauseCount, written.pauseCount);
    EXPECT_EQ(read.replays, written.replays);
    EXPECT_EQ(read.corrections, written.corrections);
    EXPECT_EQ(read.score, written.score);
    EXPECT_EQ(read.minResponse, written.minResponse);
    EXPECT_EQ(read.maxResponse, written.maxResponse);
    EXPECT_EQ(read.meanResponse, written.meanResponse);
    EXPECT_EQ(read.scriptText.ToUtf8(), written.scriptText.ToUtf8());
    EXPECT_EQ(read.propsText.ToUtf8(), written.propsText.ToUtf8());
    EXPECT_EQ(read.scoreMax, written.scoreMax);
    EXPECT_EQ(read.endedBeforeTime, written.endedBeforeTime);
}

TEST(ResultsJsonTest, AFieldMissingOrOfAnotherTypeReadsAsZero) {
    Json record = ResultsJson(EveryFieldSet());
    record.erase("correct");
    record["total"] = "10";
    record["propsText"] = 5;
    const TRN_RESULTS read = ResultsFromJson(record);
    EXPECT_EQ(read.correct, 0);
    EXPECT_EQ(read.total, 0);
    EXPECT_TRUE(read.propsText.ToUtf8().empty());
    EXPECT_EQ(read.levelStop, 5);
}

} // namespace

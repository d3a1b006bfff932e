#pragma once

#include "platform/core/AnsiString.h"
#include "platform/core/DateTime.h"

#include <cstddef>
#include <cstdint>

// The results record handed to the host's callback by reference, with
// natural alignment: 112 bytes on a 32-bit target, 128 on a 64-bit one (where
// the two string handles are pointer-sized). Host and module share this header.
struct TRN_RESULTS {
    TDateTime timeStamp;         // when the record was filled
    double workTime = 0.0;       // days
    double pauseTime = 0.0;      // days
    std::int32_t exerParam1 = 0; // first argument of ShowExerForm
    std::int32_t exerParam2 = 0; // second argument of ShowExerForm
    std::int32_t levelStart = 0;
    std::int32_t levelStop = 0;
    std::int32_t correct = 0;
    std::int32_t incorrect = 0;
    std::int32_t total = 0; // correct + incorrect + timeExpired
    std::int32_t timeExpired = 0;
    std::int32_t pauseCount = 0;
    std::int32_t replays = 0;
    std::int32_t corrections = 0; // always 0 in this module
    float score = 0.0F;
    float minResponse = 0.0F;  // seconds
    float maxResponse = 0.0F;  // seconds
    float meanResponse = 0.0F; // seconds (a running sum inside a level record)
    AnsiString scriptText;
    AnsiString propsText; // the settings text
    std::int32_t reserved1 = 0;
    double scoreMax = 0.0;
    unsigned char endedBeforeTime = 0;
    unsigned char reserved2[7] = {};
};

#define KVR_RESULTS_OFFSET(field, at32, at64)                                                                \
    static_assert(offsetof(TRN_RESULTS, field) == (sizeof(void*) == 4 ? (at32) : (at64)), "layout "          \
                                                                                          "of " #field)
KVR_RESULTS_OFFSET(timeStamp, 0, 0);
KVR_RESULTS_OFFSET(workTime, 8, 8);
KVR_RESULTS_OFFSET(pauseTime, 16, 16);
KVR_RESULTS_OFFSET(exerParam1, 24, 24);
KVR_RESULTS_OFFSET(exerParam2, 28, 28);
KVR_RESULTS_OFFSET(levelStart, 32, 32);
KVR_RESULTS_OFFSET(levelStop, 36, 36);
KVR_RESULTS_OFFSET(correct, 40, 40);
KVR_RESULTS_OFFSET(incorrect, 44, 44);
KVR_RESULTS_OFFSET(total, 48, 48);
KVR_RESULTS_OFFSET(timeExpired, 52, 52);
KVR_RESULTS_OFFSET(pauseCount, 56, 56);
KVR_RESULTS_OFFSET(replays, 60, 60);
KVR_RESULTS_OFFSET(corrections, 64, 64);
KVR_RESULTS_OFFSET(score, 68, 68);
KVR_RESULTS_OFFSET(minResponse, 72, 72);
KVR_RESULTS_OFFSET(maxResponse, 76, 76);
KVR_RESULTS_OFFSET(meanResponse, 80, 80);
KVR_RESULTS_OFFSET(scriptText, 84, 88);
KVR_RESULTS_OFFSET(propsText, 88, 96);
KVR_RESULTS_OFFSET(reserved1, 92, 104);
KVR_RESULTS_OFFSET(scoreMax, 96, 112);
KVR_RESULTS_OFFSET(endedBeforeTime, 104, 120);
#undef KVR_RESULTS_OFFSET
static_assert(sizeof(TRN_RESULTS) == (sizeof(void*) == 4 ? 112 : 128), "size of TRN_RESULTS");
static_assert(sizeof(AnsiString) == sizeof(void*), "a string handle is one pointer");

// The host's results callback.
using ResultsCallback = void (*)(TRN_RESULTS& results);

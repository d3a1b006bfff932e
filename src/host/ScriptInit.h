#pragma once

#include "taskmodel/AnswerRecord.h"
#include "taskmodel/TrnResults.h"

#include <cstddef>
#include <cstdint>

class TApplication;
class TForm;
class TPanel;
class TScreen;

// The module's description: three zero-padded cp1250 texts in a fixed
// 160-byte record. Host and module share this header.
struct SCRIPT_INIT {
    char shortName[50];
    char longName[80];
    char moduleCode[30];
};
static_assert(offsetof(SCRIPT_INIT, shortName) == 0, "layout of shortName");
static_assert(offsetof(SCRIPT_INIT, longName) == 50, "layout of longName");
static_assert(offsetof(SCRIPT_INIT, moduleCode) == 130, "layout of moduleCode");
static_assert(sizeof(SCRIPT_INIT) == 160, "size of SCRIPT_INIT");

// The settings description a host may ask for (DescribeSettings), so that it
// can tell a settings text in the panel's own words without knowing any
// control of the panel. Plain C records with natural alignment; every text is
// zero-terminated UTF-8. What the module hands back is valid during the
// callback only: the host copies what it keeps.

// One setting of a settings text: a control's name (with or without the
// module code) and its value, as the settings text has them.
struct SETTING_PAIR {
    const char* name;
    const char* value;
};

// One line as the therapist reads it on the panel.
struct SETTING_WORDS {
    const char* frame; // the title of the panel's frame it sits in
    const char* label; // the caption or label the panel shows for it
    const char* value; // in words: "tak" or "nie", a number, the chosen button's caption
};

struct SETTINGS_DESCRIPTION {
    const SETTING_WORDS* words;       // frame by frame, as the therapist reads the panel
    const char* const* levelControls; // the controls that hold the levels the module
                                      // adapts, named without the module code
    std::int32_t wordCount;
    std::int32_t levelControlCount;
};

#define KVR_RECORD_OFFSET(record, field, at32, at64)                                                         \
    static_assert(offsetof(record, field) == (sizeof(void*) == 4 ? (at32) : (at64)), "layout of " #field)
KVR_RECORD_OFFSET(SETTING_PAIR, name, 0, 0);
KVR_RECORD_OFFSET(SETTING_PAIR, value, 4, 8);
KVR_RECORD_OFFSET(SETTING_WORDS, frame, 0, 0);
KVR_RECORD_OFFSET(SETTING_WORDS, label, 4, 8);
KVR_RECORD_OFFSET(SETTING_WORDS, value, 8, 16);
KVR_RECORD_OFFSET(SETTINGS_DESCRIPTION, words, 0, 0);
KVR_RECORD_OFFSET(SETTINGS_DESCRIPTION, levelControls, 4, 8);
KVR_RECORD_OFFSET(SETTINGS_DESCRIPTION, wordCount, 8, 16);
KVR_RECORD_OFFSET(SETTINGS_DESCRIPTION, levelControlCount, 12, 20);
#undef KVR_RECORD_OFFSET
static_assert(sizeof(SETTING_PAIR) == 2 * sizeof(void*), "size of SETTING_PAIR");
static_assert(sizeof(SETTING_WORDS) == 3 * sizeof(void*), "size of SETTING_WORDS");
static_assert(sizeof(SETTINGS_DESCRIPTION) == (sizeof(void*) == 4 ? 16 : 24), "size of SETTINGS_DESCRIPTION");

// The module's exports as the host looks them up by name.
extern "C" {
using InitializeScriptFormsFn = int (*)(TApplication* application, TScreen* screen);
using ShowExerFormFn = int (*)(long exerParam1, long exerParam2);
using GetScriptInfoFn = int (*)(SCRIPT_INIT* destination);
using SetCallbackFunctionFn = int (*)(ResultsCallback callback);
// Optional: a host that looks it up receives every answer as it happens.
using SetAnswerCallbackFn = int (*)(AnswerCallback callback);
// Optional: describes `count` settings in the panel's words, handing the
// description to `callback` (with `context`) before it returns.
using SettingsDescriptionCallback = void (*)(const SETTINGS_DESCRIPTION& description, void* context);
using DescribeSettingsFn = int (*)(const SETTING_PAIR* settings, std::int32_t count,
                                   SettingsDescriptionCallback callback, void* context);
// The exercise window and the settings window are forms to the host.
using GetExerFormAddressFn = TForm* (*)();
using GetPropFormAddressFn = TForm* (*)();
using GetPanelAddressFn = TPanel* (*)();
using FinalizeScriptFormsFn = int (*)();
}

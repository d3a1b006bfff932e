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
    const char* value; // in words: "tak" or "nie", a number, the chosen button's caption, a list's
                       // item as Polish spells it
};

struct SETTINGS_DESCRIPTION {
    const SETTING_WORDS* words;       // frame by frame, as the therapist reads the panel: those
                                      // in effect, not the lines the panel switches off
    const char* const* levelControls; // the controls that hold the levels the module
                                      // adapts, named without the module code
    std::int32_t wordCount;
    std::int32_t levelControlCount;
};

// A patient's item sets as a host hands them to the module (SetItemSets),
// and what the module reports on them. Plain C records with natural
// alignment; texts are zero-terminated UTF-8. What the module hands back is
// valid during the callback only: the host copies what it keeps.

// The role of an item in a patient's item sets.
enum ITEM_ROLE : std::int32_t {
    irNone = 0,    // neither trained nor probed
    irTrained = 1, // the trainings' targets, probed too
    irControl = 2, // probed only: never a training's target
};

// One item named as the answer records name it, with its role: its task
// type, category and level and its text in one line, as ANSWER_RECORD has
// them (the answers export writes the same four).
struct ITEM_ROLE_ENTRY {
    const char* item;
    std::int32_t taskType;
    std::int32_t category;
    std::int32_t level;
    std::int32_t role; // ITEM_ROLE
};

struct ITEM_SETS_REQUEST {
    const ITEM_ROLE_ENTRY* roles; // the items with a role; every other item has none
    std::int32_t roleCount;
    std::int32_t probeSession; // above 0: the next ShowExerForm is the probe of this number; 0 a training
    std::int32_t withPictures; // not 0: the report's items carry their pictures' JPEG bytes
    std::int32_t reserved;     // 0
};

// Why a named role was not taken.
enum ITEM_REFUSAL : std::int32_t {
    rfUnknownItem = 1,    // no item of the content has that name
    rfUnknownRole = 2,    // no ITEM_ROLE has that number
    rfNamedTwice = 3,     // the item was named before in the same request
    rfNothingToProbe = 4, // a probe was asked for, and neither set holds an item
};

struct ITEM_REFUSED {
    std::int32_t entry;  // index into the request's roles; -1 for the request as a whole
    std::int32_t reason; // ITEM_REFUSAL
};

// One item of the content, with its role as it now is.
struct CONTENT_ITEM {
    const char* item;          // as ANSWER_RECORD::item
    const char* picture;       // the name of its own picture; "" none
    const unsigned char* jpeg; // that picture's JPEG bytes when asked for (withPictures), else null
    std::int32_t taskType;
    std::int32_t category;
    std::int32_t level;
    std::int32_t kind; // 1 word, 2 definition, 3 choice of two, 4 true/false
    std::int32_t role; // ITEM_ROLE
    std::int32_t jpegSize;
};

// A level whose trained items show fewer distinct pictures than a board of
// the settings' size needs (words and definitions are asked on boards): its
// trainings fill the board with other pictures, which are never asked.
struct ITEM_SHORTFALL {
    std::int32_t taskType;
    std::int32_t category;
    std::int32_t level;
    std::int32_t trainedPictures;
    std::int32_t boardSize;
};

struct ITEM_SETS_REPORT {
    const CONTENT_ITEM* items;        // the whole content, in the content's order
    const ITEM_REFUSED* refused;      // empty: the request was taken
    const ITEM_SHORTFALL* shortfalls; // for the sets as they now are
    std::int32_t itemCount;
    std::int32_t refusedCount;
    std::int32_t shortfallCount;
    std::int32_t trainedCount; // items with each role as they now are
    std::int32_t controlCount;
    std::int32_t probeSession; // the probe the next ShowExerForm runs; 0 none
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
KVR_RECORD_OFFSET(ITEM_ROLE_ENTRY, item, 0, 0);
KVR_RECORD_OFFSET(ITEM_ROLE_ENTRY, taskType, 4, 8);
KVR_RECORD_OFFSET(ITEM_ROLE_ENTRY, category, 8, 12);
KVR_RECORD_OFFSET(ITEM_ROLE_ENTRY, level, 12, 16);
KVR_RECORD_OFFSET(ITEM_ROLE_ENTRY, role, 16, 20);
KVR_RECORD_OFFSET(ITEM_SETS_REQUEST, roles, 0, 0);
KVR_RECORD_OFFSET(ITEM_SETS_REQUEST, roleCount, 4, 8);
KVR_RECORD_OFFSET(ITEM_SETS_REQUEST, probeSession, 8, 12);
KVR_RECORD_OFFSET(ITEM_SETS_REQUEST, withPictures, 12, 16);
KVR_RECORD_OFFSET(ITEM_SETS_REQUEST, reserved, 16, 20);
KVR_RECORD_OFFSET(ITEM_REFUSED, entry, 0, 0);
KVR_RECORD_OFFSET(ITEM_REFUSED, reason, 4, 4);
KVR_RECORD_OFFSET(CONTENT_ITEM, item, 0, 0);
KVR_RECORD_OFFSET(CONTENT_ITEM, picture, 4, 8);
KVR_RECORD_OFFSET(CONTENT_ITEM, jpeg, 8, 16);
KVR_RECORD_OFFSET(CONTENT_ITEM, taskType, 12, 24);
KVR_RECORD_OFFSET(CONTENT_ITEM, category, 16, 28);
KVR_RECORD_OFFSET(CONTENT_ITEM, level, 20, 32);
KVR_RECORD_OFFSET(CONTENT_ITEM, kind, 24, 36);
KVR_RECORD_OFFSET(CONTENT_ITEM, role, 28, 40);
KVR_RECORD_OFFSET(CONTENT_ITEM, jpegSize, 32, 44);
KVR_RECORD_OFFSET(ITEM_SHORTFALL, taskType, 0, 0);
KVR_RECORD_OFFSET(ITEM_SHORTFALL, category, 4, 4);
KVR_RECORD_OFFSET(ITEM_SHORTFALL, level, 8, 8);
KVR_RECORD_OFFSET(ITEM_SHORTFALL, trainedPictures, 12, 12);
KVR_RECORD_OFFSET(ITEM_SHORTFALL, boardSize, 16, 16);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, items, 0, 0);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, refused, 4, 8);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, shortfalls, 8, 16);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, itemCount, 12, 24);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, refusedCount, 16, 28);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, shortfallCount, 20, 32);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, trainedCount, 24, 36);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, controlCount, 28, 40);
KVR_RECORD_OFFSET(ITEM_SETS_REPORT, probeSession, 32, 44);
#undef KVR_RECORD_OFFSET
static_assert(sizeof(SETTING_PAIR) == 2 * sizeof(void*), "size of SETTING_PAIR");
static_assert(sizeof(SETTING_WORDS) == 3 * sizeof(void*), "size of SETTING_WORDS");
static_assert(sizeof(SETTINGS_DESCRIPTION) == (sizeof(void*) == 4 ? 16 : 24), "size of SETTINGS_DESCRIPTION");
static_assert(sizeof(ITEM_ROLE_ENTRY) == (sizeof(void*) == 4 ? 20 : 24), "size of ITEM_ROLE_ENTRY");
static_assert(sizeof(ITEM_SETS_REQUEST) == (sizeof(void*) == 4 ? 20 : 24), "size of ITEM_SETS_REQUEST");
static_assert(sizeof(ITEM_REFUSED) == 8, "size of ITEM_REFUSED");
static_assert(sizeof(CONTENT_ITEM) == (sizeof(void*) == 4 ? 36 : 48), "size of CONTENT_ITEM");
static_assert(sizeof(ITEM_SHORTFALL) == 20, "size of ITEM_SHORTFALL");
static_assert(sizeof(ITEM_SETS_REPORT) == (sizeof(void*) == 4 ? 36 : 48), "size of ITEM_SETS_REPORT");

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
// Optional: gives the module a patient's item sets for the trainings that
// follow and may ask that the next training be a probe; the report goes to
// `callback` (with `context`; may be null) before it returns.
using ItemSetsCallback = void (*)(const ITEM_SETS_REPORT& report, void* context);
using SetItemSetsFn = int (*)(const ITEM_SETS_REQUEST* request, ItemSetsCallback callback, void* context);
// The exercise window and the settings window are forms to the host.
using GetExerFormAddressFn = TForm* (*)();
using GetPropFormAddressFn = TForm* (*)();
using GetPanelAddressFn = TPanel* (*)();
using FinalizeScriptFormsFn = int (*)();
}

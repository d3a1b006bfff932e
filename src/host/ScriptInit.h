#pragma once

#include "taskmodel/AnswerRecord.h"
#include "taskmodel/TrnResults.h"

#include <cstddef>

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

// The module's exports as the host looks them up by name.
extern "C" {
using InitializeScriptFormsFn = int (*)(TApplication* application, TScreen* screen);
using ShowExerFormFn = int (*)(long exerParam1, long exerParam2);
using GetScriptInfoFn = int (*)(SCRIPT_INIT* destination);
using SetCallbackFunctionFn = int (*)(ResultsCallback callback);
// Optional: a host that looks it up receives every answer as it happens.
using SetAnswerCallbackFn = int (*)(AnswerCallback callback);
// The exercise window and the settings window are forms to the host.
using GetExerFormAddressFn = TForm* (*)();
using GetPropFormAddressFn = TForm* (*)();
using GetPanelAddressFn = TPanel* (*)();
using FinalizeScriptFormsFn = int (*)();
}

#pragma once

#include <algorithm>

// The data module's copy of the settings window's controls, taken at every
// level start and written back after a level decision. The defaults are those
// of the settings window as constructed; without a settings window the copy
// stands on its own and these are the settings.
struct TavelkorSettings {
    // 0 basic, 1 words by category, 2 definitions, 3 sentences, 4 true/false,
    // 5 structures, 6 words in context, 7 words.
    int setCode = 0;
    int startLevel = 1; // set codes 0, 6, 7
    int tfLevel = 1;    // set code 4
    int trainingMinutes = 30;
    int responseSeconds = 30;
    int correctionLimit = 0; // kept, not used by this module
    int extraCount = 2;      // extra auditory presentations per task
    int minTasks = 3;        // answers needed for an aborted episode to count
    int errorMode = 1;       // 1 "detekcja", 0 "analiza"
    int elementCount = 4;    // pictures on a board
    int category = 0;        // topic of the words, definitions and sentences sets
    int structure = 0;       // topic of the structures set
    bool responseLimitOn = false;
    bool extraOn = true;
    bool showCaptions = true;
    bool showPresentationText = false;
    bool setsOn = false;
    bool autoSets = true;
    bool trueFalseOn = false;
    int lowerThreshold = 60; // percent correct at or below which the level goes down
    int upperThreshold = 80; // percent correct at or above which the level goes up
    bool keyboardOn = true;
    bool panelOn = false;
    bool mouseOn = true;
    bool touchScreen = false;
    bool visualFeedback = true;
    bool auditoryFeedback = false;
    bool levelChangeInfo = false;
    bool repeatOn = true;
    int repeatDelay = 10; // seconds
    int infoMode = 0;     // information panel of the control bar
    int tempo = 2;        // 1 slow, 2 normal, 3 fast
    // The ranges of the level up-downs, which bound the level decision.
    int levelMin = 1;
    int levelMax = 58;
    int tfLevelMin = 1;
    int tfLevelMax = 8;
};

// Brings the two levels of the copy into the ranges of their up-downs, as the
// settings window's clamp does for its edits; used when there is no window.
inline void ClampLevels(TavelkorSettings& settings) {
    settings.startLevel = std::clamp(settings.startLevel, settings.levelMin, settings.levelMax);
    settings.tfLevel = std::clamp(settings.tfLevel, settings.tfLevelMin, settings.tfLevelMax);
}

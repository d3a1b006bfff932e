#pragma once

#include <filesystem>
#include <functional>
#include <string>

class TForm;

// A window that runs a state machine tells of every state it enters, once
// the state's entry steps have run (what the screen then shows). One
// listener may follow them: a program that records or drives the window from
// outside (screenshots, control dumps, a scripted patient) without knowing
// the window's class.
namespace kvr {

struct StateEntry {
    TForm* form = nullptr;
    int state = 0;
    const char* stateName = ""; // "stAnswer" and the like
    // The picture a right answer points at (1-based), 0 when there is none:
    // what a scripted patient in front of the window needs to answer.
    int correctPosition = 0;
};

using StateListener = std::function<void(const StateEntry& entry)>;

// Replaces the listener; an empty one stops listening.
void SetStateListener(StateListener listener);
// Tells the listener, if there is one.
void NotifyStateEntry(const StateEntry& entry);

// "0007-stAnswer": the running number of a state entry and the state's name,
// the name (without extension) of what records that entry. The number comes
// first, so that the files sort in the order the states were entered.
std::string StateEntryName(int number, const StateEntry& entry);
// The form's control dump as `folder`/StateEntryName.json, with the state's
// number and name leading; false when it cannot be written.
bool WriteStateEntryDump(int number, const StateEntry& entry, const std::filesystem::path& folder);

} // namespace kvr

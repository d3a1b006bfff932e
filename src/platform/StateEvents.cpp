#include "StateEvents.h"

#include "ControlDump.h"
#include "Forms.h"

#include <cstdio>

namespace {

kvr::StateListener& Listener() {
    static kvr::StateListener listener;
    return listener;
}

} // namespace

void kvr::SetStateListener(StateListener listener) {
    Listener() = std::move(listener);
}

void kvr::NotifyStateEntry(const StateEntry& entry) {
    if (Listener()) {
        // A copy, so that the listener may replace itself.
        const StateListener listener = Listener();
        listener(entry);
    }
}

std::string kvr::StateEntryName(int number, const StateEntry& entry) {
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%04d-", number);
    return digits + std::string(entry.stateName);
}

bool kvr::WriteStateEntryDump(int number, const StateEntry& entry, const std::filesystem::path& folder) {
    const std::string fields =
        "\"state\":" + std::to_string(entry.state) + ",\"stateName\":\"" + entry.stateName + "\"";
    return WriteControlDump(*entry.form, folder / (StateEntryName(number, entry) + ".json"), fields);
}

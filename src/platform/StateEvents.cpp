#include "StateEvents.h"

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

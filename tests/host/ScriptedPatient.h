#pragma once

#include "platform/StateEvents.h"

#include <functional>

namespace kvrtest {

// A patient that clicks the window in the instruction and answers every
// task with the correct picture's digit, pressing Esc after `answers`.
class ScriptedPatient {
public:
    explicit ScriptedPatient(int answers);
    ~ScriptedPatient();
    ScriptedPatient(const ScriptedPatient&) = delete;
    ScriptedPatient& operator=(const ScriptedPatient&) = delete;

    std::function<void(const kvr::StateEntry&)> before; // runs first at every state entry

private:
    void Entered(const kvr::StateEntry& entry);

    int left_;
};

} // namespace kvrtest

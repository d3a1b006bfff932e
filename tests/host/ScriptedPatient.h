#pragma once

#include "platform/StateEvents.h"

#include <functional>
#include <string>

namespace kvrtest {

// A patient that clicks the window in the instruction and answers every
// task with the correct picture's digit (or the key `answer` chooses),
// pressing Esc after `answers`.
class ScriptedPatient {
public:
    explicit ScriptedPatient(int answers);
    ~ScriptedPatient();
    ScriptedPatient(const ScriptedPatient&) = delete;
    ScriptedPatient& operator=(const ScriptedPatient&) = delete;

    std::function<void(const kvr::StateEntry&)> before;        // runs first at every state entry
    std::function<std::string(const kvr::StateEntry&)> answer; // the key that answers the task

private:
    void Entered(const kvr::StateEntry& entry);

    int left_;
};

} // namespace kvrtest

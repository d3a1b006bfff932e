#include "ScriptedPatient.h"

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"

#include <string>

namespace kvrtest {

ScriptedPatient::ScriptedPatient(int answers) : left_(answers) {
    kvr::SetStateListener([this](const kvr::StateEntry& entry) { Entered(entry); });
}

ScriptedPatient::~ScriptedPatient() {
    kvr::SetStateListener({});
}

void ScriptedPatient::Entered(const kvr::StateEntry& entry) {
    if (before) {
        before(entry);
    }
    TForm* window = entry.form;
    if (entry.state == 0) {
        kvr::uitest::Post([window] { kvr::uitest::ClickAt(*window, 3, 3); });
    } else if (entry.state == 4) {
        const bool done = left_-- <= 0;
        const std::string key = done ? "Esc" : answer ? answer(entry) : std::to_string(entry.correctPosition);
        kvr::uitest::Post([window, key] { kvr::uitest::PressKey(*window, key); });
    }
}

} // namespace kvrtest

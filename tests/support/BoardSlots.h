#pragma once

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <string>

namespace kvrtest {

// A slot of the exercise window whose picture shows, other than `right` (a
// picture answered right has left the board, and its slot answers nothing);
// `right` itself when no other shows.
inline int ShownOtherThan(const TForm& window, int right) {
    for (int slot = 1; slot <= 6; ++slot) {
        const auto* picture = dynamic_cast<const TControl*>(
            window.FindComponent(AnsiString("AnsImage" + std::to_string(slot))));
        if (slot != right && picture != nullptr && picture->Visible()) {
            return slot;
        }
    }
    return right;
}

} // namespace kvrtest

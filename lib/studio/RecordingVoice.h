#pragma once

#include "studio/StudioWork.h"
#include "studio/WorkContent.h"

#include "platform/core/AnsiString.h"

#include <set>

namespace studio {

// Whose voice says a recording in a container saved now.
enum class Voice {
    Own,         // the therapist's recording, in the work
    Synthesiser, // the synthesiser's, kept in the work
    Base,        // the base container's, under the same name (a pause always)
    ToBeSpoken,  // none yet: the save has the synthesiser speak it
};

// As a save decides it: the work's recording, else the base's under the
// same container name (`baseNames` in lower case), else the synthesiser's.
Voice VoiceOf(const StudioWork& work, const ItemNeeds::Recording& recording,
              const std::set<AnsiString>& baseNames);

// Whether the therapist's voice is missing: the synthesiser says it, now or
// at the save.
inline bool LacksOwnVoice(Voice voice) {
    return voice == Voice::Synthesiser || voice == Voice::ToBeSpoken;
}

} // namespace studio

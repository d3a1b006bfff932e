#include "studio/RecordingVoice.h"

namespace studio {

Voice VoiceOf(const StudioWork& work, const ItemNeeds::Recording& recording,
              const std::set<AnsiString>& baseNames) {
    if (recording.spoken.empty()) {
        return Voice::Base; // a pause says nothing
    }
    if (work.Recording(recording.spoken) != nullptr) {
        return work.IsSynthesised(recording.spoken) ? Voice::Synthesiser : Voice::Own;
    }
    return baseNames.contains(recording.file.LowerCase()) ? Voice::Base : Voice::ToBeSpoken;
}

} // namespace studio

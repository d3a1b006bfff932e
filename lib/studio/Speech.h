#pragma once

#include <string>

namespace studio {

// The text (UTF-8) spoken by espeak-ng's Polish voice, through its library,
// as a recording the module plays (PrepareRecording). Throws StudioError when
// the synthesiser cannot start or says nothing.
std::string SpokenRecording(const std::string& text);

} // namespace studio

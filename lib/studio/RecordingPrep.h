#pragma once

#include <string>
#include <vector>

namespace studio {

// A recording as the module plays it, from a WAV of any sample format, rate
// and channel count: mono, 44.1 kHz, 16-bit, the quiet at both ends cut (with
// short fades so the cut does not click) and the level normalised to -1 dBFS,
// through SoX's library. Throws StudioError (Polish) for bytes that are not a
// readable WAV, a recording that is silent, and one that is clipped (too
// loud: many samples at full scale).
std::string PrepareRecording(const std::string& wav);

// The same from 16-bit mono samples (the microphone's or the speech
// synthesiser's) at the given rate.
std::string PrepareSamples(const std::vector<short>& samples, int rateHz);

// A 16-bit PCM WAV memory image of the samples, as they are.
std::string WavOfSamples(const std::vector<short>& samples, int rateHz);

} // namespace studio

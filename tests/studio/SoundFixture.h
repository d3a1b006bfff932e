#pragma once

#include <string>
#include <vector>

// Recordings for tests, written by libsndfile in any format it writes.
namespace studiotest {

// A 440 Hz tone of `toneS` seconds between two stretches of `silenceS` of
// silence, its peak `amplitude` of full scale, the same on every channel.
std::vector<float> ToneInSilence(int rateHz, int channels, double amplitude, double silenceS, double toneS);

// The samples (interleaved, full scale 1.0) as a file of the libsndfile
// format `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16 and so on).
std::string Encoded(const std::vector<float>& samples, int rateHz, int channels, int format);

} // namespace studiotest

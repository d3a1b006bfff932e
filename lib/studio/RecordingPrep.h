#pragma once

#include <string>
#include <vector>

namespace studio {

// The rates and the length a recording may have.
inline constexpr int kLowestRecordingRateHz = 8000;
inline constexpr int kHighestRecordingRateHz = 384000;
inline constexpr int kLongestRecordingSeconds = 30;

// A recording as the module plays it, from a file of any format libsndfile
// reads (WAV of any sample format, FLAC, Ogg Vorbis, Opus, MP3): mono,
// 44.1 kHz, 16-bit, the quiet at both ends cut (with short fades so the cut
// does not click) and the level normalised to -1 dBFS, written as a WAV whose
// header carries its true sizes. Throws StudioError (Polish) for bytes that
// are no readable recording (an M4A or AAC file with what to do instead), a
// rate below kLowestRecordingRateHz or above kHighestRecordingRateHz and one
// longer than kLongestRecordingSeconds (both refused from the header, before
// any sample is converted), a recording that is silent (its peak below
// about -50 dBFS) and one that is clipped (more than one sample in a
// thousand at full scale).
std::string PrepareRecording(const std::string& bytes);

// The same from 16-bit mono samples (the microphone's or the speech
// synthesiser's) at the given rate.
std::string PrepareSamples(const std::vector<short>& samples, int rateHz);

// A 16-bit PCM WAV memory image of the samples, as they are.
std::string WavOfSamples(const std::vector<short>& samples, int rateHz);

// The file name extensions (lower case, with the dot) of the recordings an
// import looks for: the formats PrepareRecording reads, and those it refuses
// with a message (M4A, AAC) rather than leave the word to the synthesiser
// unsaid.
const std::vector<std::string>& RecordingExtensions();

} // namespace studio

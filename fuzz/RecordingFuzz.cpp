// A recording as a phone or a voice recorder saves it, through the content
// editor's preparation: refused with the editor's message, or made into what
// the module plays: a RIFF WAV, 44.1 kHz mono 16-bit, whose header carries
// its true sizes, at most 30 s long and peaking at -1 dBFS.
#include "FuzzTarget.h"

#include "studio/RecordingPrep.h"
#include "studio/StudioError.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

std::uint32_t Le(const std::string& wav, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(wav[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

void Expect(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

// libsndfile 1.2.0 (Debian 12) does not free the Vorbis codec's set-up when
// an Ogg Vorbis stream's headers turn out broken: some 6 kB an unreadable
// file, once (corpus/recording_fuzz/vorbis-setup-leak.ogg). LeakSanitizer is
// told so; every other leak still fails the run.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string wav;
    try {
        wav = studio::PrepareRecording(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const studio::StudioError&) {
        return 0;
    }
    constexpr std::size_t kHeader = 44;
    Expect(wav.size() > kHeader && wav.size() % 2 == 0);
    Expect(wav.compare(0, 4, "RIFF") == 0 && Le(wav, 4, 4) == wav.size() - 8);
    Expect(wav.compare(8, 8, "WAVEfmt ") == 0 && Le(wav, 16, 4) == 16);
    Expect(Le(wav, 20, 2) == 1 && Le(wav, 22, 2) == 1 && Le(wav, 24, 4) == 44100 && Le(wav, 28, 4) == 88200 &&
           Le(wav, 32, 2) == 2 && Le(wav, 34, 2) == 16);
    Expect(wav.compare(36, 4, "data") == 0 && Le(wav, 40, 4) == wav.size() - kHeader);
    const std::size_t samples = (wav.size() - kHeader) / 2;
    // The resampler's filter may add a few samples beyond the longest input.
    Expect(samples <= 44100 * studio::kLongestRecordingSeconds + 64);
    int peak = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<std::int16_t>(Le(wav, kHeader + 2 * i, 2));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    Expect(peak >= 29150 && peak <= 29250); // -1 dBFS
    return 0;
}

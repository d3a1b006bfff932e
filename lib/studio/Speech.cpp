#include "studio/Speech.h"

#include "studio/RecordingPrep.h"
#include "studio/StudioError.h"

#include <espeak-ng/speak_lib.h>

#include <vector>

namespace studio {
namespace {

constexpr int kWordsPerMinute = 180;

int SynthCallback(short* samples, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    if (samples != nullptr && out != nullptr) {
        out->insert(out->end(), samples, samples + count);
    }
    return 0;
}

// The synthesiser's sample rate; it starts once a process.
int StartSpeech() {
    static const int rateHz = [] {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate <= 0 || espeak_SetVoiceByName("pl") != EE_OK) {
            return 0;
        }
        espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
        espeak_SetSynthCallback(&SynthCallback);
        return rate;
    }();
    if (rateHz <= 0) {
        throw StudioError("syntezator mowy espeak-ng nie uruchomił się (brak polskiego głosu?)");
    }
    return rateHz;
}

} // namespace

std::string SpokenRecording(const std::string& text) {
    const int rateHz = StartSpeech();
    std::vector<short> samples;
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    espeak_Synchronize();
    if (result != EE_OK || samples.empty()) {
        throw StudioError("syntezator mowy nie wypowiedział tekstu „" + text + "”");
    }
    return PrepareSamples(samples, rateHz);
}

} // namespace studio

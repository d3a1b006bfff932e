#include "studio/RecordingPrep.h"

#include "studio/StudioError.h"

#include <sox.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace studio {
namespace {

constexpr double kModuleRate = 44100.0;
// Below this peak (about -50 dBFS) a recording holds nothing but noise.
constexpr sox_sample_t kSilentPeak = SOX_SAMPLE_MAX / 316;
// More than one sample in a thousand at full scale: the microphone was
// overdriven, and no filter brings the speech back.
constexpr double kClippedShare = 0.001;

void StartSox() {
    static const bool started = [] {
        sox_globals.verbosity = 0;
        return sox_init() == SOX_SUCCESS;
    }();
    if (!started) {
        throw StudioError("nie można uruchomić biblioteki dźwięku (SoX)");
    }
}

struct FormatCloser {
    void operator()(sox_format_t* format) const { sox_close(format); }
};
using Format = std::unique_ptr<sox_format_t, FormatCloser>;

struct ChainDeleter {
    void operator()(sox_effects_chain_t* chain) const { sox_delete_effects_chain(chain); }
};

Format OpenInput(const std::string& wav) {
    Format in(sox_open_mem_read(const_cast<char*>(wav.data()), wav.size(), nullptr, nullptr, "wav"));
    if (!in) {
        throw StudioError("plik nie jest nagraniem WAV, które program umie odczytać");
    }
    return in;
}

// Refuses a silent or clipped recording, from its samples as read.
void CheckLevel(const std::string& wav) {
    const Format in = OpenInput(wav);
    std::vector<sox_sample_t> block(8192);
    sox_sample_t peak = 0;
    std::size_t clipped = 0;
    std::size_t count = 0;
    for (std::size_t read = 0; (read = sox_read(in.get(), block.data(), block.size())) > 0;) {
        for (std::size_t i = 0; i < read; ++i) {
            const sox_sample_t size = block[i] == SOX_SAMPLE_MIN ? SOX_SAMPLE_MAX : std::abs(block[i]);
            peak = std::max(peak, size);
            clipped += size >= SOX_SAMPLE_MAX - (SOX_SAMPLE_MAX >> 15) ? 1 : 0;
        }
        count += read;
    }
    if (peak < kSilentPeak) {
        throw StudioError("nagranie jest ciche: nie słychać w nim mowy");
    }
    if (static_cast<double>(clipped) > kClippedShare * static_cast<double>(count)) {
        throw StudioError("nagranie jest przesterowane (za głośne): proszę nagrać je jeszcze raz, ciszej "
                          "albo dalej od mikrofonu");
    }
}

void AddEffect(sox_effects_chain_t* chain, sox_signalinfo_t& signal, const sox_signalinfo_t& out,
               const char* name, std::vector<std::string> arguments, void* priv = nullptr) {
    sox_effect_t* effect = sox_create_effect(sox_find_effect(name));
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    if (priv != nullptr) {
        argv.push_back(static_cast<char*>(priv));
    }
    const bool made = sox_effect_options(effect, static_cast<int>(argv.size()), argv.data()) == SOX_SUCCESS &&
                      sox_add_effect(chain, effect, &signal, &out) == SOX_SUCCESS;
    std::free(effect);
    if (!made) {
        throw StudioError(std::string("nie można przetworzyć nagrania (SoX: ") + name + ")");
    }
}

std::string Converted(const std::string& wav) {
    const Format in = OpenInput(wav);
    char* buffer = nullptr;
    std::size_t size = 0;
    sox_signalinfo_t outSignal = {kModuleRate, 1, 16, 0, nullptr};
    sox_encodinginfo_t outEncoding = {SOX_ENCODING_SIGN2, 16,       0, sox_option_default, sox_option_default,
                                      sox_option_default, sox_false};
    Format out(sox_open_memstream_write(&buffer, &size, &outSignal, &outEncoding, "wav", nullptr));
    if (!out) {
        throw StudioError("nie można zapisać nagrania (SoX)");
    }
    {
        const std::unique_ptr<sox_effects_chain_t, ChainDeleter> chain(
            sox_create_effects_chain(&in->encoding, &out->encoding));
        sox_signalinfo_t signal = in->signal;
        AddEffect(chain.get(), signal, out->signal, "input", {}, in.get());
        if (signal.channels != 1) {
            AddEffect(chain.get(), signal, out->signal, "channels", {"1"});
        }
        if (signal.rate != kModuleRate) {
            AddEffect(chain.get(), signal, out->signal, "rate", {});
        }
        for (const char* fade : {"0.005", "0.01"}) {
            AddEffect(chain.get(), signal, out->signal, "silence", {"1", "0.02", "0.4%"});
            AddEffect(chain.get(), signal, out->signal, "fade", {"q", fade});
            AddEffect(chain.get(), signal, out->signal, "reverse", {});
        }
        AddEffect(chain.get(), signal, out->signal, "gain", {"-n", "-1"});
        AddEffect(chain.get(), signal, out->signal, "output", {}, out.get());
        sox_flow_effects(chain.get(), nullptr, nullptr);
    }
    out.reset();
    std::string result(buffer, size);
    std::free(buffer);
    return result;
}

} // namespace

std::string PrepareRecording(const std::string& wav) {
    StartSox();
    CheckLevel(wav);
    std::string prepared = Converted(wav);
    constexpr std::size_t kHeaderBytes = 44;
    if (prepared.size() <= kHeaderBytes + 2) {
        throw StudioError("nagranie jest ciche: nie słychać w nim mowy");
    }
    return prepared;
}

std::string PrepareSamples(const std::vector<short>& samples, int rateHz) {
    return PrepareRecording(WavOfSamples(samples, rateHz));
}

std::string WavOfSamples(const std::vector<short>& samples, int rateHz) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rateHz), 4);
    put(static_cast<std::uint32_t>(rateHz) * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    for (const short sample : samples) {
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

} // namespace studio

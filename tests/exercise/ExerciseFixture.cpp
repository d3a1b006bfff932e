#include "ExerciseFixture.h"

#include "PictureFixtures.h"
#include "SolidJpeg.h"
#include "WavFixture.h"
#include "content/ContainerWriter.h"
#include "controlbar/ControlPanel.h"
#include "exercise/ExerciseTexts.h"
#include "log/Log.h"
#include "platform/Sound.h"
#include "platform/UiTesting.h"
#include "platform/core/Cp1250.h"
#include "platform/core/Exception.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace fs = std::filesystem;

namespace {

// The exercise window fills the screen: the tests' offscreen screen is the
// 1024 x 768 of the screenshots. Set before the first window makes Qt start.
const bool kScreenSet = [] {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string_view(platform) == "offscreen") {
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KVR_OFFSCREEN_CONFIG, 1);
    }
    return true;
}();

kvrtest::ExerciseFixture* running = nullptr;

constexpr int kSampleRate = 44'100;

// A mono 16-bit WAV at 44.1 kHz, so that the container's measure of its
// length (its size over 88,200 bytes a second) is its real length.
std::string Wav(int samples) {
    return kvrtest::MakeWavFrames(static_cast<std::uint32_t>(samples), kSampleRate, 1, 16);
}

constexpr std::array<TColor, 12> kPalette = {RGB(230, 60, 50),  RGB(50, 110, 220),  RGB(250, 200, 40),
                                             RGB(150, 70, 200), RGB(40, 170, 90),   RGB(240, 130, 30),
                                             RGB(90, 200, 220), RGB(200, 80, 150),  RGB(120, 120, 40),
                                             RGB(30, 60, 120),  RGB(180, 180, 180), RGB(100, 50, 20)};

// The recordings the window plays besides those of the content.
const std::vector<std::string> kFixedRecordings = {"std\\wav\\Prawda czy fałsz.wav",
                                                   "std\\wav\\Proszę wskazać właściwy obrazek.wav",
                                                   "_silence_1_0.wav",
                                                   "wav\\_ping_dobrze.wav",
                                                   "wav\\_ping_źle.wav",
                                                   "std\\wav\\_saytimeexp.wav"};

// The control bar's clock tiles and loudspeaker.
void AddBarPictures(ContainerWriter& writer) {
    for (int tile = 0; tile < 8; ++tile) {
        for (int number = 0; number <= 0x3C; ++number) {
            char name[32] = {};
            std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", tile, number);
            const unsigned shade = 0xFFFFFFU - static_cast<unsigned>(number) * 0x030303U;
            writer.Add(name, kvrtest::Bmp24(2, 2, std::vector<unsigned>(4, shade)));
        }
    }
    std::vector<unsigned> speaker(16 * 16, 0xFFFFFF);
    for (int y = 4; y < 12; ++y) {
        for (int x = 2; x < 14; ++x) {
            speaker[static_cast<std::size_t>(y * 16 + x)] =
                x < 6 || (x - 6) * 2 >= std::abs(y - 8) * 2 ? 0x2850C8U : 0xFFFFFFU;
        }
    }
    writer.Add(kvr::cp1250::FromUtf8("std\\_głośnik.bmp"), kvrtest::Bmp24(16, 16, speaker));
}

// Every picture and recording the items of the content name.
void CollectResources(const TTavelkorData& data, std::set<std::string>& pictures,
                      std::set<std::string>& recordings) {
    for (const QuestSet& set : data.questSets) {
        for (const QuestTopic& topic : set) {
            for (const SngQuest& item : topic) {
                for (const AnsiString& file : item.pictureFiles) {
                    pictures.insert(file.Bytes());
                }
                recordings.insert(item.recording1.Bytes());
                if (!item.recording2.EndsWith("\\.wav")) {
                    recordings.insert(item.recording2.Bytes());
                }
                if (item.kind == 3) {
                    recordings.insert(ExerciseTexts::SpokenQuestionFile(item.question).Bytes());
                }
            }
        }
    }
}

} // namespace

namespace kvrtest {

bool TestSound::Play(const void* /*image*/, std::size_t sizeBytes, unsigned flags, kvr::WavImage wav) {
    if (failing) {
        throw Exception(AnsiString("the sound device failed"));
    }
    const bool synchronous = (flags & SND_ASYNC) == 0;
    plays.push_back({sizeBytes, synchronous});
    if (!synchronous) {
        endMs_ = clock_.ElapsedMs() + wav.durationMs;
    } else if (blocking) {
        clock_.Advance(wav.durationMs);
    }
    return true;
}

ExerciseFixture::ExerciseFixture()
    : appData("APPDATA", (dir / "appdata").string()), clock(EncodeDate(2024, 3, 4) + EncodeTime(9, 0, 0, 0)),
      sound(clock.clock) {
    (void)kScreenSet;
    fs::create_directories(LogBaseFolder());
    fs::create_directories(dir / "host");
    kvr::InstallSoundBackend(&sound);
    running = this;
}

ExerciseFixture::~ExerciseFixture() {
    window.reset();
    data.reset();
    settingsWindow.reset();
    kvr::InstallSoundBackend(nullptr);
    running = nullptr;
}

void ExerciseFixture::Load(const std::string& utf8Content,
                           const std::map<std::string, double>& recordingSeconds,
                           const std::map<std::string, std::string>& storedBytes) {
    window.reset();
    results.clear();
    recordingBySize_.clear();
    playedSeen_ = sound.plays.size();
    const std::string content = kvr::cp1250::FromUtf8(utf8Content);
    const fs::path file = dir / "host" / "kvr_Tavelkor.dat";
    ContainerWriter writer;
    writer.Add("Tavelkor.txt", content);
    writer.WriteTo(file);
    std::set<std::string> pictures;
    std::set<std::string> recordings;
    {
        std::unique_ptr<TTavelkorData> reader(MakeComponent<TTavelkorData>(nullptr, dir / "host"));
        CollectResources(*reader, pictures, recordings);
    }
    for (const std::string& name : kFixedRecordings) {
        recordings.insert(kvr::cp1250::FromUtf8(name));
    }
    const auto stored = [&storedBytes](const std::string& name) {
        return storedBytes.find(kvr::cp1250::ToUtf8(name));
    };
    std::size_t colour = 0;
    for (const std::string& name : pictures) {
        const auto damaged = stored(name);
        writer.Add(name, damaged != storedBytes.end() ? damaged->second
                                                      : SolidJpeg(kPalette[colour++ % kPalette.size()]));
    }
    int index = 0;
    for (const std::string& name : recordings) {
        const auto given = recordingSeconds.find(kvr::cp1250::ToUtf8(name));
        const double seconds = given != recordingSeconds.end() ? given->second : 0.1 + 0.01 * index++;
        const auto damaged = stored(name);
        const std::string wav = damaged != storedBytes.end()
                                    ? damaged->second
                                    : Wav(static_cast<int>(std::lround(seconds * kSampleRate)));
        recordingBySize_[wav.size()] = kvr::cp1250::ToUtf8(name);
        writer.Add(name, wav);
    }
    AddBarPictures(writer);
    writer.WriteTo(file);

    data.reset(MakeComponent<TTavelkorData>(nullptr, dir / "host"));
    ASSERT_EQ(data->openError, 0);
    data->Seed(1);
    settingsWindow = std::make_unique<TTavelkorPanelForm>(nullptr);
    data->settingsWindow = settingsWindow.get();
    data->resultsCallback = [](TRN_RESULTS& record) { running->results.push_back(record); };
    window.reset(MakeComponent<TTavelkorShowExer>(nullptr, *data, dir / "host"));
}

void ExerciseFixture::SetResponseLimit(int seconds) {
    Panel().CkCzasReakcji->SetChecked(true);
    Panel().UDCzasReakcji->SetMin(std::min(seconds, Panel().UDCzasReakcji->Min()));
    Panel().UDCzasReakcji->SetPosition(seconds);
}

void ExerciseFixture::SetTempo(int tempo) {
    Panel().CBSzybkosc->SetItemIndex(tempo - 1);
}

void ExerciseFixture::Start() {
    window->Show();
}

TModalResult ExerciseFixture::RunModal(const std::function<void()>& whileShown) {
    kvr::uitest::Post(whileShown);
    return window->ShowModal();
}

void ExerciseFixture::Tick(int ticks) {
    clock.clock.Advance(100 * static_cast<std::int64_t>(ticks));
}

bool ExerciseFixture::TickUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (done()) {
            return true;
        }
        Tick();
    }
    return done();
}

bool ExerciseFixture::TickUntilState(TrainingState state, int maxTicks) {
    return TickUntil([this, state] { return window->state == state; }, maxTicks);
}

void ExerciseFixture::Key(std::string_view name, bool keypad) {
    kvr::uitest::PressKey(*window, name, keypad);
}

void ExerciseFixture::ClickAt(int x, int y) {
    kvr::uitest::ClickAt(*window, x, y);
}

void ExerciseFixture::ClickOn(const TControl& control) {
    int x = control.Width() / 2;
    int y = control.Height() / 2;
    for (const TControl* on = &control; on != nullptr && on != window.get(); on = on->Parent()) {
        x += on->Left();
        y += on->Top();
    }
    ClickAt(x, y);
}

void ExerciseFixture::ClickPicture(int slot) {
    ClickOn(*Picture(slot));
}

int ExerciseFixture::RunTraining(const std::function<Reply(const SngQuest&)>& patient, int maxTicks) {
    int replies = 0;
    bool replied = false;
    for (int i = 0; i < maxTicks && !Closed(); ++i) {
        if (State() == TrainingState::stPictures) {
            replied = false; // a new task
        } else if (State() == TrainingState::stAnswer && !replied) {
            replied = true;
            ++replies;
            const SngQuest& task = window->currentTask;
            const Reply reply = patient(task);
            if (reply != Reply::Nothing) {
                EXPECT_TRUE(reply == Reply::Right || WrongSlot() > 0) << "no wrong picture to point at";
                Key(std::to_string(reply == Reply::Right ? task.correctPosition : WrongSlot()));
                continue;
            }
        }
        Tick();
    }
    return replies;
}

int ExerciseFixture::WrongSlot() const {
    const int right = window->currentTask.correctPosition;
    for (int slot = 1; slot <= window->pictureCount; ++slot) {
        if (slot != right && Picture(slot)->Visible()) {
            return slot;
        }
    }
    return 0;
}

std::map<int, TColor> ExerciseFixture::ShownFrames() const {
    std::map<int, TColor> shown;
    for (int slot = 1; slot <= TTavelkorShowExer::kSlots; ++slot) {
        if (Frame(slot)->Visible()) {
            shown[slot] = Frame(slot)->Pen()->Color();
        }
    }
    return shown;
}

std::string ExerciseFixture::FeedbackWord() const {
    const TLabel* label = window->controlBar != nullptr ? window->controlBar->FeedbackLabel() : nullptr;
    return label != nullptr && label->Visible() ? label->Caption().ToUtf8() : "";
}

std::vector<std::string> ExerciseFixture::LogMessages() {
    return kvrtest::LogMessages(LogBaseFolder() / "Log" / kTavelkorLogName);
}

std::vector<std::string> ExerciseFixture::TakePlayed() {
    std::vector<std::string> names;
    for (; playedSeen_ < sound.plays.size(); ++playedSeen_) {
        const TestSound::Played& played = sound.plays[playedSeen_];
        const auto found = recordingBySize_.find(played.sizeBytes);
        const std::string name = found != recordingBySize_.end() ? found->second : "?";
        names.push_back(played.synchronous ? "sync " + name : name);
    }
    return names;
}

} // namespace kvrtest

#pragma once

#include "exercise/TavelkorShowExer.h"
#include "platform/SoundBackend.h"
#include "settings/TavelkorPanelForm.h"
#include "training/TavelkorData.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Test failures name the states.
inline void PrintTo(TrainingState state, std::ostream* out) {
    *out << StateName(state);
}

namespace kvrtest {

// Plays nothing and notes what it was asked to play. With `blocking` a
// synchronous sound takes its length on the manual clock, as a real one
// blocks the user-interface thread that long.
class TestSound final : public kvr::SoundBackend {
public:
    explicit TestSound(kvr::ManualClock& clock) : clock_(clock) {}

    bool Play(const void* image, std::size_t sizeBytes, unsigned flags, kvr::WavImage wav) override;
    void Stop() override { endMs_ = 0; }
    // An asynchronous sound still plays.
    bool Playing() const { return clock_.ElapsedMs() < endMs_; }

    struct Played {
        std::size_t sizeBytes = 0;
        bool synchronous = false;
    };
    std::vector<Played> plays;
    bool blocking = false;
    // Set, every sound raises, as a failing device's driver might.
    bool failing = false;

private:
    kvr::ManualClock& clock_;
    std::int64_t endMs_ = 0;
};

// What the scripted patient does when the answer is awaited.
enum class Reply { Right, Wrong, Nothing };

// An exercise window on a container holding the content text given and every
// picture and recording it names (each recording of its own size, so that
// the test can tell which was played), with the control bar's pictures, a
// data module with a real settings window, the manual clock, a message
// recorder and the test sound.
class ExerciseFixture : public ::testing::Test {
protected:
    ExerciseFixture();
    ~ExerciseFixture() override;

    // `recordingSeconds`: lengths (as the container measures them) of the
    // recordings named; the others last a fraction of a second.
    // `storedBytes`: pictures and recordings stored with the bytes given
    // instead of a good picture or recording (a damaged file).
    void Load(const std::string& utf8Content, const std::map<std::string, double>& recordingSeconds = {},
              const std::map<std::string, std::string>& storedBytes = {});
    TTavelkorPanelForm& Panel() { return *settingsWindow; }
    // Settings as the therapist sets them (any limit in seconds, below the
    // panel's range too).
    void SetResponseLimit(int seconds);
    void SetTempo(int tempo);

    // Shows the window as ShowExerForm does, but without a modal loop, so
    // that the test drives it.
    void Start();
    // Shows it modally, `whileShown` running inside the modal loop.
    TModalResult RunModal(const std::function<void()>& whileShown);
    void Tick(int ticks = 1);
    // Ticks until `done` holds; false when it did not within `maxTicks`.
    bool TickUntil(const std::function<bool()>& done, int maxTicks = 100000);
    bool TickUntilState(TrainingState state, int maxTicks = 100000);
    TrainingState State() const { return window->state; }
    // Closed, or closing its modal loop.
    bool Closed() const { return !window->Visible() || window->ModalResult() != mrNone; }

    void Key(std::string_view name, bool keypad = false);
    // Clicks where a person clicks: at window coordinates, onto whatever lies
    // on top there.
    void ClickAt(int x, int y);
    void ClickOn(const TControl& control); // at its centre
    void ClickPicture(int slot);           // 1-based

    // Replies to every task, once, until the window closes; the number of
    // replies.
    int RunTraining(const std::function<Reply(const SngQuest&)>& patient, int maxTicks = 1000000);
    static Reply AlwaysRight(const SngQuest&) { return Reply::Right; }
    // A shown picture other than the right one, as a patient's wrong answer;
    // 0 when the board shows no other.
    int WrongSlot() const;

    // The recordings played since the last call, by name (UTF-8), a
    // synchronous one with "sync " before it.
    std::vector<std::string> TakePlayed();

    // The slots (1-based) whose frame shows, with the frame's colour.
    std::map<int, TColor> ShownFrames() const;
    // The control bar's feedback word, "" while none shows.
    std::string FeedbackWord() const;
    // The log's messages (the text after " > ") in UTF-8, the lines inside a
    // message left out.
    static std::vector<std::string> LogMessages();

    TImage* Picture(int slot) const { return window->pictureSlots[static_cast<std::size_t>(slot - 1)]; }
    TShape* Frame(int slot) const { return window->frameSlots[static_cast<std::size_t>(slot - 1)]; }
    std::string MainText() const { return window->LMainInfo->Caption().ToUtf8(); }

    // The results the window's training handed to the host.
    std::vector<TRN_RESULTS> results;

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    kvrtest::ScopedManualClock clock;
    kvrtest::ScopedMessages messages;
    TestSound sound;
    std::unique_ptr<TTavelkorPanelForm> settingsWindow;
    std::unique_ptr<TTavelkorData> data;
    std::unique_ptr<TTavelkorShowExer> window;

private:
    std::map<std::size_t, std::string> recordingBySize_;
    std::size_t playedSeen_ = 0;
};

} // namespace kvrtest

#pragma once

#include "HostOptions.h"

#include "programs/PatientModeText.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

class HostSession;
class TForm;
class TTimer;
namespace kvr {
struct StateEntry;
}

// A scripted patient in front of the exercise window for one training. It
// follows the window's states (through the platform's state events) and
// answers with real input, as `input` says: a click on the picture, a tap on
// it (touch events of a touch screen), or its digit key (by the settings: a
// click when mouse answers are on, else the key); a click or tap on the
// window in the instruction. It can also write a screenshot and a control
// dump of every state entry.
class Autoplay {
public:
    // `mode` as --autoplay takes it (parsed already). Listens while it lives.
    Autoplay(HostSession& session, const PatientMode& mode, std::uint32_t seed,
             ScriptedInput input = ScriptedInput::BySettings);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Folders for NNNN-STATE.png and NNNN-STATE.json; empty: none. `numbered`
    // counts the state entries recorded in the run so far: the trainings of
    // one run share it, so that no training's files overwrite another's.
    void SetRecording(const std::filesystem::path& screenshots, const std::filesystem::path& dumps,
                      int& numbered);

    // Answers given so far (time-outs not counted).
    int Answers() const { return answers_; }

private:
    void Entered(const kvr::StateEntry& entry);
    void Record(const kvr::StateEntry& entry);
    // Acts `delayMs` of clock time from now (from a timer, not from inside
    // the window's own handler).
    void After(int delayMs, void (Autoplay::*action)());
    void Act();
    void ClickWindow();
    // A click at (x, y) of the window, or a tap with --input touch.
    void PointAt(int x, int y);
    void Answer();
    void AnswerSlot(int slot);
    void Monkey();
    std::vector<int> VisibleSlots() const;

    HostSession& session_;
    PatientMode mode_;
    ScriptedInput input_;
    std::mt19937 random_;
    TForm* window_ = nullptr;
    std::unique_ptr<TTimer> timer_;
    void (Autoplay::*pending_)() = nullptr;
    int state_ = -1;
    int correctSlot_ = 0; // as the last state entry told
    int answers_ = 0;
    int monkeyLeft_ = 0;
    int entries_ = 0;         // in this training
    int* numbered_ = nullptr; // set with the folders
    std::filesystem::path screenshots_;
    std::filesystem::path dumps_;
};

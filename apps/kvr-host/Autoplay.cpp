#include "Autoplay.h"

#include "HostSession.h"
#include "programs/PatientControls.h"

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StateEvents.h"
#include "platform/UiTesting.h"
#include "platform/core/Timer.h"

#include <array>
#include <string_view>

namespace {

constexpr int kShortestThinkMs = 400;
constexpr int kLongestThinkMs = 2500;
// About 30 ms between the monkey's events on average: 100,000 of them fit in
// the longest training (60 minutes), and every state meets some.
constexpr int kShortestMonkeyMs = 5;
constexpr int kLongestMonkeyMs = 60;

// The keys of the window's keyboard table, for the monkey: answers, the
// selection, replay, skip and tempo (pause apart, below). Esc is left out,
// so that the training runs until the monkey is done.
struct MonkeyKey {
    const char* name;
    bool keypad;
};
constexpr std::array<MonkeyKey, 18> kMonkeyKeys = {{
    {"0", false},
    {"1", false},
    {"2", false},
    {"3", false},
    {"4", false},
    {"5", false},
    {"6", false},
    {"7", false},
    {"8", false},
    {"9", false},
    {"Return", false},
    {"Space", false},
    {"Left", false},
    {"Right", false},
    {"Up", false},
    {"Down", false},
    {"+", true},
    {"*", true},
}};
// Pause toggles, so it is pressed seldom: else the window would spend half
// the storm paused.
constexpr double kMonkeyPauseShare = 0.01;
constexpr double kMonkeyClickShare = 0.3;

// The tempo dialog the "*" key opens is modal: a tempo is picked at random
// and the dialog closed from inside its loop.
void AnswerTempoDialog(TForm& window, std::mt19937& random) {
    kvr::uitest::Post([&window, &random] {
        auto* dialog = dynamic_cast<TForm*>(window.Components(window.ComponentCount() - 1));
        if (dialog == nullptr) {
            return;
        }
        ChooseTempo(*dialog, std::uniform_int_distribution<int>(0, kTempoCount - 1)(random));
        dialog->Close();
    });
}

} // namespace

Autoplay::Autoplay(HostSession& session, const PatientMode& mode, std::uint32_t seed, ScriptedInput input)
    : session_(session), mode_(mode), input_(input), random_(seed), window_(session.ExerciseWindow()),
      timer_(std::make_unique<TTimer>(nullptr)),
      monkeyLeft_(mode.kind == PatientMode::Kind::Monkey ? mode.count : 0) {
    timer_->SetEnabled(false);
    timer_->OnTimer = [this](TComponent*) {
        timer_->SetEnabled(false);
        if (pending_ != nullptr) {
            (this->*pending_)();
        }
    };
    kvr::SetStateListener([this](const kvr::StateEntry& entry) { Entered(entry); });
}

Autoplay::~Autoplay() {
    kvr::SetStateListener({});
}

void Autoplay::SetRecording(const std::filesystem::path& screenshots, const std::filesystem::path& dumps,
                            int& numbered) {
    numbered_ = &numbered;
    screenshots_ = screenshots;
    dumps_ = dumps;
    std::error_code error;
    for (const std::filesystem::path& folder : {screenshots, dumps}) {
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, error);
        }
    }
}

void Autoplay::Entered(const kvr::StateEntry& entry) {
    if (entry.form != window_) {
        return;
    }
    Record(entry);
    state_ = entry.state;
    correctSlot_ = entry.correctPosition;
    if (mode_.kind == PatientMode::Kind::Monkey) {
        if (entries_ == 1) {
            After(kShortestThinkMs, &Autoplay::Monkey);
        }
        return;
    }
    if (state_ == kInstructionState) {
        After(kShortestThinkMs * 2, &Autoplay::ClickWindow);
    } else if (state_ == kAnswerState && mode_.kind != PatientMode::Kind::TimeOut) {
        std::uniform_int_distribution<int> think(kShortestThinkMs, kLongestThinkMs);
        After(think(random_), &Autoplay::Answer);
    }
}

void Autoplay::Record(const kvr::StateEntry& entry) {
    ++entries_;
    if (screenshots_.empty() && dumps_.empty()) {
        return;
    }
    const int number = ++*numbered_;
    if (!screenshots_.empty()) {
        kvr::GrabToPng(*entry.form, screenshots_ / (kvr::StateEntryName(number, entry) + ".png"));
    }
    if (!dumps_.empty()) {
        kvr::WriteStateEntryDump(number, entry, dumps_);
    }
}

void Autoplay::After(int delayMs, void (Autoplay::*action)()) {
    pending_ = action;
    timer_->SetEnabled(false);
    timer_->SetInterval(delayMs);
    timer_->SetEnabled(true);
}

void Autoplay::ClickWindow() {
    if (state_ == kInstructionState) {
        PointAt(4, 4);
    }
}

void Autoplay::PointAt(int x, int y) {
    if (input_ == ScriptedInput::Touch) {
        kvr::uitest::TapAt(*window_, x, y);
    } else {
        kvr::uitest::ClickAt(*window_, x, y);
    }
}

void Autoplay::Answer() {
    if (state_ != kAnswerState) {
        return; // the task moved on meanwhile (a replay, the end of the training)
    }
    if (mode_.kind == PatientMode::Kind::Abort && answers_ >= mode_.count) {
        kvr::uitest::PressKey(*window_, "Esc");
        return;
    }
    const int correct = correctSlot_;
    bool right = mode_.kind == PatientMode::Kind::Correct;
    if (mode_.kind == PatientMode::Kind::Random || mode_.kind == PatientMode::Kind::Abort) {
        right = std::bernoulli_distribution(mode_.probability)(random_);
    }
    std::vector<int> choices;
    for (int slot : VisibleSlots()) {
        if ((slot == correct) == right) {
            choices.push_back(slot);
        }
    }
    if (choices.empty()) {
        choices = VisibleSlots();
    }
    if (!choices.empty()) {
        ++answers_;
        AnswerSlot(choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)]);
    }
}

void Autoplay::AnswerSlot(int slot) {
    const bool keys = input_ == ScriptedInput::Keys ||
                      (input_ == ScriptedInput::BySettings && !MouseAnswersOn(session_.Panel()));
    if (keys) {
        kvr::uitest::PressKey(*window_, std::to_string(slot));
        return;
    }
    const TControl* picture = AnswerPicture(*window_, slot);
    PointAt(picture->Left() + picture->Width() / 2, picture->Top() + picture->Height() / 2);
}

void Autoplay::Monkey() {
    if (state_ == kEndState) {
        kvr::uitest::PressKey(*window_, "Esc");
        return;
    }
    if (monkeyLeft_ <= 0) {
        kvr::uitest::PressKey(*window_, "Esc"); // done: end the training
        After(kShortestThinkMs, &Autoplay::Monkey);
        return;
    }
    --monkeyLeft_;
    if (std::bernoulli_distribution(kMonkeyPauseShare)(random_)) {
        kvr::uitest::PressKey(*window_, "Pause");
    } else if (std::bernoulli_distribution(kMonkeyClickShare)(random_)) {
        std::uniform_int_distribution<int> x(0, window_->ClientWidth() - 1);
        std::uniform_int_distribution<int> y(0, window_->ClientHeight() - 1);
        PointAt(x(random_), y(random_));
    } else {
        const MonkeyKey& key =
            kMonkeyKeys[std::uniform_int_distribution<std::size_t>(0, kMonkeyKeys.size() - 1)(random_)];
        if (std::string_view(key.name) == "*") {
            AnswerTempoDialog(*window_, random_);
        }
        kvr::uitest::PressKey(*window_, key.name, key.keypad);
    }
    After(std::uniform_int_distribution<int>(kShortestMonkeyMs, kLongestMonkeyMs)(random_),
          &Autoplay::Monkey);
}

std::vector<int> Autoplay::VisibleSlots() const {
    std::vector<int> shown;
    for (int slot = 1; slot <= kAnswerSlots; ++slot) {
        const TControl* picture = AnswerPicture(*window_, slot);
        if (picture != nullptr && picture->Visible()) {
            shown.push_back(slot);
        }
    }
    return shown;
}

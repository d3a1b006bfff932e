#include "controlbar/InfoPanel.h"

#include "platform/Forms.h"
#include "platform/core/Formatting.h"
#include "platform/core/SysUtils.h"
#include "taskmodel/TrnResults.h"

namespace {

constexpr int kWidth = 457;
constexpr int kHeight = 230;
constexpr int kFontHeight = 11;
constexpr int kCaptionHeight = 13;

void SetPanelFont(TFont* font, bool bold) {
    font->SetName("MS Sans Serif");
    font->SetHeight(kFontHeight);
    font->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
}

} // namespace

InfoPanel::InfoPanel(TWinControl* owner) : TPanel(owner) {
    SetParent(owner);
    SetParentFont(false);
    SetPanelFont(Font(), false);
    const int screenHeight = Screen->Height();
    SetBounds((Screen->Width() - kWidth) / 2,
              static_cast<int>(screenHeight - kHeight - static_cast<double>(screenHeight) * 0.13), kWidth,
              kHeight);

    AddCaption(this, 8, 8, 122, "Trening - podsumowanie", true);
    AddCaption(this, 32, 40, 23, "Zatrzymanie");
    pauseTime_ = AddValue(this, 128, 40);
    AddCaption(this, 32, 64, 60, "Czas treningu");
    workTime_ = AddValue(this, 128, 64);
    AddCaption(this, 232, 64, 60, "Czas do końca"_a);
    timeLeft_ = AddValue(this, 328, 64);

    TGroupBox* level = AddGroup(24, 88, 185, 57, "Poziom");
    AddCaption(level, 8, 16, 57, "początkowy"_a);
    levelStart_ = AddValue(level, 104, 16);
    AddCaption(level, 8, 36, 43, "aktualny");
    levelStop_ = AddValue(level, 104, 36);

    BuildAnswers(AddGroup(232, 88, 205, 105, "Odpowiedzi"));

    AddCaption(this, 30, 208, 222, "Liczba prezentacji dźwiękowych"_a);
    replays_ = AddValue(this, 260, 208);
}

void InfoPanel::BuildAnswers(TGroupBox* answers) {
    const std::array<AnsiString, 3> kinds = {"prawidłowe"_a, "błędne"_a, "opóźnione"_a};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int top = 16 + 16 * static_cast<int>(i);
        AddCaption(answers, 8, top, 0, kinds[i]);
        counts_[i] = AddValue(answers, 88, top);
        AddCaption(answers, 120, top, 0, "(");
        percents_[i] = AddValue(answers, 126, top);
        AddCaption(answers, 170, top, 0, "%)");
    }
    AddCaption(answers, 8, 80, 81, "Poprawek");
    corrections_ = AddValue(answers, 96, 80);
}

TLabel* InfoPanel::AddCaption(TWinControl* on, int left, int top, int width, const AnsiString& text,
                              bool bold) {
    auto* label = new TLabel(on);
    label->SetParent(on);
    label->SetParentFont(false);
    SetPanelFont(label->Font(), bold);
    label->SetBounds(left, top, width, kCaptionHeight);
    label->SetCaption(text);
    return label;
}

TLabel* InfoPanel::AddValue(TWinControl* on, int left, int top) {
    TLabel* label = AddCaption(on, left, top, 28, "Data", true);
    label->Font()->SetColor(clWindowText);
    return label;
}

TGroupBox* InfoPanel::AddGroup(int left, int top, int width, int height, const AnsiString& caption) {
    auto* group = new TGroupBox(this);
    group->SetParent(this);
    group->SetBounds(left, top, width, height);
    group->SetCaption(caption);
    return group;
}

void InfoPanel::Fill(const TRN_RESULTS& results, TDateTime trainingTimeLimit) {
    pauseTime_->SetCaption(DateToStr(results.timeStamp) + " " + TimeToStr(results.timeStamp));
    workTime_->SetCaption(TimeToStr(results.workTime));
    timeLeft_->SetCaption(TimeToStr(trainingTimeLimit - results.workTime));
    levelStart_->SetCaption(IntToStr(results.levelStart));
    levelStop_->SetCaption(IntToStr(results.levelStop));

    const std::array<std::int64_t, 3> counts = {results.correct, results.incorrect, results.timeExpired};
    std::int64_t base = counts[0] + counts[1] + counts[2];
    if (base == 0) {
        base = 1;
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts_[i]->SetCaption(IntToStr(counts[i]));
        // Whole percents, cut toward zero, in the number pattern of the other panels.
        percents_[i]->SetCaption(FormatFloat("#,##0.00", static_cast<double>(counts[i] * 100 / base)));
    }
    corrections_->SetCaption(IntToStr(results.corrections));
    replays_->SetCaption(IntToStr(results.replays));
    Show();
}

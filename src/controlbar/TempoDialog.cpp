#include "controlbar/TempoDialog.h"

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <array>
#include <memory>

namespace {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

template <typename T> T* Make(TForm& form, TWinControl* on, const char* name, Place place) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(on);
    control->SetBounds(place.left, place.top, place.width, place.height);
    return control;
}

} // namespace

int AskTempo(TComponent* owner, int currentTempo) {
    // Everything on the dialog is owned by the form and goes with it.
    const auto form = std::make_unique<TForm>(owner);
    form->SetName("TempoForm");
    form->SetBounds(0, 0, 200, 185);
    form->SetPosition(poScreenCenter);
    form->SetBorderStyle(bsDialog);
    form->SetCaption("Przyspieszenie");

    auto* prompt = Make<TLabel>(*form, form.get(), "LTempo", {8, 8, 177, 20});
    prompt->SetAutoSize(false);
    prompt->SetCaption("Określ tempo zadania:"_a);

    auto* group = Make<TGroupBox>(*form, form.get(), "GBTempo", {8, 28, form->Width() - 3 * 8, 85});
    group->SetCaption("Tempo");
    const std::array<AnsiString, 3> captions = {"wolne (domyślne)"_a, "normalne", "szybkie"};
    const std::array<const char*, 3> names = {"RBWolne", "RBNormalne", "RBSzybkie"};
    std::array<TRadioButton*, 3> choices{};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        choices[i] = Make<TRadioButton>(*form, group, names[i], {28, 18 + 20 * static_cast<int>(i), 130, 17});
        choices[i]->SetCaption(captions[i]);
    }

    auto* ok = Make<TButton>(*form, form.get(), "BOK", {100, 120, 82, 30});
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrCancel);

    // The arrows move from the choice checked (else the first) to the others.
    TRadioButton* current = choices[0];
    if (currentTempo >= 1 && currentTempo <= 3) {
        current = choices.at(static_cast<std::size_t>(currentTempo - 1));
        current->SetChecked(true);
    }
    form->OnShow = [current](TComponent*) { current->SetFocus(); };
    form->ShowModal();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i]->Checked()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

#include "settings/SettingsDescription.h"

#include "settings/TavelkorPanelForm.h"

#include <functional>
#include <map>
#include <set>

namespace {

enum class Kind {
    Check,    // a check box of its own
    Switched, // a check box that switches on the number of the edit beside it
    Value,    // an edit or a list
    Radio,    // a group of radio buttons
};

std::string Utf8(const AnsiString& text) {
    return text.ToUtf8();
}

// A control's name as the settings text has it, without the module code.
std::string Bare(const std::string& name) {
    const std::string prefix = TTavelkorPanelForm::modulePrefix;
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

std::string NameOf(const TControl* control) {
    return Bare(Utf8(control->Name()));
}

// The values of a settings text by control name, without the module code.
class Values {
public:
    void Set(const std::string& name, const std::string& value) { values_.emplace(name, value); }
    bool Has(const std::string& name) const { return values_.contains(name); }
    std::string Of(const std::string& name) const {
        const auto found = values_.find(name);
        return found != values_.end() ? found->second : std::string();
    }
    // The control's value is `value` (a value the text does not hold is none).
    bool Is(const TControl* control, const char* value) const {
        return control != nullptr && Has(NameOf(control)) && Of(NameOf(control)) == value;
    }

private:
    std::map<std::string, std::string> values_;
};

// Whether a line is in effect: the panel switches the line's controls off
// (greys them) where it is not, and a training does not use them. What the
// text does not say leaves a line in effect.
using InEffect = std::function<bool(const Values&)>;

// One line the therapist reads on the panel, and the controls behind it:
// Check and Value one, Switched the check box and its edit, Radio the group's
// buttons. A row whose first control the panel lacks is left out, and so is
// one not in effect.
struct Row {
    Kind kind;
    std::vector<const TControl*> controls;
    std::string label;
    InEffect inEffect = nullptr;
};

Row When(Row row, InEffect inEffect) {
    row.inEffect = std::move(inEffect);
    return row;
}

Row Check(const TControl* box) {
    return {Kind::Check, {box}, box != nullptr ? Utf8(box->Caption()) : ""};
}

Row Switched(const TControl* box, const TControl* edit) {
    return {Kind::Switched, {box, edit}, box != nullptr ? Utf8(box->Caption()) : ""};
}

Row Value(const TControl* control, std::string label) {
    return {Kind::Value, {control}, std::move(label)};
}

Row Labelled(const TControl* control, const TControl* label) {
    return Value(control, label != nullptr ? Utf8(label->Caption()) : "");
}

// The rows frame by frame, in the order the therapist reads the frames: the
// top row of them from left to right, then the bottom row.
// The panel's rules of which lines it switches off, as its handlers of the
// level, sets, true/false and repeat check boxes apply them.
std::vector<Row> Rows(const TTavelkorPanelForm& w) {
    const std::string percent = " [%]"; // the sign beside the threshold edits
    const auto sets = [&w](const Values& v) { return !v.Is(w.CkZestawy, "0"); };
    const auto trueFalse = [&w](const Values& v) { return !v.Is(w.CkPrawdaFalsz, "0"); };
    const auto pictureCount = [&w](const Values& v) {
        const bool wholeBoards = v.Is(w.RBZdania, "1") || v.Is(w.RBStruktury, "1");
        return !v.Is(w.CkPrawdaFalsz, "1") && !(v.Is(w.CkZestawy, "1") && wholeBoards) &&
               !(v.Is(w.CkZestawy, "0") && v.Is(w.CkPoziom, "0"));
    };
    // This module keeps the corrections switched off for good.
    const bool corrections = w.ELiczbaPoprawek != nullptr && w.ELiczbaPoprawek->Enabled();
    return {
        Switched(w.CkPoziom, w.EPoziom),
        Switched(w.CkCzasTreningu, w.ECzasTreningu),
        Switched(w.CkCzasReakcji, w.ECzasReakcji),
        When(Switched(w.CkLiczbaPoprawek, w.ELiczbaPoprawek),
             [corrections](const Values&) { return corrections; }),
        Switched(w.CkLiczbaPowtPrez, w.ELiczbaPowtPrez),
        Labelled(w.EMinLiczbaZadan, w.LMinLiczbaZadan),
        Labelled(w.CBInfoPanel, w.LInformacja),
        Labelled(w.CBSzybkosc, w.LSzybkosc),
        When(Labelled(w.ENoElements, w.LElementy), pictureCount),
        Check(w.CkZestawy),
        When({Kind::Radio,
              {w.RBSlowaKontekst, w.RBSlowaWymieszane, w.RBSlowa, w.RBDefinicje, w.RBZdania, w.RBStruktury},
              "Zestaw"},
             sets),
        When(Labelled(w.CBKategoria, w.LKategoria),
             [&w, sets](const Values& v) { return sets(v) && !v.Is(w.RBStruktury, "1"); }),
        // The structure list takes the category list's place under its label.
        When(Value(w.CBStruktura, "Struktura"),
             [&w, sets](const Values& v) { return sets(v) && !v.Is(w.RBStruktury, "0"); }),
        When(Check(w.CkAutoZestawy), sets),
        Check(w.CkPrawdaFalsz),
        When(Value(w.EPoziomTF, Utf8(w.LPoziomTF->Caption()) + " (" + Utf8(w.CkPrawdaFalsz->Caption()) + ")"),
             trueFalse),
        Check(w.CkInformacjaWzrokowa),
        Check(w.CkInformacjaSluchowa),
        Check(w.CkInformacjaZmianyPoziomu),
        When({Kind::Radio, {w.RBDetekcja, w.RBAnaliza}, "Rodzaj"},
             [&w](const Values& v) { return !v.Is(w.CkPrawdaFalsz, "1"); }),
        Check(w.CkPodpis),
        Check(w.CkTextPrezentacji),
        Check(w.CkPonownaPrez),
        When(Labelled(w.EOpoznienie, w.LOpoznienie),
             [&w](const Values& v) { return !v.Is(w.CkPonownaPrez, "0"); }),
        Value(w.EPoziomWyzszy, Utf8(w.LPoziomWyzszy->Caption()) + percent),
        Value(w.EPoziomNizszy, Utf8(w.LPoziomNizszy->Caption()) + percent),
        Value(w.EPoziomAktualny, Utf8(w.LPoziomAktualny->Caption()) + percent),
        Check(w.CkKlawiatura),
        Check(w.CkPanel),
        Check(w.CkMysz),
        Check(w.CkEkran),
    };
}

// The title of the frame a control sits in: the underlined label at the top
// of the page that holds it on the panel.
std::string FrameOf(const TTavelkorPanelForm& window, const TControl* control) {
    const TWinControl* page = control->Parent();
    while (page != nullptr && page->Parent() != window.Panel_Tavelkor) {
        page = page->Parent();
    }
    for (int i = 0; page != nullptr && i < page->ControlCount(); ++i) {
        const auto* title = dynamic_cast<const TLabel*>(page->Controls(i));
        if (title != nullptr && (title->Font()->Style() & fsUnderline) != 0) {
            return Utf8(title->Caption());
        }
    }
    return "";
}

// The lists' items as the panel holds them, without their Polish letters,
// spelled as Polish writes them.
std::string Spelled(const std::string& value) {
    static const std::map<std::string, std::string> kSpelled = {
        {"dlugopis", "długopis"}, {"pilka", "piłka"}, {"ksiazka", "książka"}};
    const auto found = kSpelled.find(value);
    return found != kSpelled.end() ? found->second : value;
}

class Describer {
public:
    Describer(const TTavelkorPanelForm& window, const NamedSettings& settings) : window_(window) {
        for (const auto& [name, value] : settings) {
            values_.Set(Bare(name), value);
        }
    }

    void Describe(const Row& row) {
        for (const TControl* control : row.controls) {
            described_.insert(NameOf(control));
        }
        if (row.inEffect && !row.inEffect(values_)) {
            return;
        }
        const std::string name = NameOf(row.controls.front());
        switch (row.kind) {
        case Kind::Check:
            if (Has(name)) {
                Add(row, ValueOf(name) == "1" ? "tak" : "nie");
            }
            break;
        case Kind::Switched:
            if (Has(name)) {
                Add(row, ValueOf(name) == "1" ? ValueOf(NameOf(row.controls[1])) : "wyłączone");
            } else if (Has(NameOf(row.controls[1]))) {
                Add(row, ValueOf(NameOf(row.controls[1])));
            }
            break;
        case Kind::Value:
            if (Has(name)) {
                Add(row, Spelled(ValueOf(name)));
            }
            break;
        case Kind::Radio:
            for (const TControl* button : row.controls) {
                if (ValueOf(NameOf(button)) == "1") {
                    Add(row, Utf8(button->Caption()));
                    break;
                }
            }
            break;
        }
    }

    // What no row told: under "Inne" as it stands, but for the arrows of the
    // panel's edits.
    void DescribeTheRest(const NamedSettings& settings) {
        for (const auto& [name, value] : settings) {
            const AnsiString control = AnsiString::FromUtf8(TTavelkorPanelForm::modulePrefix + Bare(name));
            if (!described_.contains(Bare(name)) &&
                dynamic_cast<const TUpDown*>(window_.FindComponent(control)) == nullptr) {
                words_.push_back({"Inne", Bare(name), value});
            }
        }
    }

    std::vector<SettingWords> Words() { return std::move(words_); }

private:
    bool Has(const std::string& name) const { return values_.Has(name); }
    std::string ValueOf(const std::string& name) const { return values_.Of(name); }
    void Add(const Row& row, std::string value) {
        words_.push_back({FrameOf(window_, row.controls.front()), row.label, std::move(value)});
    }

    const TTavelkorPanelForm& window_;
    Values values_;
    std::set<std::string> described_;
    std::vector<SettingWords> words_;
};

} // namespace

SettingsDescription DescribePanelSettings(const TTavelkorPanelForm& window, const NamedSettings& settings) {
    Describer describer(window, settings);
    for (const Row& row : Rows(window)) {
        if (row.controls.front() != nullptr) {
            describer.Describe(row);
        }
    }
    describer.DescribeTheRest(settings);
    SettingsDescription description;
    description.words = describer.Words();
    // The level adaptation writes the levels it reaches into these edits;
    // their arrows follow them.
    for (const TControl* level : std::initializer_list<const TControl*>{
             window.EPoziom, window.UDPoziom, window.EPoziomTF, window.UDPoziomTF}) {
        description.levelControls.push_back(NameOf(level));
    }
    return description;
}

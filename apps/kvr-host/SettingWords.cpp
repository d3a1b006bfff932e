#include "SettingWords.h"

#include <algorithm>
#include <map>

namespace {

enum class Kind {
    Check,     // a check box of its own
    Switched,  // a check box that switches on the number of the edit named in `partner`
    Value,     // an edit or a list
    Radio,     // one button of the radio group `label`, with `caption`
    Partnered, // the edit of a Switched row (its check box named in `caption`), shown with it
};

struct Known {
    const char* name;
    const char* group;
    Kind kind;
    const char* label;
    const char* caption = ""; // Radio: the button's; Switched: its edit's name; Partnered: its check box's
};

// The panel's frames in the order the therapist sees them, with the
// captions it shows. A row's number is listed with its check box, or alone
// when a settings text has no check box for it.
constexpr Known kKnown[] = {
    {"CkPoziom", "Ustawienia podstawowe", Kind::Switched, "Poziom trudności", "EPoziom"},
    {"CkCzasTreningu", "Ustawienia podstawowe", Kind::Switched, "Czas treningu [min]", "ECzasTreningu"},
    {"CkCzasReakcji", "Ustawienia podstawowe", Kind::Switched, "Czas reakcji [s]", "ECzasReakcji"},
    {"CkLiczbaPoprawek", "Ustawienia podstawowe", Kind::Switched, "Liczba poprawień", "ELiczbaPoprawek"},
    {"CkLiczbaPowtPrez", "Ustawienia podstawowe", Kind::Switched, "Dod. prez. słuch.", "ELiczbaPowtPrez"},
    {"EPoziom", "Ustawienia podstawowe", Kind::Partnered, "Poziom trudności", "CkPoziom"},
    {"ECzasTreningu", "Ustawienia podstawowe", Kind::Partnered, "Czas treningu [min]", "CkCzasTreningu"},
    {"ECzasReakcji", "Ustawienia podstawowe", Kind::Partnered, "Czas reakcji [s]", "CkCzasReakcji"},
    {"ELiczbaPoprawek", "Ustawienia podstawowe", Kind::Partnered, "Liczba poprawień", "CkLiczbaPoprawek"},
    {"ELiczbaPowtPrez", "Ustawienia podstawowe", Kind::Partnered, "Dod. prez. słuch.", "CkLiczbaPowtPrez"},
    {"EMinLiczbaZadan", "Ustawienia podstawowe", Kind::Value, "Min. liczba zadań"},
    {"CBInfoPanel", "Ustawienia podstawowe", Kind::Value, "Informacja"},
    {"CBSzybkosc", "Ustawienia podstawowe", Kind::Value, "Tempo zadania"},
    {"ENoElements", "Opcje", Kind::Value, "Liczba elementów"},
    {"CkZestawy", "Opcje", Kind::Check, "Zestawy"},
    {"RBSlowaKontekst", "Opcje", Kind::Radio, "Zestaw", "Słowa w kontekście"},
    {"RBSlowaWymieszane", "Opcje", Kind::Radio, "Zestaw", "Słowa"},
    {"RBSlowa", "Opcje", Kind::Radio, "Zestaw", "Słowa z kategorii"},
    {"RBDefinicje", "Opcje", Kind::Radio, "Zestaw", "Definicje"},
    {"RBZdania", "Opcje", Kind::Radio, "Zestaw", "Zdania"},
    {"RBStruktury", "Opcje", Kind::Radio, "Zestaw", "Struktury log. - gram."},
    {"CBKategoria", "Opcje", Kind::Value, "Kategoria tematyczna"},
    {"CBStruktura", "Opcje", Kind::Value, "Struktura"},
    {"CkAutoZestawy", "Opcje", Kind::Check, "Auto. zmiana kategorii"},
    {"CkPrawdaFalsz", "Opcje", Kind::Check, "Prawda-Fałsz"},
    {"EPoziomTF", "Opcje", Kind::Value, "Poziom trudności (Prawda-Fałsz)"},
    {"CkInformacjaWzrokowa", "Inf. zwrotna o wykonaniu", Kind::Check, "wzrokowa"},
    {"CkInformacjaSluchowa", "Inf. zwrotna o wykonaniu", Kind::Check, "słuchowa"},
    {"CkInformacjaZmianyPoziomu", "Inf. zwrotna o wykonaniu", Kind::Check, "zmiana poziomu"},
    {"RBDetekcja", "Informacja o błędzie", Kind::Radio, "Rodzaj", "detekcja"},
    {"RBAnaliza", "Informacja o błędzie", Kind::Radio, "Rodzaj", "analiza"},
    {"CkPodpis", "Pomoce", Kind::Check, "Podpisy obrazków"},
    {"CkTextPrezentacji", "Pomoce", Kind::Check, "Tekst prez. słuchowej"},
    {"CkPonownaPrez", "Pomoce", Kind::Check, "Ponowna prezentacja"},
    {"EOpoznienie", "Pomoce", Kind::Value, "Czas opóźnienia [s]"},
    {"EPoziomWyzszy", "Progi poziomu trudności", Kind::Value, "wyższy [%]"},
    {"EPoziomNizszy", "Progi poziomu trudności", Kind::Value, "niższy [%]"},
    {"EPoziomAktualny", "Progi poziomu trudności", Kind::Value, "aktualny [%]"},
    {"CkKlawiatura", "Urządzenia peryferyjne", Kind::Check, "klawiatura"},
    {"CkPanel", "Urządzenia peryferyjne", Kind::Check, "panel"},
    {"CkMysz", "Urządzenia peryferyjne", Kind::Check, "mysz"},
    {"CkEkran", "Urządzenia peryferyjne", Kind::Check, "ekran dotykowy"},
};

std::string YesNo(const std::string& value) {
    return value == "1" ? "tak" : "nie";
}

} // namespace

std::vector<SettingInWords> SettingsInWords(const SettingPairs& settings) {
    const std::map<std::string, std::string> saved(settings.begin(), settings.end());
    const auto value = [&saved](const std::string& name) {
        const auto found = saved.find(name);
        return found != saved.end() ? found->second : std::string();
    };
    std::vector<SettingInWords> words;
    for (const Known& known : kKnown) {
        if (!saved.contains(known.name)) {
            continue;
        }
        switch (known.kind) {
        case Kind::Check:
            words.push_back({known.group, known.label, YesNo(value(known.name))});
            break;
        case Kind::Switched:
            words.push_back(
                {known.group, known.label, value(known.name) == "1" ? value(known.caption) : "wyłączone"});
            break;
        case Kind::Value:
            words.push_back({known.group, known.label, value(known.name)});
            break;
        case Kind::Radio:
            if (value(known.name) == "1") {
                words.push_back({known.group, known.label, known.caption});
            }
            break;
        case Kind::Partnered:
            if (!saved.contains(known.caption)) {
                words.push_back({known.group, known.label, value(known.name)});
            }
            break;
        }
    }
    for (const auto& [name, text] : settings) {
        const bool known = std::ranges::any_of(kKnown, [&name](const Known& k) { return name == k.name; });
        if (!known && !name.starts_with("UD")) {
            words.push_back({"Inne", name, text});
        }
    }
    return words;
}

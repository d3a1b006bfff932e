#include "HostOptions.h"

#include "PatientName.h"

#include "programs/CommandLine.h"
#include "programs/PatientModeText.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseScreen(const std::string& text, HostOptions& options) {
    const std::size_t x = text.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) ||
        !ParseNumber(text.substr(x + 1), height) || width < 320 || height < 240) {
        return false;
    }
    options.screen = std::make_pair(width, height);
    return true;
}

bool ParseSpeed(const std::string& text, HostOptions& options) {
    double speed = 0.0;
    if (text == "max") {
        options.speed = 0.0;
        return true;
    }
    if (!ParseNumber(text, speed) || !std::isfinite(speed) || speed <= 0.0) {
        return false;
    }
    options.speed = speed;
    return true;
}

bool ParseSetting(const std::string& text, HostOptions& options) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    options.settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    return true;
}

// One option with its value; false when the value does not fit it.
bool ParseOption(const std::string& option, const std::string& value, HostOptions& options) {
    if (option == "--module") {
        options.module = value;
        return !value.empty();
    }
    if (option == "--patient") {
        options.patient = value;
        return !value.empty();
    }
    if (option == "--screen") {
        return ParseScreen(value, options);
    }
    if (option == "--speed") {
        return ParseSpeed(value, options);
    }
    if (option == "--autoplay") {
        options.autoplay = value;
        return ParsePatientMode(value, true).has_value();
    }
    if (option == "--input") {
        options.inputGiven = true;
        const std::pair<const char*, ScriptedInput> inputs[] = {
            {"mouse", ScriptedInput::Mouse}, {"touch", ScriptedInput::Touch}, {"keys", ScriptedInput::Keys}};
        for (const auto& [name, input] : inputs) {
            if (value == name) {
                options.input = input;
                return true;
            }
        }
        return false;
    }
    if (option == "--trainings") {
        return ParseNumber(value, options.trainings) && options.trainings >= 1;
    }
    if (option == "--seed") {
        std::uint32_t seed = 0;
        const bool parsed = ParseNumber(value, seed);
        options.seed = seed;
        return parsed;
    }
    if (option == "--set") {
        return ParseSetting(value, options);
    }
    std::filesystem::path* folder = option == "--results-json"  ? &options.resultsJson
                                    : option == "--screenshots" ? &options.screenshots
                                                                : &options.dumpControls;
    *folder = value;
    return !value.empty();
}

bool TakesValue(const std::string& option) {
    for (const char* known :
         {"--module", "--patient", "--screen", "--speed", "--autoplay", "--input", "--trainings", "--seed",
          "--set", "--results-json", "--screenshots", "--dump-controls"}) {
        if (option == known) {
            return true;
        }
    }
    return false;
}

// --export and --export-answers: a patient's name and a file.
std::optional<HostOptions> ParseExport(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 3 || args[1].empty() || args[2].empty()) {
        error = args[0] + " wymaga imienia pacjenta i pliku CSV";
        return std::nullopt;
    }
    HostOptions options;
    (args[0] == "--export" ? options.exportHistory : options.exportAnswers) =
        std::make_pair(args[1], std::filesystem::path(args[2]));
    return options;
}

bool ParseDayOption(const std::string& option, const std::string& value, DateRange& range,
                    std::string& error) {
    const std::optional<std::string> day = ParseDay(value);
    if (!day) {
        error = "zła wartość " + option + ": „" + value + "” (dzień zapisuje się RRRR-MM-DD)";
        return false;
    }
    (option == "--from" ? range.from : range.to) = *day;
    return true;
}

std::optional<HostOptions> ParseReport(const std::vector<std::string>& args, std::string& error) {
    if (args.size() < 3 || args[1].empty() || args[2].empty() || args[1].starts_with("--") ||
        args[2].starts_with("--")) {
        error = "--report wymaga imienia pacjenta i pliku PDF";
        return std::nullopt;
    }
    ReportRequest report{args[1], args[2], {}};
    HostOptions options;
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if ((args[i] != "--from" && args[i] != "--to" && args[i] != "--module") || i + 1 == args.size()) {
            error = "po pliku --report przyjmuje tylko --from RRRR-MM-DD, --to RRRR-MM-DD i --module ŚCIEŻKA";
            return std::nullopt;
        }
        if (args[i] == "--module") {
            options.module = args[i + 1];
        } else if (!ParseDayOption(args[i], args[i + 1], report.range, error)) {
            return std::nullopt;
        }
    }
    if (!report.range.from.empty() && !report.range.to.empty() && report.range.from > report.range.to) {
        error = "dzień --from " + report.range.from + " jest po dniu --to " + report.range.to;
        return std::nullopt;
    }
    options.report = std::move(report);
    return options;
}

} // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty() && (args[0] == "--export" || args[0] == "--export-answers")) {
        return ParseExport(args, error);
    }
    if (!args.empty() && args[0] == "--report") {
        return ParseReport(args, error);
    }
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (!TakesValue(arg)) {
            error = "nieznany argument „" + arg + "”";
            return std::nullopt;
        } else if (i + 1 == args.size()) {
            error = arg + " wymaga wartości";
            return std::nullopt;
        } else if (!ParseOption(arg, args[++i], options)) {
            error = "zła wartość " + arg + ": „" + args[i] + "”";
            return std::nullopt;
        }
    }
    if (options.headless && !options.autoplay && !options.help) {
        error = "--headless wymaga --autoplay: nie byłoby komu odpowiadać";
        return std::nullopt;
    }
    if (options.inputGiven && !options.autoplay) {
        error = "--input mówi, czym odpowiada skryptowany pacjent, i działa tylko z --autoplay";
        return std::nullopt;
    }
    // They record the states of the scripted patient's trainings; the window
    // would leave them unused.
    for (const auto& [option, folder] : {std::pair{"--screenshots", &options.screenshots},
                                         std::pair{"--dump-controls", &options.dumpControls}}) {
        if (!folder->empty() && !options.autoplay && !options.help) {
            error = std::string(option) +
                    " zapisuje stany treningów skryptowanego pacjenta i działa tylko z --autoplay";
            return std::nullopt;
        }
    }
    if (const std::optional<std::string> refused =
            options.patient ? RefusedName(*options.patient) : std::nullopt) {
        error = "--patient: " + *refused;
        return std::nullopt;
    }
    return options;
}

const char* HostHelpText() {
    return R"(kvr-host: program terapeuty: pacjenci, ich ustawienia i treningi modułu Tavelkor.

  kvr-host [--module ŚCIEŻKA] [--patient PACJENT] [--headless] [--screen SxW]
           [--speed N|max] [--autoplay TRYB] [--input mouse|touch|keys]
           [--trainings N] [--seed N]
           [--set NAZWA=WARTOŚĆ]... [--results-json PLIK] [--screenshots FOLDER]
           [--dump-controls FOLDER]
      Wczytuje moduł ćwiczeń, pokazuje panel jego ustawień dla wybranego
      pacjenta i prowadzi treningi w oknie na cały ekran. Ustawienia i wyniki
      treningów każdego pacjenta są w pliku Dravo/Kelvorium/kvr-host.sqlite
      w folderze danych ($APPDATA, inaczej $XDG_DATA_HOME, inaczej
      ~/.local/share); dziennik modułu jest w Dravo/Kelvorium. Oba, tak jak
      eksporty i raporty, może czytać tylko ich właściciel.

      --module ŚCIEŻKA   moduł (domyślnie kvr_Tavelkor.so obok kvr-host,
                         inaczej zainstalowany)
      --patient PACJENT  pacjent, którego ustawienia i historia są używane;
                         nowy zostaje dodany; bez tej opcji okno pyta o
                         pacjenta, a przebieg bez ekranu używa „demo”; imię
                         ze znakiem sterującym albo znakiem kierunku tekstu
                         jest odrzucane
      --headless         bez ekranu i bez dźwięku; wymaga --autoplay
      --screen SxW       rozmiar okna ćwiczeń w pikselach, np. 1024x768
                         (domyślnie cały ekran; bez ekranu 1024x768)
      --speed N|max      zegar N razy szybszy albo tak szybki, jak się da
                         (max, domyślnie z --headless)
      --autoplay TRYB    prowadzi --trainings N treningów (domyślnie 1) jeden
                         po drugim bez czekania i kończy pracę; skryptowany
                         pacjent odpowiada prawdziwymi kliknięciami myszy i
                         klawiszami: correct (dobrze), wrong (źle), timeout
                         (po czasie), random:P (dobrze z prawdopodobieństwem
                         P), abort:N (Esc po N-tej odpowiedzi), monkey:N (N
                         losowych klawiszy i kliknięć w losowych chwilach);
                         odpowiedzi po czasie wymagają włączonego czasu
                         reakcji (--set CkCzasReakcji=1)
      --input mouse|touch|keys
                         czym odpowiada skryptowany pacjent: kliknięciem myszy
                         w obrazek (mouse), dotknięciem ekranu dotykowego
                         (touch: prawdziwe zdarzenia dotyku z urządzenia
                         dotykowego, przyłożenie i podniesienie palca na
                         obrazku; działają tylko z zaznaczonym CkEkran,
                         „ekran dotykowy”) albo klawiszem cyfry obrazka
                         (keys); bez tej opcji klika, gdy zaznaczone jest
                         CkMysz („mysz”), inaczej używa klawiszy
      --seed N           ziarno losowania skryptowanego pacjenta i modułu, żeby
                         przebiegi się powtarzały (na szybkim zegarze)
      --set NAZWA=WARTOŚĆ
                         ustawia kontrolkę panelu ustawień tak, jak zrobiłby to
                         terapeuta (jak kvr-content simulate), po odtworzeniu
                         zapisanych ustawień pacjenta
      --results-json PLIK
                         jeden obiekt JSON w wierszu na trening: każde pole
                         rekordu wyników i modalResult (to, co zwróciła funkcja
                         ShowExerForm modułu)
      --screenshots FOLDER
                         obraz PNG okna ćwiczeń przy wejściu w każdy stan
                         (NNNN-STAN.png) i okna głównego; wymaga --autoplay
      --dump-controls FOLDER
                         kontrolki okna ćwiczeń jako JSON przy wejściu w każdy
                         stan (NNNN-STAN.json); wymaga --autoplay
  kvr-host --export PACJENT PLIK.csv
      Zapisuje historię treningów pacjenta jako CSV.
  kvr-host --export-answers PACJENT PLIK.csv
      Zapisuje każdą odpowiedź pacjenta jako CSV, jeden wiersz na odpowiedź,
      z kolumnami patient,trainingStart,taskType,category,level,item,pictures,
      correctSlot,chosenSlot,outcome,responseMs,replays,device (outcome:
      right – dobrze, wrong – źle, timeout – po czasie, skipped – pominięte,
      aborted – przerwane; pictures: nazwy obrazków planszy w kolejności pól,
      rozdzielone „|”; responseMs puste, gdy czas nie był mierzony; device:
      mouse – mysz, touch – dotyk, keyboard – klawiatura, bar – pasek, puste,
      gdy nic nie wybrano).
  kvr-host --report PACJENT PLIK.pdf [--from RRRR-MM-DD] [--to RRRR-MM-DD]
           [--module ŚCIEŻKA]
      Zapisuje raport pacjenta (A4) za okres, razem z obu podanymi dniami
      (bez nich: ze wszystkich treningów): treningi i czas pracy, tabela
      treningów, wykresy, dobre odpowiedzi według rodzaju zadań i kategorii,
      najczęściej mylone pozycje z obrazkami, ustawienia z końca okresu
      słowami panelu modułu (moduł jest wczytywany, ale nie inicjowany; bez
      niego albo gdy nie umie ich opisać, ustawienia mają nazwy z tekstu
      ustawień).
  kvr-host --help
      Ten tekst.

Kod wyjścia: 0 każdy trening się odbył; 1 moduł nie mógł się zainicjować (brak
pliku zasobów); 2 złe opcje albo ustawienie, którego panel nie przyjmuje; 3
modułu nie da się wczytać albo brak mu funkcji; 4 --export, --export-answers
albo --report bez bazy danych, której da się użyć, bez tego pacjenta albo z
plikiem, którego nie da się zapisać (nic nie zostaje wtedy zapisane); 5 żaden
trening się nie zaczął, bo ani baza danych, ani plik (unsaved-results.jsonl
obok bazy danych, inaczej w $XDG_STATE_HOME, inaczej w ~/.local/state) nie
może przechować jego wyników albo na dysku nie ma na nie miejsca.
)";
}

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
    if (option == "--patient" || option == "--probe") {
        options.probe = options.probe || option == "--probe";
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
         {"--module", "--patient", "--probe", "--screen", "--speed", "--autoplay", "--input", "--trainings",
          "--seed", "--set", "--results-json", "--screenshots", "--dump-controls"}) {
        if (option == known) {
            return true;
        }
    }
    return false;
}

// --export, --export-answers, --export-probes and --item-sets: a patient's
// name and a file.
std::optional<HostOptions> ParseExport(const std::vector<std::string>& args, std::string& error) {
    // The roles read from a file are checked against the module's content.
    if (args.size() == 5 && args[0] == "--item-sets" && args[3] == "--module" && !args[4].empty()) {
        std::optional<HostOptions> options = ParseExport({args.begin(), args.begin() + 3}, error);
        if (options) {
            options->module = args[4];
        }
        return options;
    }
    if (args.size() != 3 || args[1].empty() || args[2].empty()) {
        error = args[0] + " wymaga imienia pacjenta i pliku CSV" +
                (args[0] == "--item-sets" ? " (albo - dla wypisania zestawów)" : "");
        return std::nullopt;
    }
    HostOptions options;
    (args[0] == "--export"           ? options.exportHistory
     : args[0] == "--export-answers" ? options.exportAnswers
     : args[0] == "--export-probes"  ? options.exportProbes
                                     : options.itemSets) =
        std::make_pair(args[1], std::filesystem::path(args[2]));
    return options;
}

// --end-therapy, --dose-target and --add-test: a patient's name and the values.
std::optional<HostOptions> ParsePatientValue(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    const std::string& command = args[0];
    const std::size_t count = command == "--add-test" ? 6 : 3;
    if (args.size() != count || args[1].empty()) {
        error = command + (command == "--end-therapy"   ? " wymaga imienia pacjenta i dnia RRRR-MM-DD"
                           : command == "--dose-target" ? " wymaga imienia pacjenta i liczby minut na tydzień"
                                                        : " wymaga imienia pacjenta, nazwy testu, dnia "
                                                          "RRRR-MM-DD, wyniku i wyniku najwyższego");
        return std::nullopt;
    }
    if (command == "--end-therapy") {
        if (!ParseDay(args[2])) {
            error = "--end-therapy: " + args[2] + " nie jest dniem w postaci RRRR-MM-DD";
            return std::nullopt;
        }
        options.endTherapy = std::make_pair(args[1], args[2]);
        return options;
    }
    if (command == "--dose-target") {
        int minutes = 0;
        if (!ParseNumber(args[2], minutes) || minutes < 1) {
            error = "--dose-target: " + args[2] + " nie jest liczbą minut (co najmniej 1)";
            return std::nullopt;
        }
        options.doseTarget = std::make_pair(args[1], minutes);
        return options;
    }
    TestResultRequest test{args[1], args[2], args[3], 0.0, 0.0};
    if (test.name.empty() || !ParseDay(test.date) || !ParseNumber(args[4], test.score) ||
        !ParseNumber(args[5], test.maxScore) || !std::isfinite(test.score) || !std::isfinite(test.maxScore) ||
        test.maxScore <= 0.0 || test.score < 0.0 || test.score > test.maxScore) {
        error = "--add-test: potrzebna nazwa testu, dzień RRRR-MM-DD, wynik od 0 do wyniku najwyższego i "
                "wynik najwyższy większy od 0";
        return std::nullopt;
    }
    options.addTest = std::move(test);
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

std::optional<HostOptions> ParseCommand(const std::vector<std::string>& args, std::string& error);

} // namespace

// --database belongs to every command, so it is taken out first, wherever it
// stands; the rest is the command.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
    std::vector<std::string> command;
    std::optional<DatabaseUrl> database;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--database") {
            command.push_back(args[i]);
            continue;
        }
        if (database || i + 1 == args.size()) {
            error = database ? "--database podano więcej niż raz" : "--database wymaga adresu bazy danych";
            return std::nullopt;
        }
        std::string refused;
        database = DatabaseUrl::Parse(args[++i], refused);
        if (!database) {
            // The message goes on after it ("; zobacz kvr-host --help").
            if (refused.ends_with('.')) {
                refused.pop_back();
            }
            error = "--database: " + refused;
            return std::nullopt;
        }
    }
    std::optional<HostOptions> options = ParseCommand(command, error);
    if (options) {
        options->database = std::move(database);
    }
    return options;
}

namespace {

std::optional<HostOptions> ParseCommand(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty() && (args[0] == "--export" || args[0] == "--export-answers" ||
                          args[0] == "--export-probes" || args[0] == "--item-sets")) {
        return ParseExport(args, error);
    }
    if (!args.empty() &&
        (args[0] == "--end-therapy" || args[0] == "--dose-target" || args[0] == "--add-test")) {
        return ParsePatientValue(args, error);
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
    // A probe runs without a display, as --headless does.
    if (options.probe && !options.autoplay && !options.help) {
        error = "--probe działa bez ekranu i potrzebuje --autoplay: nikt inny nie odpowie";
        return std::nullopt;
    }
    if (options.probe && options.trainings != 1) {
        error = "--probe przeprowadza jedną sesję próbną; --trainings do niej nie pasuje";
        return std::nullopt;
    }
    options.headless = options.headless || options.probe;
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

} // namespace

const char* HostHelpText() {
    return R"(kvr-host: program terapeuty: pacjenci, ich ustawienia i treningi modułu Tavelkor.

  kvr-host [--module ŚCIEŻKA] [--patient PACJENT] [--headless] [--screen SxW]
           [--speed N|max] [--autoplay TRYB] [--input mouse|touch|keys]
           [--trainings N] [--seed N]
           [--set NAZWA=WARTOŚĆ]... [--results-json PLIK] [--screenshots FOLDER]
           [--dump-controls FOLDER] [--probe PACJENT]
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
      --probe PACJENT    zamiast treningów następna sesja próbna pacjenta,
                         bez ekranu jak z --headless (wymaga --autoplay):
                         każde zadanie ćwiczone i kontrolne raz, w kolejności
                         ustalonej numerem sesji, bez informacji zwrotnej i
                         bez zmiany poziomu; zapisana jako sesja próbna z
                         numerem, a zapisany poziom i ustawienia zostają bez
                         zmian. Kod 2, gdy żaden zestaw nie ma zadania z
                         treści modułu, 4 dla pacjenta spoza bazy danych.
                         Trening bez ekranu pacjenta z zadaniami ćwiczonymi,
                         przed pierwszym treningiem z nimi i z mniej niż 3
                         sesjami próbnymi, mówi o tym jednym wierszem na
                         standardowym wyjściu błędów i odbywa się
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
      gdy nic nie wybrano) i chosenRelation jak w --export-probes (puste też
      dla odpowiedzi sprzed zestawów i z modułu bez nich).
  kvr-host --item-sets PACJENT PLIK.csv [--module ŚCIEŻKA]
      Ustawia role zadań wymienionych w pliku (pozostałe zachowują swoje):
      nagłówek taskType,category,level,item,set (pola rozdzielone
      przecinkami, średnikami albo tabulatorami), potem jedno zadanie w
      wierszu, nazwane pierwszymi czterema polami tak, jak zapisuje je
      eksport odpowiedzi, i jego zestaw: trained (ćwiczone), control
      (kontrolne: tylko w sesjach próbnych, nigdy w treningu) albo none.
      Każda zmiana jest datowana i zostaje w historii. Zadania są
      sprawdzane z treścią modułu: nieznane zadanie lub zestaw, wiersz o
      innej liczbie pól albo zadanie wymienione dwa razy jest odrzucane z
      numerem wiersza (nagłówek to wiersz 1) i kodem 2; nic się wtedy nie
      zmienia.
  kvr-host --item-sets PACJENT -
      Wypisuje zadania pacjenta, które mają rolę, w tej samej postaci na
      standardowe wyjście.
  kvr-host --end-therapy PACJENT RRRR-MM-DD
      Zaznacza koniec terapii tego dnia: sesje próbne z późniejszych dni są
      sesjami podtrzymania (te przed pierwszym treningiem z zadaniami
      ćwiczonymi to linia bazowa, pozostałe sesje terapii).
  kvr-host --dose-target PACJENT MINUTY
      Ile minut w tygodniu pacjent ma ćwiczyć (co najmniej 1).
  kvr-host --add-test PACJENT NAZWA RRRR-MM-DD WYNIK MAKSIMUM
      Dopisuje wynik testu standaryzowanego (np. „Rozumienie słów”
      2027-01-03 27 30): wynik od 0 do MAKSIMUM, MAKSIMUM większe od 0.
  kvr-host --export-probes PACJENT PLIK.csv
      Zapisuje każde zadanie sesji próbnych, na które padła odpowiedź, jako
      CSV, jeden wiersz na odpowiedź, z kolumnami patient,probe,phase,date,
      item,set,correct,responseMs,chosenRelation: probe numer sesji 1, 2, …
      w kolejności, w jakiej się odbyły; phase baseline (linia bazowa),
      therapy (terapia) albo maintenance (podtrzymanie); date początek sesji
      jak w innych eksportach; item jak w eksporcie odpowiedzi; set trained
      albo control; correct 1 albo 0; responseMs puste, gdy czas nie był
      mierzony; chosenRelation related (wybrany obrazek z kategorii zadania),
      unrelated (z innej), puste przy dobrej odpowiedzi i gdy nic nie
      wybrano. Zadania pominięte i przerwane nie liczą się i nie mają
      wiersza.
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

  --database ADRES, przed każdym z tych poleceń albo po nim, wskazuje bazę
      danych pacjentów: sqlite:ŚCIEŻKA to plik SQLite w miejscu domyślnego
      (wyniki, których nie przyjmie, czekają w unsaved-results.jsonl obok
      niego); adres postgresql://[UŻYTKOWNIK@]SERWER[:PORT]/BAZA[?sslmode=TRYB]
      albo postgresql:///BAZA?service=NAZWA jest sprawdzany, ale ta wersja
      programu nie prowadzi jeszcze bazy na serwerze PostgreSQL (kod 4).
      Adres z hasłem jest odrzucany: hasło należy do pliku haseł (~/.pgpass,
      PGPASSFILE) albo pliku usług.

Kod wyjścia: 0 każdy trening się odbył; 1 moduł nie mógł się zainicjować (brak
pliku zasobów); 2 złe opcje, ustawienie, którego panel nie przyjmuje,
odrzucony plik zestawów albo sesja próbna bez zadań; 3 modułu nie da się
wczytać albo brak mu funkcji; 4 --export, --export-answers, --export-probes,
--report, --item-sets, --end-therapy, --dose-target, --add-test albo --probe
bez bazy danych, której da się użyć, bez tego pacjenta albo z plikiem,
którego nie da się zapisać (nic nie zostaje wtedy zapisane); 5 żaden
trening się nie zaczął, bo ani baza danych, ani plik (unsaved-results.jsonl
obok bazy danych, inaczej w $XDG_STATE_HOME, inaczej w ~/.local/state) nie
może przechować jego wyników albo na dysku nie ma na nie miejsca.
)";
}

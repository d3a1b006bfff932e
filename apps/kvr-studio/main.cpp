// kvr-studio: the therapist's own content, made from words, pictures and a
// voice, without a text file in sight.
#include "ImportCommand.h"
#include "StudioWindow.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <iostream>

namespace {

constexpr const char* kHelp =
    R"(kvr-studio: materiały modułu Tavelkor ze słów, obrazków i głosu terapeuty.

  kvr-studio [PLIK.dat]
      Okno: otwiera PLIK.dat (plik zasobów zrobiony tutaj albo demo) albo
      ostatnią pracę z kopii. Kopia otwartej pracy (także takiej, której nie
      da się jeszcze zapisać) powstaje kilka sekund po każdej zmianie w
      Dravo/Kelvorium/kvr-studio/autosave/ w folderze danych programu
      ($APPDATA, inaczej $XDG_DATA_HOME, inaczej ~/.local/share), osobno dla
      każdej pracy; tam też „Wypróbuj” zapisuje i uruchamia próbę (try/).
  kvr-studio --import LISTA.csv --pictures FOLDER [--recordings FOLDER]
             --out PLIK.dat [--skip-missing] [--skip-bad] [--base PLIK.dat]
      Robi PLIK.dat z listy słów zapisanej przez arkusz:
        - pola rozdziela średnik, przecinek albo tabulator (ten, którego
          używa pierwszy wiersz); kodowanie UTF-8 (ze znacznikiem BOM albo
          bez), UTF-16 ze znacznikiem albo Windows-1250 (plik, który nie jest
          poprawnym UTF-8; podsumowanie mówi, jak odczytano plik);
        - pierwszy wiersz nazywa kolumny, w dowolnej kolejności: słowo (albo
          word) oraz kategoria, poziom, definicja (albo category, level,
          definition); inne kolumny są pomijane, a podsumowanie je wymienia;
        - wiersz bez kategorii to słowo zestawu podstawowego na swoim
          poziomie; poziomy idą 1, 2, 3 ... bez przerwy;
        - wiersz z kategorią (LUDZIE, OWOCE, JEDZENIE, DOM, KLIMAT, ROŚLINY,
          UBRANIA, TRANSPORT) to słowo tej kategorii, bez poziomu; jego
          definicja, jeśli jest, to także pozycja definicji;
        - obrazek słowa to FOLDER/<słowo>.<rozszerzenie>: .jpg, .jpeg, .png,
          .bmp, .gif, .webp, .tif, .tiff, .heic, .heif (o rodzaju decyduje
          zawartość pliku); nagranie <nagrania>/<słowo>.<rozszerzenie>: .wav,
          .flac, .ogg, .oga, .opus, .mp3 (.m4a i .aac są odrzucane z prośbą o
          zapis jako MP3 albo WAV); wielkość liter bez znaczenia, o ile pasuje
          jeden plik; brakujące nagranie mówi syntezator espeak-ng.
      Obrazki stają się plikami JPEG 480 x 480 wyciętymi ze środka, nagrania
      44,1 kHz mono 16 bitów, przycięte i znormalizowane. Resztę treningu
      (instrukcje, informacje zwrotne, obrazki paska) bierze z --base,
      domyślnie z kvr_Tavelkor.dat obok programu, inaczej z zainstalowanego.
      Wiersz, którego nie da się przyjąć (brak obrazka bez --skip-missing,
      znak spoza strony kodowej 1250, znak specjalny, słowo czytane jako
      numer, tekst ponad ograniczenia formatu, poziom nie po kolei albo spoza
      zakresu, nieznana kategoria), kończy import z komunikatem: numer
      wiersza, co znaleziono i co zrobić; nic nie zostaje zapisane.
      --skip-missing pomija wiersze bez obrazka, --skip-bad wiersze z
      obrazkiem, który się nie nadaje, a nagranie, które się nie nadaje,
      zostawia syntezatorowi; podsumowanie wymienia każdy z nich. Plik, któremu
      czegoś by brakowało, nie zastępuje pliku, któremu niczego nie brakuje.
      Co sekundę wiersz postępu na standardowym wyjściu błędów, z czasem,
      który jeszcze zostaje; obrazki i nagrania trafiają do pliku od razu,
      przez plik PLIK.dat.spool obok niego. Ctrl+C anuluje i nic nie zostaje
      zapisane.
      Kod wyjścia: 0 gotowe, 1 odrzucony wiersz albo plik (albo niezastąpiony
      kompletny plik), 2 złe opcje, 3 w zapisanym pliku czegoś brakuje,
      130 anulowano.
  kvr-studio --help
      Ten tekst.
)";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << kHelp;
        return 0;
    }
    if (std::find(args.begin(), args.end(), "--import") != args.end()) {
        const QCoreApplication app(argc, argv);
        return RunImport(args, StudioWindow::DefaultPaths().base, std::cout, std::cerr);
    }
    QApplication app(argc, argv);
    // Its desktop entry (data/), by which a Wayland desktop knows its windows.
    QGuiApplication::setDesktopFileName("org.kelvorium.KvrStudio");
    StudioWindow window(StudioWindow::DefaultPaths());
    if (!args.empty()) {
        window.OpenFile(args.front());
    }
    window.show();
    return QApplication::exec();
}

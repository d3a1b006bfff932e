// The therapist's work in the real window, offscreen: a rename keeps what the
// word had, a save that would lack something asks, whose voice each
// recording is, a copy of each work of its own, a first try that shows tasks
// or says why not, the word list as a spreadsheet saves it, the picture
// dialog. Every question is answered as she would answer it; every window
// photographed into build/screenshots/.
#include "DialogAnswers.h"
#include "ImportDialog.h"
#include "ItemDialog.h"
#include "StudioWindow.h"
#include "TryPlan.h"
#include "TryRun.h"
#include "WindowSupport.h"
#include "WordListFixture.h"

#include "studio/BaseEntries.h"
#include "studio/RecordingPrep.h"
#include "studio/WorkContent.h"
#include "studio/WorkSaver.h"

#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/core/Cp1250.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using kvrtest::Click;
using kvrtest::DialogAnswers;
using studio::ItemKind;
using studiotest::App;
using studiotest::PathsIn;
using studiotest::Shoot;

namespace {

// Drives the studio's own windows and dialogs as the user would and checks what they show, what
// they write to disk and what they refuse. In the tests that meet a dialog opened by the window,
// the answer is queued in DialogAnswers before the call that opens it, so the assertions after
// that call see the finished outcome. Tests keep their files in a TempDir, and PathsIn points a
// window's folders there. Later tests leave the window out: they plan a try from a work, save that
// work and let the command-line tool show which set is trained. The small builders here and
// further down make the items these tests share.
studio::StudioItem Word(ItemKind kind, const std::string& word, int category = 3) {
    studio::StudioItem item;
    item.kind = kind;
    item.word = word;
    item.category = category;
    return item;
}

// A family's four words, each with its picture and its own recording.
studio::StudioWork Family() {
    studio::StudioWork work;
    // The hue moves on before each use, giving 70, 140, 210 and 280, so the four pictures differ
    // in colour. The recordings are plain text naming their word, which lets a test see whose
    // recording ended up where.
    int hue = 0;
    for (const char* word : {"wnuczek", "babcia", "dziadek", "mama"}) {
        work.items.push_back(Word(ItemKind::BasicWord, word));
        work.SetPicture(word, studiotest::Picture(QColor::fromHsv(hue += 70, 160, 220)));
        work.SetRecording(word, std::string("her voice: ") + word);
    }
    return work;
}

// A dialog of another kind is recorded as a failure and gives an empty text, so the answer that
// called this still runs on and can close the dialog.
QString BoxText(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    EXPECT_NE(box, nullptr) << dialog.windowTitle().toStdString();
    return box != nullptr ? box->text() : QString();
}

// A cell without an item reads as empty text, so a wrong row or column shows up as a failed
// comparison instead of a null access.
std::string Cell(const StudioWindow& window, int row, int column) {
    const QTableWidgetItem* item = window.Items()->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
}

// The button of a recording's row in the item dialog.
QPushButton* RowButton(const ItemDialog& dialog, int row, const QString& caption) {
    // The button is found by its caption, whatever its column. Cells with no widget, or with one
    // that is not a push button, give null from the cast and are passed over.
    for (int column = 0; column < dialog.Recordings()->columnCount(); ++column) {
        auto* button = qobject_cast<QPushButton*>(dialog.Recordings()->cellWidget(row, column));
        if (button != nullptr && button->text() == caption) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// Column 2 of the recordings table holds the text that says whose voice the row has.
std::string RowState(const ItemDialog& dialog, int row) {
    return dialog.Recordings()->item(row, 2)->text().toStdString();
}

} // namespace

// "wnuczek" renamed "wnuk" in the item dialog keeps its picture and her
// recording, and the container saved over the complete one lacks nothing.
// Saving the work without the picture asks first, naming it.
TEST(StudioWorkTest, ARenameKeepsThePictureAndASaveThatWouldLackSomethingAsks) {
    App();
    const kvrtest::TempDir dir;
    const fs::path file = dir / "rodzina.dat";
    StudioWindow window(PathsIn(dir));
    window.SetWork(Family());
    // The first save puts a complete container on disk; the later saves to the same path are
    // judged against it.
    ASSERT_TRUE(window.SaveTo(file));
    DialogAnswers dialogs;
    dialogs.Then([](QDialog& dialog) {
        auto& item = dynamic_cast<ItemDialog&>(dialog);
        item.WordField()->setText("wnuk");
        // setText does not emit editingFinished, which Qt sends on Return or when the field loses
        // focus, so the test emits it to have the rename handled as if typed.
        emit item.WordField()->editingFinished();
        Shoot(item, "kvr-studio-renamed.png");
        item.accept();
    });
    // EditItem works on the current row; row 0 is "wnuczek", the first word of Family.
    window.Items()->setCurrentCell(0, 0);
    window.EditItem();
    ASSERT_EQ(window.Work().items[0].word, "wnuk");
    EXPECT_NE(window.Work().Picture("wnuk"), nullptr);
    // The text still names the old word, which proves that the recording itself moved to the new
    // name and was not made afresh.
    EXPECT_EQ(*window.Work().Recording("wnuk"), "her voice: wnuczek");
    EXPECT_EQ(window.Work().Picture("wnuczek"), nullptr) << "nothing left under the old name";
    EXPECT_FALSE(window.Items()->item(0, 4)->icon().isNull());
    EXPECT_EQ(Cell(window, 0, 5), "własne: 1; podstawowe: 1");
    ASSERT_TRUE(window.SaveTo(file)); // no question: nothing is missing
    EXPECT_TRUE(studio::ChecksClean(file));

    // The bytes are kept to show later that answering "Nie" left the file exactly as it was.
    const std::string before = kvrtest::ReadBytes(file);
    studio::StudioWork lacking = window.Work();
    // Pictures are stored under MediaKey of the word, so the erase must use the same key. The item
    // itself stays in the work, which is what makes its picture missing rather than unneeded.
    lacking.pictures.erase(studio::MediaKey("wnuk"));
    window.SetWork(lacking);
    dialogs.Then([](QDialog& box) {
        const QString text = BoxText(box);
        EXPECT_TRUE(text.startsWith("W zapisanym pliku zabraknie:\n• obrazek „wnuk” (fot\\wnuk.jpg)\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("rodzina.dat, który ten zapis zastąpi, ma wszystko."))
            << text.toStdString();
        Shoot(box, "kvr-studio-save-would-lack.png");
        Click(box, "Nie");
    });
    EXPECT_FALSE(window.SaveTo(file));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both containers' bytes when they
    // differ.
    EXPECT_TRUE(kvrtest::ReadBytes(file) == before);
    dialogs.Then([](QDialog& box) { Click(box, "Tak"); });
    EXPECT_TRUE(window.SaveTo(file));
    // "Tak" really writes the incomplete work: the same check that passed after the rename now
    // fails on this file.
    EXPECT_FALSE(studio::ChecksClean(file));
}

// The list says whose voice each recording is and which words lack hers;
// the synthesiser's stay the synthesiser's after a save and an opening. In
// the item dialog she goes back from her recording to the synthesiser and
// deletes a recording, asked each time her own would be lost.
TEST(StudioWorkTest, TheSynthesisersRecordingsAreShownAsSuch) {
    App();
    const kvrtest::TempDir dir;
    StudioWindow window(PathsIn(dir));
    studio::StudioWork work = Family();
    // 4410 samples at 44100 Hz make a tenth of a second of sound. Setting it through this method
    // marks it as the synthesiser's, while "dziadek" below is left with no recording at all.
    work.SetSynthesisedRecording("babcia", studio::WavOfSamples(std::vector<short>(4410, 1000), 44100));
    work.DropRecording("dziadek");
    window.SetWork(work);
    // Rows follow the order of Family: 0 is "wnuczek", 1 "babcia", 2 "dziadek", 3 "mama". Rows 1
    // and 2 read the same, although one has a synthesised recording and the other has none yet.
    EXPECT_EQ(Cell(window, 0, 5), "własne: 1; podstawowe: 1");
    EXPECT_EQ(Cell(window, 1, 5), "własne: 0; syntezator: słowo; podstawowe: 1");
    EXPECT_EQ(Cell(window, 2, 5), "własne: 0; syntezator: słowo; podstawowe: 1");
    EXPECT_NE(window.Warnings()->toPlainText().indexOf("Bez własnego nagrania (2; zaznaczone w kolumnie "
                                                       "„Nagrania”, powie je syntezator): babcia, dziadek"),
              -1)
        << window.Warnings()->toPlainText().toStdString();
    Shoot(window, "kvr-studio-voices.png");

    ASSERT_TRUE(window.SaveTo(dir / "rodzina.dat"));
    // Her own are "wnuczek" and "mama". The synthesiser's are "babcia", which had one before, and
    // "dziadek", whose recording was made during this save and is the one counted as new.
    EXPECT_NE(window.Warnings()->toPlainText().indexOf("Nagrania: własne 2, syntezatora 2 (w tym nowe: 1)."),
              -1)
        << window.Warnings()->toPlainText().toStdString();
    // A second window reads the saved file, so the mark of a synthesised voice must have come
    // through the container and not from the first window's memory.
    StudioWindow reopened(PathsIn(dir));
    reopened.OpenFile(dir / "rodzina.dat");
    EXPECT_EQ(Cell(reopened, 1, 5), "własne: 0; syntezator: słowo; podstawowe: 1");
    EXPECT_EQ(Cell(reopened, 2, 5), "własne: 0; syntezator: słowo; podstawowe: 1");
    EXPECT_TRUE(reopened.Work().IsSynthesised("dziadek"));

    // The dialog gets a copy of the work by reference and changes it at once: the checks on it
    // below pass without the dialog being accepted. The reopened window's own work is not touched.
    studio::StudioWork edited = reopened.Work();
    ItemDialog dialog(edited, edited.items[0], {}, &reopened);
    // Shown without exec, so the test keeps control and can press the row buttons itself.
    dialog.show();
    ASSERT_EQ(RowState(dialog, 0), "nagranie własne");
    DialogAnswers dialogs;
    dialogs.Then([](QDialog& box) {
        EXPECT_EQ(BoxText(box), "Usunąć własne nagranie „wnuczek”? Przy zapisie powie je syntezator.");
        Click(box, "Nie");
    });
    // The click returns after the question has been answered, so the next line already sees the
    // outcome; with "Nie" the row stays as it was.
    RowButton(dialog, 0, "Usuń")->click();
    EXPECT_EQ(RowState(dialog, 0), "nagranie własne");
    dialogs.Then([](QDialog& box) {
        EXPECT_EQ(BoxText(box), "Zastąpić własne nagranie „wnuczek” głosem syntezatora?");
        Shoot(box, "kvr-studio-back-to-synthesiser.png");
        Click(box, "Tak");
    });
    RowButton(dialog, 0, "Syntezator")->click();
    EXPECT_EQ(RowState(dialog, 0), "syntezator");
    EXPECT_TRUE(edited.IsSynthesised("wnuczek"));
    Shoot(dialog, "kvr-studio-item-voices.png");
    RowButton(dialog, 0, "Usuń")->click(); // the synthesiser's: nothing of hers is lost, nobody is asked
    EXPECT_EQ(RowState(dialog, 0), "brak: powie je syntezator");
    EXPECT_EQ(edited.Recording("wnuczek"), nullptr);
    // With no recording in the work there is nothing to play, so the button must be off even
    // though the synthesiser will speak the word at the save.
    EXPECT_FALSE(RowButton(dialog, 0, "Odtwórz")->isEnabled());
}

// Each work has a copy of its own below the data folder; a studio holds the
// copy it writes, so a second studio on the same account neither writes it
// nor takes it, and a container's unsaved changes come back when it is
// opened again.
TEST(StudioWorkTest, TwoStudiosKeepOneCopyEachWork) {
    App();
    // Under this mask a folder made with the usual mode would be readable by others (0755), so the
    // owner-only rights checked below must come from the studio. The mask belongs to the whole
    // process and is put back after the check.
    const mode_t umaskBefore = umask(022);
    const kvrtest::TempDir dir;
    studio::StudioWork first = Family();
    studio::StudioWork second;
    second.items.push_back(Word(ItemKind::CategoryWord, "stół"));
    // Held by pointers so that each studio can be closed at a chosen moment; closing one is what
    // lets go of the copy it holds.
    auto one = std::make_unique<StudioWindow>(PathsIn(dir));
    auto two = std::make_unique<StudioWindow>(PathsIn(dir));
    one->SetWork(first);
    one->Autosave();
    two->SetWork(second);
    two->Autosave();
    EXPECT_NE(one->AutosavePath(), two->AutosavePath());
    EXPECT_EQ(one->AutosavePath().parent_path(), dir / "studio" / "autosave");
    EXPECT_EQ(std::filesystem::status(dir / "studio" / "autosave").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "the copies hold a family's photos and voices";
    umask(umaskBefore);
    {
        // Opened while both others still run. Had it taken one of their copies, its work would not
        // be empty.
        const StudioWindow third(PathsIn(dir));
        EXPECT_TRUE(third.Work().items.empty()) << "both copies are held";
    }
    one.reset();
    // With the first studio closed, its copy is free, and a new window takes it up on its own at
    // construction. This window lives to the end of the test and goes on holding that copy.
    const StudioWindow after(PathsIn(dir));
    EXPECT_EQ(after.Work(), first);

    // A container's copy: its changes not yet saved come back with it, and
    // only they.
    two->SetWork(Family());
    ASSERT_TRUE(two->SaveTo(dir / "rodzina.dat"));
    studio::StudioWork changed = two->Work();
    changed.items.push_back(Word(ItemKind::CategoryWord, "szafa"));
    changed.SetPicture("szafa", studiotest::Picture(Qt::darkYellow));
    two->SetWork(changed);
    // The added word goes to the copy alone; the container on disk still has the four words of
    // Family. That difference is what the next window has to bring back.
    two->Autosave();
    two.reset();
    StudioWindow again(PathsIn(dir));
    again.OpenFile(dir / "rodzina.dat");
    EXPECT_EQ(again.Work(), changed);
    EXPECT_EQ(again.File(), dir / "rodzina.dat");
    EXPECT_EQ(again.Status()->text().toStdString(),
              "Przywrócono z kopii zmiany tego pliku, których nie zapisano.");
    // Once saved, the container and the work agree, so the last window must get "szafa" from the
    // file itself and have no message about restored changes.
    ASSERT_TRUE(again.SaveTo(dir / "rodzina.dat"));
    again.NewWork(); // gives up the container's copy
    StudioWindow saved(PathsIn(dir));
    saved.OpenFile(dir / "rodzina.dat");
    EXPECT_EQ(saved.Work().items.back().word, "szafa");
    EXPECT_FALSE(saved.Status()->text().contains("zmiany tego pliku"))
        << "the copy of a saved work brings nothing back";
}

TEST(StudioWorkTest, TheDataFolderIsTheProgramsDataFolderAsKvrHostsIs) {
    App();
    const kvrtest::TempDir dir;
    {
        // The block ends this override before the next case begins. There APPDATA is removed
        // altogether, so the folder has to come from XDG_DATA_HOME.
        const kvrtest::ScopedEnv appData("APPDATA", (dir / "appdata").string());
        EXPECT_EQ(StudioWindow::DefaultPaths().data, dir / "appdata" / "Dravo" / "Kelvorium" / "kvr-studio");
    }
    const kvrtest::ScopedEnv noAppData("APPDATA", std::nullopt);
    const kvrtest::ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
    EXPECT_EQ(StudioWindow::DefaultPaths().data, dir / "xdg" / "Dravo" / "Kelvorium" / "kvr-studio");
}

// A small work (three basic words, a definition, a sentence, two
// statements) cannot fill the board of four a training starts with; before
// the try starts, the therapist is told so in her words and offered what
// the work can show. The try then shows tasks.
TEST(StudioWorkTest, AFirstTryOnASmallWorkSaysWhatItLacksAndShowsTasks) {
    App();
    const kvrtest::TempDir dir;
    studio::StudioWork work;
    int hue = 0;
    for (const char* word : {"kot", "pies", "dom"}) {
        work.items.push_back(Word(ItemKind::BasicWord, word));
        work.SetPicture(word, studiotest::Picture(QColor::fromHsv(hue += 90, 160, 220)));
    }
    // No category is given, so the default 3 applies, which is DOM in the messages checked below.
    // The sentence gets the same category.
    studio::StudioItem definition = Word(ItemKind::Definition, "stół");
    definition.text = "Przy nim jemy obiad.";
    studio::StudioItem sentence = Word(ItemKind::Sentence, "");
    sentence.text = "Babcia siedzi na krześle.";
    sentence.alternative1 = "babcia";
    sentence.alternative2 = "dziadek";
    studio::StudioItem yes = Word(ItemKind::TrueFalse, "");
    yes.text = "Kot miauczy.";
    // The false statement starts as a copy of the true one, then gets its own text and the second
    // answer as the correct one.
    studio::StudioItem no = yes;
    no.text = "Pies miauczy.";
    no.correct = 2;
    work.items.insert(work.items.end(), {definition, sentence, yes, no});
    // The definition shows the picture of its word, and the sentence needs one for each of its two
    // alternatives.
    for (const char* picture : {"stół", "babcia", "dziadek"}) {
        work.SetPicture(picture, studiotest::Picture(QColor::fromHsv(hue += 40, 160, 220)));
    }
    // Recordings go under the text that is spoken: the word itself for basic words, the whole
    // sentence for the definition, the sentence and the statements.
    for (const char* text : {"kot", "pies", "dom", "Przy nim jemy obiad.", "Babcia siedzi na krześle.",
                             "Kot miauczy.", "Pies miauczy."}) {
        work.SetRecording(text, studio::WavOfSamples(std::vector<short>(4410, 1000), 44100));
    }
    // kvr-host stands in for itself: it notes how the try started it.
    const fs::path programs = dir / "programs";
    fs::create_directories(programs);
    // The real libraries are copied in beside the script, so of the programs folder used by the
    // try, just kvr-host is replaced.
    for (const char* library :
         {"kvr_Tavelkor.so", "kvr_hostviews.so", "libplatform.so", "libplatform_core.so"}) {
        fs::copy_file(fs::path(KVR_BIN_DIR) / library, programs / library);
    }
    // The script writes one argument a line into a temporary file and then renames it. The wait
    // below looks for the final name, so it cannot find a half-written list.
    kvrtest::WriteBytes(programs / "kvr-host",
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$APPDATA/../arguments.tmp\"\n"
                        "mv \"$APPDATA/../arguments.tmp\" \"$APPDATA/../arguments\"\n");
    fs::permissions(programs / "kvr-host", fs::perms::owner_all);
    StudioWindow::Paths paths = PathsIn(dir);
    paths.programs = programs;
    StudioWindow window(paths);
    window.SetWork(work);

    DialogAnswers dialogs;
    // Three basic words and one definition both fall short of the four a board needs, so the
    // question names each set with its count. The one sentence is enough to be offered, with its
    // category.
    dialogs.Then([](QDialog& box) {
        const QString text = BoxText(box);
        EXPECT_TRUE(text.contains(
            "• Zestaw podstawowy, poziom 1 ma 3 obrazki; plansza z 4 potrzebuje co najmniej 4.\n"))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains("• Definicje, DOM, poziom 1 ma 1 obrazek; plansza z 4 potrzebuje co najmniej 4.\n"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("Wypróbować zamiast tego: zdania z kategorii DOM?")) << text.toStdString();
        Shoot(box, "kvr-studio-try-question.png");
        Click(box, "Tak");
    });
    ASSERT_TRUE(window.Try());
    const fs::path noted = window.TryFolderPath() / "arguments";
    // The try starts its program and returns without waiting for it, so the noted arguments may
    // appear a little later; ten seconds is the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(noted); }, 10000));
    QStringList arguments = QString::fromStdString(kvrtest::ReadBytes(noted)).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(arguments.mid(0, 2), (QStringList{"--patient", "Pacjent testowy"}));
    EXPECT_TRUE(arguments.contains("RBZdania=1")) << arguments.join(' ').toStdString();

    // The real kvr-host, started as the try starts it, shows the sentence.
    const TryFolder real =
        PrepareTry(KVR_BIN_DIR, dir / "real", window.TryFolderPath() / "container.dat", {});
    QProcess host;
    QProcessEnvironment environment = real.environment;
    environment.insert("KVR_SOUND", "null");
    host.setProcessEnvironment(environment);
    host.start(real.program, QStringList{"--headless", "--autoplay", "correct", "--dump-controls",
                                         QString::fromStdString((dir / "dumps").string())} +
                                 arguments);
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    bool picturesShown = false;
    // One dump whose name has this ending is enough to show that a task came up; the other dumps
    // do not matter.
    for (const fs::directory_entry& dump : fs::directory_iterator(dir / "dumps")) {
        picturesShown = picturesShown || dump.path().filename().string().ends_with("-stPictures.json");
    }
    EXPECT_TRUE(picturesShown) << "a task on the screen";

    // Two words on their own show nothing anywhere: the try says so and starts nothing.
    studio::StudioWork two;
    two.items = {Word(ItemKind::BasicWord, "kot"), Word(ItemKind::BasicWord, "pies")};
    window.SetWork(two);
    dialogs.Then([](QDialog& box) {
        EXPECT_TRUE(
            BoxText(box).startsWith("Próba nie pokazałaby żadnego zadania:\n• Zestaw podstawowy, poziom 1 "
                                    "ma 2 obrazki; plansza z 4 potrzebuje co najmniej 4."))
            << BoxText(box).toStdString();
        Click(box, "OK");
    });
    EXPECT_FALSE(window.Try());
}

// The import's dialog, a list saved by a Polish spreadsheet, a list refused
// in the therapist's words, and Cancel while its pictures are prepared.
TEST(StudioWorkTest, ImportsAListAsASpreadsheetSavesIt) {
    App();
    const kvrtest::TempDir dir;
    StudioWindow window(PathsIn(dir));
    const studiotest::WordList words;
    ImportDialog options(&window);
    options.List()->setText(QString::fromStdString(words.list.string()));
    options.Pictures()->setText(QString::fromStdString(words.pictures.string()));
    options.SkipBad()->setChecked(true);
    Shoot(options, "kvr-studio-import-dialog.png");
    EXPECT_TRUE(options.Options().skipBad);
    EXPECT_FALSE(options.Options().recordings);

    // The Polish "ł" of the header is the byte B3 in Windows-1250, which cannot stand there in
    // UTF-8. That is what makes the import report the other encoding.
    std::string csv = "Słowo;Poziom;Kategoria;Uwagi\r\n";
    for (const std::string& word : studiotest::kBasicWords) {
        // The empty third field leaves the category out, which puts the word in the basic set. The
        // last column holds remarks and is empty too.
        csv += word + ";1;;\r\n";
    }
    kvrtest::WriteBytes(words.list, kvr::cp1250::FromUtf8(csv));
    ASSERT_TRUE(window.ImportFrom(words.Options()));
    const QString report = window.Warnings()->toPlainText();
    EXPECT_TRUE(
        report.contains("Zaimportowano wierszy: 6 z 6 (pozycji: 6).\nLista odczytana jako Windows-1250, "
                        "pola rozdziela średnik.\nUwaga: plik nie jest poprawnym UTF-8: odczytano go jako "
                        "Windows-1250."))
        << report.toStdString();
    const studio::StudioWork imported = window.Work();

    kvrtest::WriteBytes(words.list, kvr::cp1250::FromUtf8(csv + "kot;1;ZWIERZĘTA;\r\n"));
    DialogAnswers dialogs;
    dialogs.Then([](QDialog& box) {
        EXPECT_EQ(
            BoxText(box).toStdString(),
            "lista.csv, wiersz 8: nieznana kategoria „ZWIERZĘTA”; wpisz jedną z: LUDZIE, OWOCE, JEDZENIE, "
            "DOM, "
            "KLIMAT, ROŚLINY, UBRANIA, TRANSPORT albo zostaw pole puste dla słowa zestawu podstawowego (plik "
            "odczytano jako Windows-1250, bo nie jest poprawnym UTF-8). Otwarta praca się nie zmieniła.");
        Shoot(box, "kvr-studio-import-refused.png");
        Click(box, "OK");
    });
    EXPECT_FALSE(window.ImportFrom(words.Options()));
    // An import is all or nothing: six good lines before the bad one must not get into the open
    // work.
    EXPECT_EQ(window.Work(), imported);

    // "Anuluj" of the progress bar once the first picture is prepared.
    kvrtest::WriteBytes(words.list, kvr::cp1250::FromUtf8(csv));
    // An interval of 0 fires each time the event loop comes round. It has to repeat, since the
    // progress dialog does not exist yet at the first ticks and is then looked up by its object
    // name.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&window] {
        if (auto* progress = window.findChild<QProgressDialog*>("Postep")) {
            progress->cancel();
        }
    });
    cancel.start(0);
    // Starting from an empty work, anything the cancelled import left behind would show in the
    // check below.
    window.SetWork({});
    EXPECT_FALSE(window.ImportFrom(words.Options()));
    EXPECT_TRUE(window.Work().items.empty());
    EXPECT_EQ(window.Status()->text().toStdString(), "Anulowano; nic nie zapisano.");
}

// The picture dialog speaks Qt's Polish and shows the picture chosen.
TEST(StudioWorkTest, ThePictureDialogIsPolishWithAPreview) {
    App();
    const kvrtest::TempDir dir;
    StudioWindow window(PathsIn(dir)); // takes Qt's Polish translation
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    ASSERT_TRUE(photo.save(QString::fromStdString((dir / "zdjęcie.png").string())));
    studio::StudioWork work;
    ItemDialog dialog(work, Word(ItemKind::BasicWord, "kot"), {}, &window);
    dialog.show();
    DialogAnswers dialogs;
    dialogs.Then([&dir](QDialog& chooser) {
        // A cast to a reference throws if some other dialog opens, so the steps below run on a
        // file dialog or not at all.
        auto& files = dynamic_cast<QFileDialog&>(chooser);
        QStringList captions;
        for (const QPushButton* button : files.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
            captions << button->text();
        }
        EXPECT_TRUE(captions.contains("Anuluj")) << captions.join(" | ").toStdString();
        files.setDirectory(QString::fromStdString(dir.path().string()));
        files.selectFile(QString::fromStdString((dir / "zdjęcie.png").string()));
        // Emitted by hand, as if she had highlighted the file in the list, so that the preview is
        // filled before it is checked.
        emit files.currentChanged(QString::fromStdString((dir / "zdjęcie.png").string()));
        const auto* preview = files.findChild<QLabel*>("Podglad");
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(preview->pixmap().isNull());
        Shoot(files, "kvr-studio-picture-dialog.png");
        // QFileDialog makes accept protected while QDialog has it public and virtual; calling
        // through the base still runs the file dialog's own version.
        static_cast<QDialog&>(files).accept();
    });
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "Obrazek z pliku…") {
            button->click();
            break;
        }
    }
    // The picture is in the work as soon as the chooser closes; the item dialog itself has not
    // been accepted.
    EXPECT_NE(work.Picture("kot"), nullptr);
}

// Each set the try may offer, started with the settings the plan gives it,
// is the set the module trains: the first task kvr-content simulate shows
// comes from it.
struct TrySet {
    // Ends the name of the generated test, so it must be unique among the sets and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<studio::StudioItem> items;
    // The wording with which the plan must offer the set.
    const char* what;
    // The kind of task as simulate reports it: 0 basic set, 1 words, 2 definitions, 3 sentences, 4
    // true or false.
    int type;
    // The category the task must come from, such as 5 for ROŚLINY; 0 for the basic set and for the
    // statements, which are offered by level.
    int topic;
};

// Adds nothing of its own; it ties the tests below to their TrySet parameter.
class TryPlanTest : public ::testing::TestWithParam<TrySet> {};

TEST_P(TryPlanTest, TheSettingsOfTheChoiceTrainItsSet) {
    studio::StudioWork work;
    work.items = GetParam().items;
    for (const studio::StudioItem& item : work.items) {
        // Text stands in for the picture bytes. Each item gets all the pictures PictureNamesOf
        // asks for, so a sentence has both its alternatives.
        for (const std::string& picture : studio::PictureNamesOf(item)) {
            work.SetPicture(picture, "jpeg of " + picture);
        }
    }
    const TryPlan plan = PlanTry(studio::WorkContent(work.items).Tables());
    ASSERT_TRUE(plan.choice);
    EXPECT_EQ(plan.choice->what, GetParam().what);
    EXPECT_EQ(plan.basicSet, GetParam().type == 0);
    const kvrtest::TempDir dir;
    studio::SaveWork(work, studio::BaseEntries(KVR_DEMO_CONTAINER), dir / "praca.dat", {});
    // A fixed seed makes the run repeatable, and one task is enough to tell the set.
    std::vector<std::string> args = {"simulate", (dir / "praca.dat").string(), "--seed", "1", "--max-tasks",
                                     "1"};
    // The plan's settings go to the tool unchanged, each behind its own --set, so a wrong setting
    // name or value shows as a task from another set.
    for (const std::string& setting : plan.choice->settings) {
        args.insert(args.end(), {"--set", setting});
    }
    const kvrtest::ToolResult run = kvrtest::RunTool(KVR_CONTENT_TOOL, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The tool prints one JSON object a line. The text is cut from the first task event to the end
    // of its line; with no such event, substr throws and the test fails.
    const std::string task = run.out.substr(run.out.find("{\"event\":\"task\""));
    const QJsonObject first =
        QJsonDocument::fromJson(QByteArray::fromStdString(task.substr(0, task.find('\n')))).object();
    EXPECT_EQ(first["type"].toInt(), GetParam().type) << task;
    EXPECT_EQ(first["topic"].toInt(), GetParam().topic) << task;
    EXPECT_EQ(first["result"].toInt(), 1) << task;
}

// Four items are just what a board of four needs, so the set can be offered. Definitions also get
// a text of their own; for other kinds it stays empty.
std::vector<studio::StudioItem> Four(ItemKind kind, int category) {
    std::vector<studio::StudioItem> items;
    for (const char* word : {"jeden", "dwa", "trzy", "cztery"}) {
        items.push_back(Word(kind, word, category));
        items.back().text = kind == ItemKind::Definition ? std::string("Opis słowa ") + word + "." : "";
    }
    return items;
}

// One sentence is enough for its set, so the caller varies just the category, which decides
// whether the settings can train it.
studio::StudioItem Sentence(int category) {
    studio::StudioItem sentence = Word(ItemKind::Sentence, "", category);
    sentence.text = "Kot śpi, a pies biega.";
    sentence.alternative1 = "kot";
    sentence.alternative2 = "pies";
    return sentence;
}

studio::StudioItem Statement() {
    studio::StudioItem statement = Word(ItemKind::TrueFalse, "");
    statement.text = "Kot miauczy.";
    return statement;
}

// Apart from the last row, each work holds a single set, so the plan has one thing to offer. The
// category given to the builder comes back as the expected topic, for example 7 for TRANSPORT.
INSTANTIATE_TEST_SUITE_P(
    Sets, TryPlanTest,
    ::testing::Values(TrySet{"BasicSet", Four(ItemKind::BasicWord, 0), "zestaw podstawowy, poziom 1", 0, 0},
                      TrySet{"Words", Four(ItemKind::CategoryWord, 1), "słowa z kategorii OWOCE", 1, 1},
                      TrySet{"Definitions", Four(ItemKind::Definition, 5), "definicje z kategorii ROŚLINY", 2,
                             5},
                      TrySet{"Sentences", {Sentence(7)}, "zdania z kategorii TRANSPORT", 3, 7},
                      // The settings have no sentences of fruit: the statement is offered.
                      TrySet{"TrueFalse", {Sentence(1), Statement()}, "prawda czy fałsz, poziom 1", 4, 0}),
    [](const ::testing::TestParamInfo<TrySet>& row) { return std::string(row.param.name); });

// Category 1 is OWOCE, which the settings lack, and 3 is DOM, which they have, so exactly one
// message is expected and the DOM sentence adds none.
TEST(TryPlanTest, SentencesOfACategoryTheSettingsLackAreToldAbout) {
    EXPECT_EQ(SetsNoTrainingShows(studio::WorkContent({Sentence(1), Sentence(3)}).Tables()),
              std::vector<std::string>{
                  "Zdania z kategorii OWOCE nie pojawią się w treningu: ustawienia mają zdania "
                  "tylko w kategoriach LUDZIE, JEDZENIE, DOM, KLIMAT, UBRANIA, TRANSPORT; przenieś "
                  "je do jednej z nich"});
}

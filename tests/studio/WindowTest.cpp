// The content editor's window, offscreen: every page photographed into
// build/screenshots/kvr-studio-*.png, the open work kept by the autosave.
#include "ItemDialog.h"
#include "RecordDialog.h"
#include "StudioWindow.h"
#include "TryRun.h"
#include "WindowSupport.h"
#include "WordListFixture.h"

#include "studio/BaseEntries.h"
#include "studio/StudioError.h"
#include "studio/WorkArchive.h"

#include "TestSupport.h"
#include "platform/NullSound.h"
#include "platform/QtBridge.h"
#include "platform/Sound.h"
#include "platform/core/InstallLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using studiotest::App;
using studiotest::PathsIn;
using studiotest::Shoot;

TEST(StudioWindowTest, TheDemoOpensWithItsItemsAndWarnings) {
    App();
    const kvrtest::TempDir dir;
    StudioWindow window(PathsIn(dir));
    window.OpenFile(KVR_DEMO_CONTAINER);
    EXPECT_GT(window.Items()->rowCount(), 200);
    // Structures and the basic set's choices are shown as not editable.
    EXPECT_NE(window.Warnings()->toPlainText().indexOf("Tylko do odczytu"), -1);
    Shoot(window, "kvr-studio-demo.png");

    kvr::NullSound sound;
    kvr::InstallSoundBackend(&sound);
    window.Items()->setCurrentCell(0, 0);
    window.PlaySelected();
    kvr::InstallSoundBackend(nullptr);
    ASSERT_EQ(sound.events.size(), 1U);
    EXPECT_EQ(sound.events[0].sizeBytes, window.Work().Recording("kot")->size());
}

TEST(StudioWindowTest, ItemDialogOfEveryKind) {
    App();
    const kvrtest::TempDir dir;
    StudioWindow window(PathsIn(dir));
    window.OpenFile(KVR_DEMO_CONTAINER);
    studio::StudioWork work = window.Work();
    std::set<AnsiString> base;
    for (const ContainerWriter::Entry& entry : studio::BaseEntries(KVR_DEMO_CONTAINER)) {
        base.insert(entry.name);
    }
    const std::vector<std::pair<studio::ItemKind, const char*>> kinds = {
        {studio::ItemKind::BasicWord, "kvr-studio-item-basic-word.png"},
        {studio::ItemKind::CategoryWord, "kvr-studio-item-category-word.png"},
        {studio::ItemKind::Definition, "kvr-studio-item-definition.png"},
        {studio::ItemKind::Sentence, "kvr-studio-item-sentence.png"},
        {studio::ItemKind::TrueFalse, "kvr-studio-item-true-false.png"}};
    for (const auto& [kind, shot] : kinds) {
        const auto item = std::find_if(work.items.begin(), work.items.end(),
                                       [kind](const studio::StudioItem& i) { return i.kind == kind; });
        ASSERT_NE(item, work.items.end());
        ItemDialog dialog(work, *item, base, &window);
        Shoot(dialog, shot);
    }
}

TEST(StudioWindowTest, AnItemTheContentCannotHoldIsRefusedInTheDialog) {
    App();
    studio::StudioWork work;
    studio::StudioItem item;
    item.word = "kot 🐈";
    ItemDialog dialog(work, item, {}, nullptr);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    Shoot(dialog, "kvr-studio-item-refused.png");
}

// A picture too small to look sharp is taken, and the dialog says so.
TEST(StudioWindowTest, ASmallPictureIsTakenWithAWarning) {
    App();
    studio::StudioWork work;
    studio::StudioItem item;
    item.word = "kot";
    ItemDialog dialog(work, item, {}, nullptr);
    QImage small(100, 90, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    QApplication::clipboard()->setImage(small);
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    const auto fromClipboard = std::find_if(buttons.begin(), buttons.end(), [](const QPushButton* button) {
        return button->text() == "Ze schowka";
    });
    ASSERT_NE(fromClipboard, buttons.end());
    (*fromClipboard)->click();
    EXPECT_NE(work.Picture("kot"), nullptr);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() ==
               "Obrazek: obrazek ma tylko 100 × 90 pikseli (mniej niż 120 × 120): na planszy będzie "
               "nieostry";
    }));
    Shoot(dialog, "kvr-studio-item-small-picture.png");
}

TEST(StudioWindowTest, RecordsFromTheMicrophoneThroughSdlsDiskDriver) {
    App();
    const kvrtest::TempDir dir;
    std::string raw;
    for (int i = 0; i < 44100; ++i) {
        const double envelope = i > 2000 && i < 36000 ? 0.3 : 0.0;
        const auto sample = static_cast<short>(envelope * 32767.0 * std::sin(i * 0.06));
        raw.push_back(static_cast<char>(sample & 0xFF));
        raw.push_back(static_cast<char>((sample >> 8) & 0xFF));
    }
    kvrtest::WriteBytes(dir / "mic.raw", raw);
    const kvrtest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const kvrtest::ScopedEnv input("SDL_DISKAUDIOFILEIN", (dir / "mic.raw").string());
    const kvrtest::ScopedEnv output("SDL_DISKAUDIOFILE", (dir / "out.raw").string());
    RecordDialog dialog("kot", nullptr);
    dialog.show();
    QTest::mouseClick(dialog.RecordButton(), Qt::LeftButton);
    for (int i = 0; i < 100 && dialog.Meter()->value() <= 0; ++i) {
        QTest::qWait(20);
    }
    EXPECT_GT(dialog.Meter()->value(), 10);
    Shoot(dialog, "kvr-studio-recording.png");
    QTest::qWait(1000); // the rest of the fixture's second
    QTest::mouseClick(dialog.StopButton(), Qt::LeftButton);
    ASSERT_FALSE(dialog.Recording().empty());
    EXPECT_EQ(dialog.Recording().substr(0, 4), "RIFF");
    Shoot(dialog, "kvr-studio-recorded.png");
}

TEST(StudioWindowTest, TheOpenWorkIsKeptByTheAutosave) {
    App();
    const kvrtest::TempDir dir;
    studio::StudioWork work;
    studio::StudioItem item;
    item.word = "kot";
    work.items = {item, item}; // a duplicate: not yet savable, kept all the same
    work.SetPicture("kot", "jpeg");
    {
        StudioWindow window(PathsIn(dir));
        window.SetWork(work);
        EXPECT_NE(window.Warnings()->toPlainText().indexOf("już jest"), -1);
        window.Autosave();
        Shoot(window, "kvr-studio-cannot-save-yet.png");
    }
    StudioWindow again(PathsIn(dir));
    EXPECT_EQ(again.Work(), work);
}

TEST(StudioWindowTest, ImportsSavesAndTriesAWordList) {
    App();
    const kvrtest::TempDir dir;
    const studiotest::WordList words;
    StudioWindow window(PathsIn(dir));
    ASSERT_TRUE(window.ImportFrom(words.Options()));
    EXPECT_EQ(window.Items()->rowCount(), 14);
    Shoot(window, "kvr-studio-imported.png");
    ASSERT_TRUE(window.SaveTo(dir / "moje.dat"));
    EXPECT_NE(window.Warnings()->toPlainText().indexOf("niczego nie brakuje"), -1)
        << window.Warnings()->toPlainText().toStdString();
    Shoot(window, "kvr-studio-saved.png");

    // Try's folder: kvr-host, the module and the container, with its own
    // application-data folder, which the training's results go to.
    const TryFolder tryFolder = PrepareTry(KVR_BIN_DIR, dir / "try", dir / "moje.dat", {"ECzasTreningu=5"});
    QProcess host;
    QProcessEnvironment environment = tryFolder.environment;
    environment.insert("KVR_SOUND", "null");
    host.setProcessEnvironment(environment);
    host.start(tryFolder.program, QStringList{"--headless", "--autoplay", "correct"} + tryFolder.arguments);
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::exists(dir / "try" / "appdata" / "Dravo" / "Kelvorium" / "kvr-host.sqlite"));
    EXPECT_TRUE(fs::exists(dir / "try" / "run" / "kvr_Tavelkor.dat"));
}

TEST(TryRunTest, TakesTheModuleAndLibrariesOfAnInstalledTreeFromItsLibraryFolder) {
    const kvrtest::TempDir dir;
    const fs::path libraries = kvr::InstalledFolder(dir / "bin", kvr::InstalledPart::Libraries);
    fs::create_directories(dir / "bin");
    fs::create_directories(libraries);
    kvrtest::WriteBytes(dir / "bin" / "kvr-host", "kvr-host");
    kvrtest::WriteBytes(libraries / "kvr_Tavelkor.so", "kvr_Tavelkor.so");
    kvrtest::WriteBytes(dir / "moje.dat", "container");
    EXPECT_THROW(PrepareTry(dir / "bin", dir / "try", dir / "moje.dat", {}), studio::StudioError);
    for (const char* name : {"libplatform.so", "libplatform_core.so", "kvr_hostviews.so"}) {
        kvrtest::WriteBytes(libraries / name, name);
    }
    const TryFolder tryFolder = PrepareTry(dir / "bin", dir / "try", dir / "moje.dat", {"UDNoElements=4"});
    EXPECT_EQ(kvrtest::ReadBytes(dir / "try" / "run" / "libplatform.so"), "libplatform.so");
    EXPECT_EQ(kvrtest::ReadBytes(dir / "try" / "run" / "kvr_hostviews.so"), "kvr_hostviews.so")
        << "the therapist's window the try opens";
    EXPECT_EQ(kvrtest::ReadBytes(dir / "try" / "run" / "kvr_Tavelkor.so"), "kvr_Tavelkor.so");
    EXPECT_EQ(kvrtest::ReadBytes(dir / "try" / "run" / "kvr_Tavelkor.dat"), "container");
    EXPECT_EQ(tryFolder.environment.value("APPDATA").toStdString(), (dir / "try" / "appdata").string());
    EXPECT_EQ(tryFolder.environment.value("XDG_STATE_HOME").toStdString(), (dir / "try" / "state").string());
}

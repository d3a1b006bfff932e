// What a therapist reads when kvr-host cannot start: the missing file, the
// folder it was looked for in, in Polish, in a message box.
#include "StartupFailure.h"
#include "ErrorCopy.h"
#include "HostRun.h"

#include "platform/ExtCtrls.h"
#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

class StartupFailure : public ::testing::Test {
protected:
    StartupFailure() { kvr::SetHostExecutablePath(dir / "bin" / "kvr-host"); }
    ~StartupFailure() override { kvr::SetHostExecutablePath({}); }

    kvrtest::TempDir dir;
};

TEST_F(StartupFailure, TheMessageNamesTheMissingFileAndWhereItWasLookedFor) {
    fs::create_directories(dir / "bin");
    kvrtest::WriteBytes(dir / "bin" / "broken.so", "not a module");
    const std::string bin = (dir / "bin").string();
    const std::string libraries = kvr::InstalledFolder(dir / "bin", kvr::InstalledPart::Libraries).string();
    const std::string data = kvr::InstalledFolder(dir / "bin", kvr::InstalledPart::Data).string();
    fs::create_directories(dir / "elsewhere");
    const struct {
        int status;
        fs::path module;
        bool container;
        std::vector<std::string> said;
        ProgramFile which = ProgramFile::Module;
    } cases[] = {
        {kExitNoModule,
         dir / "bin" / "kvr_Tavelkor.so",
         false,
         {"brak modułu ćwiczeń kvr_Tavelkor.so", "w folderach: " + bin + " i " + libraries}},
        {kExitNoModule,
         dir / "elsewhere" / "mine.so",
         false,
         {"brak modułu ćwiczeń mine.so", "w folderze: " + (dir / "elsewhere").string() + "\n"}},
        {kExitNoModule,
         dir / "bin" / "broken.so",
         false,
         {"modułu ćwiczeń broken.so (w folderze " + bin, "uszkodzony"}},
        {kExitNoModule,
         dir / "bin" / "kvr_hostviews.so",
         false,
         {"okna programu: brak pliku kvr_hostviews.so (biblioteki okna)",
          "w folderach: " + bin + " i " + libraries},
         ProgramFile::Views},
        {kExitNoModule,
         dir / "bin" / "broken.so",
         false,
         {"pliku broken.so (biblioteki okna, w folderze " + bin, "uszkodzony"},
         ProgramFile::Views},
        {kExitNoInit,
         dir / "bin" / "kvr_Tavelkor.so",
         false,
         {"brak pliku zasobów kvr_Tavelkor.dat", "w folderach: " + bin + " i " + data}},
        {kExitNoInit,
         dir / "bin" / "kvr_Tavelkor.so",
         true,
         {"pliku zasobów kvr_Tavelkor.dat (w folderze " + bin, "Tavelkor.txt"}},
    };
    for (const auto& c : cases) {
        if (c.container) {
            kvrtest::WriteBytes(dir / "bin" / "kvr_Tavelkor.dat", "");
        }
        const std::optional<QString> text =
            StartupFailureText(c.status, c.module, "kvr-host: the reason\n", c.which);
        ASSERT_TRUE(text.has_value()) << c.status;
        for (const std::string& part : c.said) {
            EXPECT_TRUE(text->contains(QString::fromStdString(part))) << text->toStdString();
        }
        EXPECT_TRUE(text->endsWith("Szczegóły:\nkvr-host: the reason")) << text->toStdString();
    }
    for (int status : {kExitDone, kExitBadOptions, kExitNoDatabase}) {
        EXPECT_FALSE(StartupFailureText(status, dir / "bin" / "kvr_Tavelkor.so", "").has_value()) << status;
    }
}

TEST_F(StartupFailure, TheMessageIsShownInABox) {
    const TPanel anyControl(nullptr); // the platform makes the application object with its first control
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    ShowStartupFailure("Brak modułu ćwiczeń.");
    EXPECT_EQ(shown, "Brak modułu ćwiczeń.");
}

TEST(ErrorCopy, PassesEverythingOnAndKeepsIt) {
    std::ostringstream out;
    ErrorCopy copy(out);
    std::ostream err(&copy);
    err << "kvr-host: no export \"" << 'X' << "\"\n" << std::flush;
    EXPECT_EQ(out.str(), "kvr-host: no export \"X\"\n");
    EXPECT_EQ(copy.Text(), out.str());
}

} // namespace

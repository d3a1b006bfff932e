#include "log/Log.h"

#include "platform/core/DateTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FormatSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using kvrtest::ScopedEnv;
using kvrtest::TempDir;

namespace {

const AnsiString kLogName = "kvr_Tavelkor";

// A user whose application-data folder is a fresh temporary folder, on a
// manual clock, with day files named by the C locale's "mm/dd/yy".
class LogTest : public ::testing::Test {
protected:
    LogTest()
        : appData_("APPDATA", dir_.path().string()),
          clock_(EncodeDate(2026, 12, 31) + EncodeTime(14, 30, 5, 0)) {}

    fs::path Folder() const { return dir_ / "Dravo" / "Kelvorium" / "Log" / "kvr_Tavelkor"; }
    void MakeBase() const { fs::create_directories(dir_ / "Dravo" / "Kelvorium"); }

    TempDir dir_;
    ScopedEnv appData_;
    kvrtest::ScopedManualClock clock_;
};

} // namespace

TEST_F(LogTest, PreparedFolderReceivesOneFilePerDayWithCrLfAndCodePageBytes) {
    MakeBase();
    PrepareLogFolder(kLogName);
    WriteLog(kLogName, "Rozpoczęcie ładowania zasobów."_a);
    WriteLog(kLogName, "Lista brakujących zasobów:\nNr: 1:\tfot\\kot.jpg"_a);
    EXPECT_EQ(kvrtest::ReadBytes(Folder() / "12-31-26.log"), "14:30:05 > Rozpocz\xEA"
                                                             "cie \xB3"
                                                             "adowania zasob\xF3w.\r\n"
                                                             "14:30:05 > Lista brakuj\xB9"
                                                             "cych zasob\xF3w:\r\nNr: 1:\tfot\\kot.jpg\r\n");

    clock_.clock.Advance(10 * 3600 * 1000); // past midnight: the next day's file
    WriteLog(kLogName, "x");
    EXPECT_EQ(kvrtest::ReadBytes(Folder() / "01-01-27.log"), "00:30:05 > x\r\n");
}

TEST_F(LogTest, MessagesLoseTheSpaceAfterSemicolonsAndTheModuleCode) {
    MakeBase();
    PrepareLogFolder(kLogName);
    WriteLog(kLogName, "Zamknięcie: Props=TavelkorCkPodpis=1; tavelkorEOpoznienie=10; Script=;"_a);
    EXPECT_EQ(kvrtest::ReadBytes(Folder() / "12-31-26.log"),
              "14:30:05 > Zamkni\xEA"
              "cie: Props=CkPodpis=1;EOpoznienie=10;Script=;\r\n");
}

TEST_F(LogTest, NothingIsWrittenOrCreatedWithoutTheBaseFolder) {
    PrepareLogFolder(kLogName); // Dravo/Kelvorium does not exist: one level at a time fails
    WriteLog(kLogName, "lost");
    EXPECT_FALSE(fs::exists(dir_ / "Dravo"));
}

TEST_F(LogTest, ALineIsDroppedWhenTheDayFileCannotBeOpened) {
    MakeBase();
    PrepareLogFolder(kLogName);
    fs::create_directory(Folder() / "12-31-26.log"); // a folder where the file should be
    WriteLog(kLogName, "dropped");                   // must not throw or crash
    EXPECT_TRUE(fs::is_directory(Folder() / "12-31-26.log"));
}

// A log that cannot be written loses its lines and nothing else: no call
// raises, and what stands in the way is left as it was.
TEST_F(LogTest, AnUnwritableLogFolderDropsEveryLine) {
    const struct {
        const char* name;
        fs::path blocked; // a file stands there instead of a folder
        bool readOnly;    // the log's own folder without write permission
    } cases[] = {
        {"the Log folder is a file", "Log", false},
        {"the module's folder is a file", fs::path("Log") / "kvr_Tavelkor", false},
        {"the module's folder is read-only", {}, true},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir_ / "Dravo");
        MakeBase();
        const fs::path base = dir_ / "Dravo" / "Kelvorium";
        if (!c.blocked.empty()) {
            fs::create_directories((base / c.blocked).parent_path());
            kvrtest::WriteBytes(base / c.blocked, "not a folder");
        }
        if (c.readOnly) {
            if (geteuid() == 0) {
                continue; // nothing is read-only to root
            }
            PrepareLogFolder(kLogName);
            fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        PrepareLogFolder(kLogName);
        PurgeOldLogs(kLogName);
        WriteLog(kLogName, "dropped");
        if (!c.blocked.empty()) {
            EXPECT_EQ(kvrtest::ReadBytes(base / c.blocked), "not a folder") << c.name;
        }
        EXPECT_FALSE(fs::exists(Folder() / "12-31-26.log")) << c.name;
        if (c.readOnly) {
            fs::permissions(Folder(), fs::perms::owner_all);
        }
    }
}

TEST_F(LogTest, AlternativeDateFormatsStillNameAFile) {
    MakeBase();
    PrepareLogFolder(kLogName);
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    FormatSettings().DateSeparator = '/';
    WriteLog(kLogName, "x");
    FormatSettings() = saved;
    EXPECT_TRUE(fs::exists(Folder() / "2026-12-31.log"));
}

TEST_F(LogTest, PurgeDeletesDayFilesOlderThan92DaysBeforeMidnight) {
    MakeBase();
    PrepareLogFolder(kLogName);
    const double midnight = EncodeDate(2026, 12, 31);
    struct Case {
        const char* name;
        double age; // days before today's midnight
        bool kept;
    };
    const Case cases[] = {
        {"exactly.log", 92.0, true},
        {"older.log", 92.0 + 5.0 / 24, false},
        {"recent.log", 1.0, true},
        {"old.txt", 400.0, true}, // not a day file
    };
    for (const Case& c : cases) {
        kvrtest::WriteBytes(Folder() / c.name, "x");
        fs::last_write_time(Folder() / c.name, DateTimeToFileTime(midnight - c.age));
    }
    PurgeOldLogs(kLogName);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(Folder() / c.name), c.kept) << c.name;
    }
}

TEST(LogBase, WithoutAnApplicationDataFolderTheHostFolderIsUsed) {
    ScopedEnv appData("APPDATA", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    TempDir host;
    kvr::SetHostExecutablePath(host / "kelvorium");
    EXPECT_EQ(LogBaseFolder(), host.path());
    PrepareLogFolder(kLogName);
    EXPECT_TRUE(fs::is_directory(host / "Log" / "kvr_Tavelkor"));
    kvr::SetHostExecutablePath({});
}

#include "platform/core/FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using kvrtest::ScopedEnv;
using kvrtest::TempDir;

TEST(AppDataFolder, AppDataThenXdgThenHomeThenNothing) {
    ScopedEnv appData("APPDATA", "/a");
    ScopedEnv xdg("XDG_DATA_HOME", "/x");
    ScopedEnv home("HOME", "/h");
    EXPECT_EQ(kvr::AppDataFolder(), std::filesystem::path("/a"));
    {
        ScopedEnv empty("APPDATA", "");
        EXPECT_EQ(kvr::AppDataFolder(), std::filesystem::path("/x"));
        ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(kvr::AppDataFolder(), std::filesystem::path("/h/.local/share"));
        ScopedEnv noHome("HOME", std::nullopt);
        EXPECT_FALSE(kvr::AppDataFolder().has_value());
    }
}

TEST(HostExecutable, ComesFromTheProcessUnlessOverridden) {
    EXPECT_TRUE(kvr::HostExecutablePath().is_absolute());
    kvr::SetHostExecutablePath("/opt/kelvorium/host");
    EXPECT_EQ(kvr::HostFolder(), std::filesystem::path("/opt/kelvorium"));
    kvr::SetHostExecutablePath({});
    EXPECT_NE(kvr::HostFolder(), std::filesystem::path("/opt/kelvorium"));
}

TEST(FindFiles, VisibleRegularFilesWithTheExtensionAndTheirTimes) {
    TempDir dir;
    kvrtest::WriteBytes(dir / "b.log", "x");
    kvrtest::WriteBytes(dir / "A.LOG", "x");
    kvrtest::WriteBytes(dir / ".hidden.log", "x");
    kvrtest::WriteBytes(dir / "notes.txt", "x");
    std::filesystem::create_directory(dir / "folder.log");
    const TDateTime when = EncodeDate(2026, 6, 1) + EncodeTime(12, 0, 0, 0);
    std::filesystem::last_write_time(dir / "b.log", DateTimeToFileTime(when));

    const auto found = kvr::FindFiles(dir.path(), ".log");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "A.LOG");
    EXPECT_EQ(found[1].name, "b.log");
    EXPECT_NEAR(found[1].lastWrite.Val, when.Val, 1e-6);
    EXPECT_TRUE(kvr::FindFiles(dir / "missing", ".log").empty());
}

TEST(Files, CreateOneLevelAppendAndDelete) {
    TempDir dir;
    EXPECT_FALSE(kvr::CreateDir(dir / "a" / "b")); // one level only
    EXPECT_TRUE(kvr::CreateDir(dir / "a"));
    EXPECT_TRUE(kvr::DirectoryExists(dir / "a"));
    EXPECT_TRUE(kvr::AppendToFile(dir / "a" / "f", "one"));
    EXPECT_TRUE(kvr::AppendToFile(dir / "a" / "f", "two"));
    EXPECT_EQ(kvrtest::ReadBytes(dir / "a" / "f"), "onetwo");
    EXPECT_FALSE(kvr::AppendToFile(dir / "missing" / "f", "x"));
    EXPECT_TRUE(kvr::DeleteFile(dir / "a" / "f"));
    EXPECT_FALSE(kvr::DeleteFile(dir / "a" / "f"));
}

// The log's folders and files hold health data: their owner's only, whatever
// the umask, and a link in a file's place is not followed.
TEST(Files, FoldersAndFilesAreTheOwnersOnly) {
    TempDir dir;
    const mode_t before = umask(022);
    EXPECT_TRUE(kvr::CreateDir(dir / "a"));
    EXPECT_TRUE(kvr::CreatePrivateDirs(dir / "b" / "c" / "d"));
    EXPECT_TRUE(kvr::AppendToFile(dir / "a" / "f", "one"));
    kvrtest::WriteBytes(dir / "target", "kept");
    std::filesystem::create_symlink(dir / "target", dir / "a" / "link");
    EXPECT_FALSE(kvr::AppendToFile(dir / "a" / "link", "x"));
    umask(before);
    const auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    for (const auto& folder : {dir / "a", dir / "b", dir / "b" / "c", dir / "b" / "c" / "d"}) {
        EXPECT_EQ(mode(folder), std::filesystem::perms::owner_all) << folder;
    }
    EXPECT_EQ(mode(dir / "a" / "f"),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(kvrtest::ReadBytes(dir / "target"), "kept");
}

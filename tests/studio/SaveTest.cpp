// Saving: the container whole or not at all, the old one kept when the disk
// fills up; the autosave's archive keeps work the content cannot take yet.
#include "studio/BaseEntries.h"
#include "studio/StudioError.h"
#include "studio/WorkArchive.h"
#include "studio/WorkOpener.h"
#include "studio/WorkSaver.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

namespace fs = std::filesystem;

namespace {

studio::StudioWork SixWords(std::size_t recordingBytes) {
    studio::StudioWork work;
    for (const char* word : {"kot", "pies", "dom", "las", "sok", "ser"}) {
        studio::StudioItem item;
        item.word = word;
        work.items.push_back(item);
        work.SetPicture(word, "jpeg of " + std::string(word));
        work.SetRecording(word, std::string(recordingBytes, 'w'));
    }
    return work;
}

} // namespace

// A small disk of its own, mounted for one test (which needs root).
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder);
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) {
            umount(folder_.c_str());
        }
    }
    bool Mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST(SaveTest, ADiskThatFillsUpLeavesTheOldContainerWhole) {
    const kvrtest::TempDir dir;
    const fs::path disk = dir / "disk";
    const SmallDisk small(disk);
    if (!small.Mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here (not root)";
    }
    studio::StudioWork work = SixWords(100);
    studio::SaveWork(work, {}, disk / "moje.dat", {});
    const std::string before = kvrtest::ReadBytes(disk / "moje.dat");
    studio::StudioWork large = SixWords(200'000);
    try {
        studio::SaveWork(large, {}, disk / "moje.dat", {});
        FAIL() << "saved on a full disk";
    } catch (const studio::StudioError& error) {
        EXPECT_NE(std::string(error.what()).find("poprzedni plik pozostał nienaruszony"), std::string::npos);
    }
    EXPECT_EQ(kvrtest::ReadBytes(disk / "moje.dat"), before);
    EXPECT_FALSE(fs::exists(disk / "moje.dat.partial"));
}

TEST(SaveTest, ACancelledSaveWritesNothing) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(100);
    const studio::Progress cancel{nullptr, [] { return true; }};
    EXPECT_THROW(studio::SaveWork(work, {}, dir / "moje.dat", cancel), studio::SaveCancelled);
    EXPECT_FALSE(fs::exists(dir / "moje.dat"));
}

TEST(SaveTest, ASavedContainerOpensAsTheSameWork) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(100);
    const studio::SaveReport report =
        studio::SaveWork(work, studio::BaseEntries(KVR_DEMO_CONTAINER), dir / "moje.dat", {});
    EXPECT_TRUE(report.missing.empty());
    EXPECT_TRUE(report.spoken.empty());
    const studio::OpenedWork opened = studio::OpenWork(dir / "moje.dat");
    EXPECT_TRUE(opened.notEditable.empty());
    EXPECT_EQ(opened.work, work);
}

TEST(SaveTest, TheArchiveKeepsWorkTheContentCannotTakeYet) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(10);
    work.items[1].word = "kot"; // a duplicate
    work.items[2].level = 9;    // a gap
    studio::WriteWorkArchive(work, dir / "praca.kvrwork");
    EXPECT_EQ(studio::ReadWorkArchive(dir / "praca.kvrwork"), work);
    EXPECT_THROW(studio::ReadWorkArchive(KVR_DEMO_CONTAINER), studio::StudioError);
}

TEST(SaveTest, TheDemoOpenedAndSavedAgainLacksNothing) {
    const kvrtest::TempDir dir;
    studio::OpenedWork opened = studio::OpenWork(KVR_DEMO_CONTAINER);
    const studio::SaveReport report =
        studio::SaveWork(opened.work, studio::BaseEntries(KVR_DEMO_CONTAINER), dir / "demo.dat", {});
    EXPECT_TRUE(report.missing.empty()) << report.missing.front();
    EXPECT_TRUE(report.spoken.empty()) << report.spoken.front();
    EXPECT_EQ(studio::OpenWork(dir / "demo.dat").work.items, opened.work.items);
}

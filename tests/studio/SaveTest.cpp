// Saving: the container whole or not at all, the old one kept when the disk
// fills up; the autosave's archive keeps work the content cannot take yet.
#include "studio/BaseEntries.h"
#include "studio/MediaCarry.h"
#include "studio/StudioError.h"
#include "studio/WorkArchive.h"
#include "studio/WorkOpener.h"
#include "studio/WorkSaver.h"

#include "TestSupport.h"
#include "content/ResDatFile.h"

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

// The archive keeps work as it stands: items the content cannot take yet,
// the synthesiser's recordings told from the therapist's, the two pictures
// of a sentence, the file the work is saved in.
TEST(SaveTest, TheArchiveKeepsWorkTheContentCannotTakeYet) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(10);
    work.items[1].word = "kot"; // a duplicate
    work.items[2].level = 9;    // a gap
    studio::StudioItem sentence;
    sentence.kind = studio::ItemKind::Sentence;
    sentence.text = "Kot śpi na stole.";
    sentence.alternative1 = "kot";
    sentence.alternative2 = "pies";
    sentence.picture1 = "kot na stole";
    work.items.push_back(sentence);
    work.SetPicture("kot_na_stole", "first picture");
    work.SetPicture("pies", "second picture");
    work.SetSynthesisedRecording("pies", "synthesised");
    const studio::ArchivedWork archived{work, dir / "moje.dat", true};
    studio::WriteWorkArchive(archived, dir / "praca.kvrwork");
    const studio::ArchivedWork read = studio::ReadWorkArchive(dir / "praca.kvrwork");
    EXPECT_EQ(read, archived);
    EXPECT_EQ(*read.work.Picture("kot na stole"), "first picture");
    EXPECT_EQ(*read.work.Picture("pies"), "second picture");
    EXPECT_TRUE(read.work.IsSynthesised("pies"));
    EXPECT_FALSE(read.work.IsSynthesised("kot"));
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

// Whose voice a recording is survives a save and an opening: the
// synthesiser's recordings are counted as such, and the next save speaks
// nothing again.
TEST(SaveTest, TheSynthesisersRecordingsStayTheSynthesisers) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(100);
    for (const char* word : {"dom", "las"}) {
        work.DropRecording(word);
    }
    const std::vector<ContainerWriter::Entry> base = studio::BaseEntries(KVR_DEMO_CONTAINER);
    const studio::SaveReport first = studio::SaveWork(work, base, dir / "moje.dat", {});
    EXPECT_EQ(first.spoken, (std::vector<std::string>{"dom", "las"}));
    EXPECT_EQ(first.ownRecordings, 4U);
    EXPECT_EQ(first.synthesisedRecordings, 2U);

    studio::OpenedWork opened = studio::OpenWork(dir / "moje.dat");
    EXPECT_EQ(opened.work.synthesised, (std::set<std::string>{"dom", "las"}));
    EXPECT_EQ(opened.work, work);
    const studio::SaveReport again = studio::SaveWork(opened.work, base, dir / "znowu.dat", {});
    EXPECT_TRUE(again.spoken.empty());
    EXPECT_EQ(again.ownRecordings, 4U);
    EXPECT_EQ(again.synthesisedRecordings, 2U);
    // The studio's own list is no part of a base taken from such a container.
    for (const ContainerWriter::Entry& entry : studio::BaseEntries(dir / "moje.dat")) {
        EXPECT_FALSE(entry.name.Bytes().starts_with("studio\\")) << entry.name.ToUtf8();
    }
}

// "wnuczek" renamed "wnuk" takes its picture and recording along; a
// picture another item still uses stays for it.
TEST(SaveTest, ARenamedWordKeepsItsPictureAndRecording) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(100);
    studio::StudioItem shared;
    shared.kind = studio::ItemKind::CategoryWord;
    shared.word = "kot";
    work.items.push_back(shared);
    const std::vector<ContainerWriter::Entry> base = studio::BaseEntries(KVR_DEMO_CONTAINER);
    studio::SaveWork(work, base, dir / "moje.dat", {});

    for (const auto& [from, to] : {std::pair{0, "kocur"}, std::pair{1, "piesek"}}) {
        const studio::StudioItem before = work.items[static_cast<std::size_t>(from)];
        studio::StudioItem after = before;
        after.word = to;
        studio::CarryMedia(work, before, after);
        work.items[static_cast<std::size_t>(from)] = after;
        studio::DropUnusedMedia(work, before);
    }
    EXPECT_EQ(*work.Picture("kocur"), "jpeg of kot");
    EXPECT_EQ(*work.Recording("piesek"), std::string(100, 'w'));
    EXPECT_NE(work.Picture("kot"), nullptr) << "the category's kot still shows it";
    EXPECT_EQ(work.Picture("pies"), nullptr);
    EXPECT_EQ(work.Recording("pies"), nullptr);

    // Saved over the complete container without a question: nothing is missing.
    const studio::SaveReport report = studio::SaveWork(work, base, dir / "moje.dat", {}, [](auto&, bool) {
        ADD_FAILURE() << "asked";
        return false;
    });
    EXPECT_TRUE(report.missing.empty());
    EXPECT_TRUE(report.spoken.empty());
    RESDATFILE container(dir / "moje.dat");
    EXPECT_GE(container.FindEntry(AnsiString::FromUtf8("fot\\kocur.jpg")), 0);
}

// A save that would leave the container lacking something asks first, saying
// what and whether the file it replaces lacks nothing; declined, the old file
// stays as it was.
TEST(SaveTest, ASaveThatWouldLackSomethingAsksFirst) {
    const kvrtest::TempDir dir;
    studio::StudioWork work = SixWords(100);
    const std::vector<ContainerWriter::Entry> base = studio::BaseEntries(KVR_DEMO_CONTAINER);
    studio::SaveWork(work, base, dir / "moje.dat", {});
    const std::string before = kvrtest::ReadBytes(dir / "moje.dat");
    work.pictures.erase(studio::MediaKey("sok"));

    std::vector<std::string> asked;
    bool replacesComplete = false;
    const auto answer = [&](bool yes) {
        return [&asked, &replacesComplete, yes](const std::vector<std::string>& missing, bool complete) {
            asked = missing;
            replacesComplete = complete;
            return yes;
        };
    };
    EXPECT_THROW(studio::SaveWork(work, base, dir / "moje.dat", {}, answer(false)), studio::SaveCancelled);
    EXPECT_EQ(asked, std::vector<std::string>{"fot\\sok.jpg"});
    EXPECT_TRUE(replacesComplete);
    EXPECT_TRUE(kvrtest::ReadBytes(dir / "moje.dat") == before);

    // Unasked, it does not replace a complete container either.
    try {
        studio::SaveWork(work, base, dir / "moje.dat", {});
        FAIL() << "replaced";
    } catch (const studio::StudioError& error) {
        EXPECT_NE(std::string(error.what()).find("brakowałoby: fot\\sok.jpg"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(kvrtest::ReadBytes(dir / "moje.dat") == before);

    const studio::SaveReport report = studio::SaveWork(work, base, dir / "moje.dat", {}, answer(true));
    EXPECT_EQ(report.missing.size(), 1U);
    // Over a file that lacks something already, the question says so.
    EXPECT_THROW(studio::SaveWork(work, base, dir / "moje.dat", {}, answer(false)), studio::SaveCancelled);
    EXPECT_FALSE(replacesComplete);
}

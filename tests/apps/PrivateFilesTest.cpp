// The files kvr-host writes beside the database and for the therapist:
// their owner's only, made so that a link placed beside them changes no
// other file, and whole or not at all.
#include "AnswersCsv.h"
#include "ExportFile.h"
#include "PatientName.h"
#include "PatientReport.h"
#include "PatientStore.h"
#include "ReportContent.h"
#include "UnsavedResults.h"

#include "platform/EventLoop.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::perms Mode(const fs::path& file) {
    return fs::symlink_status(file).permissions() & fs::perms::all;
}

constexpr fs::perms kOwnersOnly = fs::perms::owner_read | fs::perms::owner_write;

// Every file the process writes past `bytes` is refused meanwhile (as a full
// disk would refuse it), without a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_ = {};
};

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvr::EnsureEventLoop();
        oldMask = umask(022);
        std::string notice;
        store = PatientStore::Open(dir / "kvr-host.sqlite", notice);
        ASSERT_TRUE(store) << notice;
        anna = store->Patient("Anna").value();
        FinishedTraining training;
        training.results.correct = 1;
        training.results.total = 1;
        training.startedAt = "2026-12-30T10:00:00.000";
        training.answers.resize(1);
        training.answers[0].item = "=HYPERLINK(\"http://x\")";
        ASSERT_TRUE(store->AddTraining(anna, training));
    }
    void TearDown() override { umask(oldMask); }

    // The writers of the therapist's files, each given its file.
    std::vector<std::pair<std::string, std::function<bool(const fs::path&, std::string&)>>> Writers() {
        return {
            {"history",
             [this](const fs::path& file, std::string& error) {
                 return WriteHistoryCsv("Anna", store->History(anna), file, error);
             }},
            {"answers",
             [this](const fs::path& file, std::string& error) {
                 return WriteAnswersCsv("Anna", store->Answers(anna), file, error);
             }},
            {"report",
             [this](const fs::path& file, std::string& error) {
                 // Without a module: the settings keep their names.
                 return WriteReportPdf(ReadReportContent(*store, anna, "Anna", {}, ModuleSettings()), file,
                                       error);
             }},
        };
    }

    kvrtest::TempDir dir;
    mode_t oldMask = 0;
    std::unique_ptr<PatientStore> store;
    long long anna = 0;
};

// With the umask at 022 every file is still its owner's only; a link placed
// under the name of the file written beside the export leaves its target
// as it was, and the export is written all the same.
TEST_F(PrivateFilesTest, ExportsAreTheOwnersOnlyAndFollowNoLinkBesideThem) {
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        const fs::path file = dir / (name + ".out");
        const fs::path victim = dir / (name + ".victim");
        kvrtest::WriteBytes(victim, "another file");
        fs::create_symlink(victim, fs::path(file.string() + ".tmp-" + std::to_string(getpid())));
        std::string error;
        ASSERT_TRUE(write(file, error)) << error;
        EXPECT_EQ(kvrtest::ReadBytes(victim), "another file");
        EXPECT_EQ(Mode(file), kOwnersOnly);
        EXPECT_FALSE(
            fs::exists(fs::symlink_status(fs::path(file.string() + ".tmp-" + std::to_string(getpid())))));
        EXPECT_GT(fs::file_size(file), 100U);
    }
}

// A write cut short (the disk refusing more) leaves the earlier file whole.
TEST_F(PrivateFilesTest, AFailedRewriteLeavesTheEarlierFileWhole) {
    for (const auto& [name, write] : Writers()) {
        SCOPED_TRACE(name);
        const fs::path file = dir / (name + ".out");
        const std::string earlier(40, 'e');
        kvrtest::WriteBytes(file, earlier);
        std::string error;
        bool written = true;
        {
            const FileSizeLimit limit(60);
            written = write(file, error);
        }
        EXPECT_FALSE(written);
        EXPECT_NE(error.find("nie można zapisać"), std::string::npos) << error;
        EXPECT_EQ(kvrtest::ReadBytes(file), earlier);
    }
    // The rewrite of the kept results after an import, the same way: its
    // training is in the database already, so only the rewrite is left.
    const fs::path kept = dir / "state" / "unsaved-results.jsonl";
    const UnsavedResults unsaved({kept});
    FinishedTraining training;
    training.uid = "stored";
    ASSERT_TRUE(store->AddTraining(anna, training));
    ASSERT_TRUE(unsaved.Keep("Anna", std::nullopt, training));
    kvrtest::WriteBytes(kept, kvrtest::ReadBytes(kept) + std::string(100, 'x') + "\n");
    const std::string before = kvrtest::ReadBytes(kept);
    {
        const FileSizeLimit limit(50);
        EXPECT_EQ(unsaved.Import(*store).unreadable, 1);
    }
    EXPECT_EQ(kvrtest::ReadBytes(kept), before);
    EXPECT_EQ(Mode(kept), kOwnersOnly);
    EXPECT_EQ(Mode(kept.parent_path()), fs::perms::owner_all);
}

// Text cells a spreadsheet would run as a formula are written as text; numbers never.
TEST_F(PrivateFilesTest, CsvTextsThatLookLikeFormulasAreKeptAsText) {
    const struct {
        std::string text;
        std::string cell;
    } cases[] = {
        {"=1+1", "\"'=1+1\""},         {"+48 600", "\"'+48 600\""}, {"-ka", "\"'-ka\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""}, {"\tx", "\"'\tx\""},         {"\rx", "\"'\rx\""},
        {"Anna", "\"Anna\""},          {"a=b", "\"a=b\""},          {"", "\"\""},
        {"\"=\"", "\"\"\"=\"\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvQuoted(c.text), c.cell) << c.text;
    }
    std::string error;
    ASSERT_TRUE(WriteAnswersCsv("-Anna", store->Answers(anna), dir / "a.csv", error)) << error;
    const std::string csv = kvrtest::ReadBytes(dir / "a.csv");
    EXPECT_NE(csv.find("\r\n\"'-Anna\",\"2026-12-30T10:00:00.000\",0,0,0,\"'=HYPERLINK(\"\"http://x\"\")\","),
              std::string::npos)
        << csv;
}

TEST(PatientNames, ControlAndDirectionCharactersAreRefused) {
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"Anna Łęcka", true},
        {"Анна", true},
        {"אבי כהן", true},                                          // right-to-left letters themselves
        {"Jan \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", true}, // emoji joined by U+200D
        {"", false},
        {"   ", false},
        {"Anna\nNowak", false},
        {"Anna\tNowak", false},
        {"Anna\x7F", false},
        {"Anna \xC2\x85", false}, // U+0085, a C1 control
        {"Anna \xE2\x80\xAE"
         "kewoN",
         false},                      // U+202E, an override
        {"Anna \xE2\x80\xAA", false}, // U+202A
        {"Anna \xE2\x81\xA6"
         "x\xE2\x81\xA9",
         false},              // U+2066 … U+2069, isolates
        {"Anna \xFF", false}, // no UTF-8
    };
    for (const auto& c : cases) {
        const std::optional<std::string> refused = RefusedName(c.name);
        EXPECT_EQ(!refused, c.taken) << c.name << ": " << refused.value_or("");
        if (refused) {
            EXPECT_NE(refused->find("nazwisko pacjenta"), std::string::npos) << *refused;
        }
    }
}

TEST_F(PrivateFilesTest, TheStoreRefusesSuchNamesAtEntry) {
    EXPECT_FALSE(store->Patient("Ewa\xE2\x80\xAE"));
    EXPECT_NE(store->LastError().find("kierunek tekstu (U+202E)"), std::string::npos) << store->LastError();
    EXPECT_FALSE(store->Rename(anna, "Anna\nNowak"));
    EXPECT_NE(store->LastError().find("znak sterujący"), std::string::npos) << store->LastError();
    EXPECT_EQ(store->PatientNames(), std::vector<std::string>{"Anna"});
}

} // namespace

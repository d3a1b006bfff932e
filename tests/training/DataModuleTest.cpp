#include "training/TavelkorData.h"

#include "content/ContainerWriter.h"
#include "platform/core/Cp1250.h"
#include "platform/core/DateTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RandomSeed.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kContent = "PODSTAWOWE\n1. kot\n2. pies\n";

// A host folder and an application-data folder of its own, so the module's
// log lands in the test's folder.
class DataModule : public ::testing::Test {
protected:
    DataModule() : appData(dir / "appdata"), env("APPDATA", appData.string()) {
        fs::create_directories(LogBase());
        fs::create_directories(dir / "host");
    }

    fs::path LogBase() const { return appData / "Dravo" / "Kelvorium"; }
    fs::path LogFolder() const { return LogBase() / "Log" / "kvr_Tavelkor"; }
    fs::path Host() const { return dir / "host"; }

    void WriteContainer(const fs::path& folder, bool withText) const {
        ContainerWriter writer;
        if (withText) {
            writer.Add("Tavelkor.txt", kContent);
        }
        writer.Add("fot\\kot.jpg", "jpeg");
        writer.WriteTo(folder / "kvr_Tavelkor.dat");
    }

    std::unique_ptr<TTavelkorData> Create() const {
        return std::unique_ptr<TTavelkorData>(MakeComponent<TTavelkorData>(nullptr, Host()));
    }

    // Today's log file in UTF-8, or "" when there is none.
    std::string LogText() const {
        for (const kvr::FoundFile& file : kvr::FindFiles(LogFolder(), ".log")) {
            return kvr::cp1250::ToUtf8(kvrtest::ReadBytes(LogFolder() / file.name));
        }
        return "";
    }

    kvrtest::TempDir dir;
    fs::path appData;
    kvrtest::ScopedEnv env;
    kvrtest::ScopedMessages messages;
};

TEST_F(DataModule, WithoutContainerReportsMinusOneAndStillSetsUpTheLog) {
    const fs::path old = LogFolder() / "old.log";
    const fs::path recent = LogFolder() / "recent.log";
    fs::create_directories(LogFolder());
    kvrtest::WriteBytes(old, "x");
    kvrtest::WriteBytes(recent, "x");
    fs::last_write_time(old, DateTimeToFileTime(Date() - 93.0));
    fs::last_write_time(recent, DateTimeToFileTime(Date() - 91.0));
    const auto data = Create();
    EXPECT_EQ(data->openError, -1);
    EXPECT_EQ(data->Name(), "TavelkorData");
    EXPECT_TRUE(fs::is_directory(LogFolder()));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_TRUE(data->questSets.empty()) << "no content is loaded";
    EXPECT_TRUE(messages.recorder.messages.empty());
    const std::string log = LogText();
    EXPECT_NE(log.find(" > Nie można otworzyć pliku zasobów w folderze: " + Host().string() + "\r\n"),
              std::string::npos)
        << log;
}

TEST_F(DataModule, CreatesTheLogFolderItself) {
    const auto data = Create();
    EXPECT_TRUE(fs::is_directory(LogFolder()));
}

TEST_F(DataModule, WithoutContentTextReportsOneAndRunsNoCheck) {
    WriteContainer(Host(), false);
    const auto data = Create();
    EXPECT_EQ(data->openError, 1);
    const std::string log = LogText();
    EXPECT_NE(log.find(" > Wystąpił błąd przy ładowaniu zasobów.\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Lista"), std::string::npos) << log;
}

TEST_F(DataModule, LoadsTheContentAndLogsWhatIsMissing) {
    WriteContainer(Host(), true);
    const auto data = Create();
    EXPECT_EQ(data->openError, 0);
    ASSERT_EQ(data->questSets.size(), 6U);
    EXPECT_EQ(data->questSets[0][0].size(), 2U);
    EXPECT_EQ(data->pictureList.size(), 2U);
    const std::string log = LogText();
    const std::vector<std::string> expected = {
        " > Rozpoczęcie ładowania zasobów.\r\n",
        " > Ładowanie zasobów zakończone pomyślnie.\r\n",
        " > Lista brakujących zasobów:\r\nNr: 2:\tfot\\pies.jpg\r\n"
        "Poziom: 1\t1:\twav\\pytania\\O_co_dokładnie_chodzi.wav\r\n"
        "Poziom: 1\t2:\twav\\pytania\\O_co_dokładnie_chodzi.wav\r\n",
    };
    std::size_t from = 0;
    for (const std::string& entry : expected) {
        const std::size_t at = log.find(entry, from);
        ASSERT_NE(at, std::string::npos) << entry << "in\n" << log;
        from = at + entry.size();
    }
    EXPECT_EQ(from, log.size());
}

TEST_F(DataModule, StreamingConstructorOpensTheContainerInTheCurrentDirectoryWithoutALog) {
    WriteContainer(Host(), true);
    const fs::path previous = fs::current_path();
    fs::current_path(Host());
    TTavelkorData* data = MakeComponent<TTavelkorData>(nullptr);
    fs::current_path(previous);
    EXPECT_EQ(data->openError, 0);
    EXPECT_EQ(data->questSets[0][0].size(), 2U);
    EXPECT_FALSE(fs::exists(LogBase() / "Log"));
    delete data;
}

TEST_F(DataModule, ClearLevelRecordsForgetsTheLastTrainingButNotTheContent) {
    WriteContainer(Host(), true);
    const auto data = Create();
    data->levelRecords.resize(2);
    data->levelChangeMark = 'C';
    data->exerParam1 = 4;
    data->ClearLevelRecords();
    EXPECT_TRUE(data->levelRecords.empty());
    EXPECT_EQ(data->levelChangeMark, 0);
    EXPECT_EQ(data->exerParam1, 4);
    EXPECT_EQ(data->questSets[0][0].size(), 2U);
}

TEST_F(DataModule, IsDestroyedWithItsOwner) {
    auto* owner = new TComponent(nullptr);
    TTavelkorData* data = MakeComponent<TTavelkorData>(owner, Host());
    EXPECT_EQ(owner->FindComponent("TavelkorData"), data);
    delete owner;
}

std::vector<int> Draws(TTavelkorData& data, int n, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(data.RandomBelow(n));
    }
    return out;
}

TEST_F(DataModule, RandomDrawsComeFromOneGeneratorSeededFromTheClock) {
    const TDateTime start = EncodeDate(2024, 3, 1) + EncodeTime(10, 0, 0, 500);
    std::vector<int> first;
    std::vector<int> sameSecond;
    std::vector<int> nextSecond;
    {
        kvrtest::ScopedManualClock clock(start);
        first = Draws(*Create(), 1000, 20);
        clock.clock.Advance(300);
        sameSecond = Draws(*Create(), 1000, 20);
        clock.clock.Advance(1000);
        nextSecond = Draws(*Create(), 1000, 20);
    }
    EXPECT_EQ(first, sameSecond);
    EXPECT_NE(first, nextSecond);
    // A program that fixes the seed gets the same draws at any moment.
    kvr::FixRandomSeed(42);
    std::vector<int> fixed;
    std::vector<int> fixedLater;
    {
        kvrtest::ScopedManualClock clock(start);
        fixed = Draws(*Create(), 1000, 20);
        clock.clock.Advance(5000);
        fixedLater = Draws(*Create(), 1000, 20);
    }
    kvr::FixRandomSeed(std::nullopt);
    EXPECT_EQ(fixed, fixedLater);
    EXPECT_NE(fixed, first);
    for (int draw : first) {
        EXPECT_GE(draw, 0);
        EXPECT_LT(draw, 1000);
    }
}

TEST_F(DataModule, SeedMakesTheDrawsRepeatable) {
    const auto data = Create();
    data->Seed(7);
    const std::vector<int> once = Draws(*data, 6, 50);
    data->Seed(7);
    EXPECT_EQ(Draws(*data, 6, 50), once);
    EXPECT_NE(std::count(once.begin(), once.end(), once.front()), 50) << "the draws vary";
    EXPECT_EQ(Draws(*data, 1, 5), std::vector<int>(5, 0));
    EXPECT_EQ(data->RandomBelow(0), 0);
    EXPECT_EQ(data->RandomBelow(-3), 0);
}

} // namespace

#include "ExerciseFixture.h"
#include "SolidJpeg.h"

#include "log/Log.h"
#include "platform/core/Cp1250.h"
#include "platform/core/FileSystem.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using enum TrainingState;

// Trainings on a container whose pictures or recordings are damaged, or with
// a log that cannot be written: the training goes on to its results.
class DamagedResources : public kvrtest::ExerciseFixture {
protected:
    static fs::path LogFolder() { return LogBaseFolder() / "Log" / "kvr_Tavelkor"; }

    static std::size_t Count(const std::vector<std::string>& messages, const std::string& message) {
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
    }

    // The picture file each shown slot (1-based) was to show.
    std::map<int, std::string> BoardFiles() const {
        const SngQuest& task = window->currentTask;
        std::map<int, std::string> files;
        files[task.targetSlot + 1] = task.pictureFiles.at(0).ToUtf8();
        for (const SngQuest& distractor : task.distractors) {
            files[distractor.targetSlot + 1] = distractor.pictureFiles.at(0).ToUtf8();
        }
        return files;
    }
    bool SlotEmpty(int slot) const {
        const TGraphic* graphic = Picture(slot)->Picture()->Graphic();
        return graphic == nullptr || graphic->Empty();
    }

    // A whole training, answered right, shown modally: its answers.
    int TrainModally() {
        int replies = 0;
        EXPECT_EQ(RunModal([&] { replies = RunTraining(AlwaysRight); }), mrCancel);
        return replies;
    }
};

const std::string kPictureFault = "Nie można wyświetlić obrazka (nie JPEG albo niepełny): ";
const std::string kRecordingFault = "Nie można odtworzyć nagrania (nie WAV albo uszkodzone): ";

// The slot stays empty, the patient answers as usual, and the log names the
// picture once a training, however many tasks show it.
TEST_F(DamagedResources, APictureThatDoesNotDecodeLeavesItsSlotEmpty) {
    const std::string good = kvrtest::SolidJpeg(clRed);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a JPEG", "GIF89a, not what the name says"},
        {"cut short in its scan", good.substr(0, good.size() - 4)},
        {"without its end marker", good.substr(0, good.size() - 2)},
    };
    for (const auto& c : cases) {
        Load(kvrtest::BasicContent(1, 4), {}, {{"fot\\p2.jpg", c.bytes}});
        for (const int training : {1, 2}) {
            Panel().UDPoziom->SetPosition(1); // the last training moved the level up
            Start();
            ASSERT_TRUE(TickUntilState(stAnswer)) << c.name;
            for (const auto& [slot, file] : BoardFiles()) {
                EXPECT_EQ(SlotEmpty(slot), file == "fot\\p2.jpg")
                    << c.name << ": slot " << slot << ", " << file;
            }
            EXPECT_EQ(RunTraining(AlwaysRight), 4) << c.name;
            ASSERT_EQ(results.size(), static_cast<std::size_t>(training)) << c.name;
            EXPECT_EQ(results.back().correct, 4) << c.name;
            EXPECT_EQ(Count(LogMessages(), kPictureFault + "fot\\p2.jpg"), static_cast<std::size_t>(training))
                << c.name << ", training " << training;
        }
        EXPECT_TRUE(messages.recorder.messages.empty()) << c.name;
        fs::remove_all(LogFolder());
        fs::create_directories(LogFolder());
    }
}

TEST_F(DamagedResources, ARecordingThatIsNoWavIsSilent) {
    const std::string noWav = "RIFF\x04\0\0\0WAVE and then no chunk";
    Load(kvrtest::BasicContent(1, 4), {},
         {{"wav\\_najlatwiejsze\\p1.wav", noWav}, {"wav\\_ping_dobrze.wav", "ID3 an MP3 after all"}});
    Panel().CkInformacjaSluchowa->SetChecked(true);
    EXPECT_EQ(TrainModally(), 4);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, 4);
    const std::vector<std::string> played = TakePlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sync wav\\_najlatwiejsze\\p2.wav"), 1)
        << "the others play";
    for (const std::string silent : {"wav\\_najlatwiejsze\\p1.wav", "wav\\_ping_dobrze.wav"}) {
        EXPECT_EQ(
            std::count_if(played.begin(), played.end(),
                          [&](const std::string& name) { return name.find(silent) != std::string::npos; }),
            0)
            << silent;
        EXPECT_EQ(Count(LogMessages(), kRecordingFault + silent), 1U) << silent;
    }
    EXPECT_TRUE(messages.recorder.messages.empty());
}

// Nothing of the log reaches the patient: the training runs to its results
// with a file where the log's folder should be.
TEST_F(DamagedResources, AnUnwritableLogLeavesTheTrainingAlone) {
    Load(kvrtest::BasicContent(1, 4), {}, {{"fot\\p2.jpg", "no picture"}});
    fs::remove_all(LogFolder());
    kvrtest::WriteBytes(LogFolder(), "not a folder");
    EXPECT_EQ(TrainModally(), 4);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].correct, 4);
    EXPECT_TRUE(messages.recorder.messages.empty());
    EXPECT_EQ(kvrtest::ReadBytes(LogFolder()), "not a folder");
}

// Each training ends at once with "KONIEC TRENINGU" and an empty record for
// the host, never as if its 30 minutes were over: a content text without
// items, on which the module starts, and a level whose three pictures cannot
// fill the board of four the settings start with (the board is never
// completed, so nothing can be asked).
TEST_F(DamagedResources, ATrainingWithoutATaskEndsAtOnce) {
    for (const std::string& content :
         std::vector<std::string>{"PODSTAWOWE\nkot\n", kvrtest::BasicContent(1, 3)}) {
        Load(content);
        Start();
        ASSERT_TRUE(TickUntilState(stEnd)) << content;
        EXPECT_EQ(MainText(), "KONIEC TRENINGU") << content;
        ASSERT_TRUE(TickUntil([this] { return Closed(); }, 200)) << content;
        ASSERT_EQ(results.size(), 1U) << content;
        EXPECT_EQ(results[0].total, 0) << content;
        results.clear();
    }
    EXPECT_NE(Count(LogMessages(), "Tekst zasobów nie zawiera żadnego zadania."), 0U);
    EXPECT_TRUE(messages.recorder.messages.empty());
}

} // namespace

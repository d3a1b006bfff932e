// The demo container the build generates (content/): the module finds all it
// asks for in it, and trainings in every mode of the settings page run on it.
#include "content/ContentLoader.h"
#include "content/media/ResDatFileMedia.h"
#include "controlbar/CClock.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fs = std::filesystem;

namespace {

// The recordings and bitmaps the exercise window and the control bar ask for
// by fixed names.
const char* const kFixedNames[] = {
    "std\\wav\\Proszę wskazać właściwy obrazek.wav",
    "std\\wav\\Prawda czy fałsz.wav",
    "std\\wav\\_saytimeexp.wav",
    "wav\\_ping_dobrze.wav",
    "wav\\_ping_źle.wav",
    "_silence_1_0.wav",
    "std\\_głośnik.bmp",
};

std::uint32_t Le(const std::vector<char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// "PCM 44100 Hz, 1 channel, 16 bits" from a WAV's "fmt " chunk, or what is wrong.
std::string WavFormat(const std::vector<char>& bytes) {
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE") {
        return "not a WAV file";
    }
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + Le(bytes, at + 4, 4)) {
        if (std::string(bytes.data() + at, 4) == "fmt " && at + 24 <= bytes.size()) {
            return std::string(Le(bytes, at + 8, 2) == 1 ? "PCM " : "not PCM ") +
                   std::to_string(Le(bytes, at + 12, 4)) + " Hz, " + std::to_string(Le(bytes, at + 10, 2)) +
                   " channel, " + std::to_string(Le(bytes, at + 22, 2)) + " bits";
        }
    }
    return "no fmt chunk";
}

class DemoContent : public ::testing::Test {
protected:
    DemoContent() : container(KVR_DEMO_CONTAINER) {
        if (container.status == 0) {
            LoadContentText(container, questSets, pictureList, [](const AnsiString&) {});
        }
    }

    // Every name the module and the control bar ask for that the container lacks.
    std::vector<std::string> Missing() const {
        std::vector<AnsiString> wanted;
        for (const char* name : kFixedNames) {
            wanted.push_back(AnsiString::FromUtf8(name));
        }
        for (int frame = 0; frame <= CClock::kLastFrame; ++frame) {
            for (int tile = 0; tile < CClock::kTileCount; ++tile) {
                wanted.push_back(CClock::EntryName(tile, frame));
            }
        }
        for (const QuestSet& set : questSets) {
            for (const QuestTopic& topic : set) {
                for (const SngQuest& item : topic) {
                    wanted.insert(wanted.end(), item.pictureFiles.begin(), item.pictureFiles.end());
                    wanted.push_back(item.recording1);
                    if (!item.phrase2.IsEmpty()) {
                        wanted.push_back(item.recording2);
                    }
                    if (!item.pauseRecording.IsEmpty()) {
                        wanted.push_back(item.pauseRecording);
                    }
                }
            }
        }
        std::vector<std::string> missing;
        for (const AnsiString& name : wanted) {
            if (container.FindEntry(name) < 0) {
                missing.push_back(name.ToUtf8());
            }
        }
        return missing;
    }

    RESDATFILE container;
    std::vector<QuestSet> questSets;
    std::vector<AnsiString> pictureList;
};

TEST_F(DemoContent, TheCheckFindsNothingMissing) {
    const kvrtest::ToolResult run = kvrtest::RunTool(KVR_CONTENT_TOOL, {"check", KVR_DEMO_CONTAINER});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "Lista brakujących zasobów:\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(DemoContent, EveryPictureRecordingAndBitmapAskedForIsThere) {
    ASSERT_EQ(container.status, 0);
    EXPECT_EQ(Missing(), std::vector<std::string>());
}

// The module takes every recording for 44.1 kHz mono 16-bit when it times it,
// and shows the pictures stretched into its slots.
TEST_F(DemoContent, RecordingsAreCdRateMonoAndPicturesDecode) {
    ASSERT_EQ(container.status, 0);
    TPanel owner(nullptr);
    auto* image = new TImage(&owner);
    int recordings = 0;
    int jpegs = 0;
    for (int i = 0; i < static_cast<int>(container.entries.size()); ++i) {
        const FILEENTRY& entry = container.entries[static_cast<std::size_t>(i)];
        const std::string name = entry.name.ToUtf8();
        if (entry.type == kEntryWav) {
            std::vector<char> bytes;
            ASSERT_TRUE(container.ReadEntry(i, bytes)) << name;
            EXPECT_EQ(WavFormat(bytes), "PCM 44100 Hz, 1 channel, 16 bits") << name;
            ++recordings;
        } else if (entry.type == kEntryJpeg) {
            LoadJpegPicture(container, i, image);
            EXPECT_EQ(image->Picture()->Graphic()->Width(), 640) << name;
            EXPECT_EQ(image->Picture()->Graphic()->Height(), 480) << name;
            ++jpegs;
        } else if (entry.type == kEntryBmp) {
            EXPECT_TRUE(LoadBitmapPicture(container, i, image)) << name;
        } else {
            EXPECT_EQ(name, "tavelkor.txt") << "an entry of type " << int{entry.type};
        }
    }
    EXPECT_GT(recordings, 100);
    EXPECT_GT(jpegs, 100);
}

// From level 52 on the basic set is shown in a row of three pictures, which
// holds a choice between two but no board of four or six.
TEST_F(DemoContent, TheRowLevelsOfTheBasicSetHoldOnlyChoicesBetweenTwoPictures) {
    ASSERT_EQ(container.status, 0);
    constexpr int kFirstRowLevel = 52;
    constexpr int kLastLevel = 58;
    // Up to level 52 a run ends once fewer unused items are left than a board
    // of six: two more than that give each level at least three answers.
    constexpr int kEnoughItems = 6 + 2;
    const QuestTopic& basic = questSets.at(0).at(0);
    for (int level = kFirstRowLevel; level <= kLastLevel; ++level) {
        int items = 0;
        for (const SngQuest& item : basic) {
            if (item.level != level) {
                continue;
            }
            ++items;
            const std::string what = "level " + std::to_string(level) + ": " + item.Describe().ToUtf8();
            EXPECT_EQ(int{item.kind}, 3) << what;
            EXPECT_TRUE(item.correctPosition == 1 || item.correctPosition == 2)
                << what << " has no right answer: " << item.highlight.ToUtf8();
            EXPECT_EQ(item.pictureFiles.size(), 2U) << what;
            for (const AnsiString& file : item.pictureFiles) {
                EXPECT_GE(container.FindEntry(file), 0) << what << ": " << file.ToUtf8();
            }
        }
        EXPECT_GE(items, kEnoughItems) << "level " << level;
    }
}

// A mode without content would end at once; a level without enough pictures
// for its boards is warned about.
TEST_F(DemoContent, TrainingsInEveryModeRunWithoutAWarning) {
    const struct {
        const char* mode;
        std::vector<std::string> settings;
    } modes[] = {
        {"default settings", {}},
        {"six elements", {"--set", "UDNoElements=6"}},
        {"the row levels, six elements", {"--set", "EPoziom=52", "--set", "UDNoElements=6"}},
        {"words by category", {"--set", "CkZestawy=1", "--set", "RBSlowa=1", "--set", "UDNoElements=6"}},
        {"definitions", {"--set", "CkZestawy=1", "--set", "RBDefinicje=1", "--set", "UDNoElements=6"}},
        {"sentences", {"--set", "CkZestawy=1", "--set", "RBZdania=1"}},
        {"structures", {"--set", "CkZestawy=1", "--set", "RBStruktury=1"}},
        {"words in context",
         {"--set", "CkZestawy=1", "--set", "RBSlowaKontekst=1", "--set", "UDNoElements=6"}},
        {"words", {"--set", "CkZestawy=1", "--set", "RBSlowaWymieszane=1", "--set", "UDNoElements=6"}},
        {"true or false", {"--set", "CkPrawdaFalsz=1"}},
        {"true or false, second level", {"--set", "CkPrawdaFalsz=1", "--set", "EPoziomTF=2"}},
    };
    const kvrtest::TempDir appData;
    const kvrtest::ScopedEnv noLog("APPDATA", appData.path().string());
    for (const auto& m : modes) {
        std::vector<std::string> args = {"simulate", KVR_DEMO_CONTAINER, "--seed", "1"};
        args.insert(args.end(), m.settings.begin(), m.settings.end());
        const kvrtest::ToolResult run = kvrtest::RunTool(KVR_CONTENT_TOOL, args);
        ASSERT_EQ(run.exitCode, 0) << m.mode << "\n" << run.err;
        EXPECT_EQ(run.err.find("warning:"), std::string::npos) << m.mode << "\n" << run.err;
        EXPECT_EQ(run.err.find("a board that could not be completed"), std::string::npos) << m.mode << "\n"
                                                                                          << run.err;
        std::size_t answers = 0;
        for (std::size_t at = 0; (at = run.out.find("{\"event\":\"answer\"", at)) != std::string::npos;
             ++at) {
            ++answers;
        }
        EXPECT_GE(answers, 4U) << m.mode << "\n" << run.err;
    }
}

// Regenerating from the same sources, with the recordings taken from the
// build's cache, gives the container byte for byte.
TEST_F(DemoContent, TheSameSourcesGiveTheSameContainer) {
    const kvrtest::TempDir dir;
    const kvrtest::ToolResult stage =
        kvrtest::RunTool(KVR_DEMO_TOOL, {"stage", KVR_DEMO_SOURCE, (dir / "stage").string(), KVR_DEMO_CACHE,
                                         KVR_SPEECH_SCRIPT});
    ASSERT_EQ(stage.exitCode, 0) << stage.err;
    EXPECT_NE(stage.out.find("(0 spoken now)"), std::string::npos) << stage.out;
    const kvrtest::ToolResult pack =
        kvrtest::RunTool(KVR_PACK_PATH, {"create", (dir / "again.dat").string(), (dir / "stage").string()});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    EXPECT_TRUE(kvrtest::ReadBytes(dir / "again.dat") == kvrtest::ReadBytes(KVR_DEMO_CONTAINER));
}

} // namespace

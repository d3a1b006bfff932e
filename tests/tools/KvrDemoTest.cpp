// Runs the built kvr-demo on small source folders.
#include "platform/core/AnsiString.h"

#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::string> kSources = {
    {"Tavelkor.txt", "PODSTAWOWE\n1. kot\n2. pies\n"},
    {"pictures.txt", "# animals\nkot 🐈\npies 🐕\n"},
    {"recordings.txt", "wav\\_najlatwiejsze\\_pause.wav\tsilence\t0.5\n_silence_1_0.wav\tsilence\t1.0\n"},
};

class KvrDemo : public ::testing::Test {
protected:
    // The sources with some files replaced.
    void WriteSources(const std::map<std::string, std::string>& replaced = {}) const {
        fs::create_directories(dir / "source");
        for (const auto& [file, text] : kSources) {
            kvrtest::WriteBytes(dir / "source" / file, replaced.contains(file) ? replaced.at(file) : text);
        }
    }
    kvrtest::ToolResult Stage() const {
        return kvrtest::RunTool(KVR_DEMO_TOOL, {"stage", (dir / "source").string(), (dir / "stage").string(),
                                                (dir / "cache").string(), KVR_SPEECH_SCRIPT, "--jobs", "2"});
    }

    kvrtest::TempDir dir;
};

TEST_F(KvrDemo, StagesTheContentAndSpeaksOnlyWhatIsNew) {
    WriteSources();
    const kvrtest::ToolResult first = Stage();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // kot, pies, the question, the pause and the silence.
    EXPECT_NE(first.out.find("2 pictures, 81 bitmaps, 5 recordings (5 spoken now)"), std::string::npos)
        << first.out;
    EXPECT_EQ(kvrtest::ReadBytes(dir / "stage" / "Tavelkor.txt"), "PODSTAWOWE\n1. kot\n2. pies\n");
    for (const char* file : {"fot/kot.jpg", "fot/pies.jpg", "std/_głośnik.bmp", "std/clock_7_3C.bmp",
                             "wav/_najlatwiejsze/kot.wav", "wav/pytania/O_co_dokładnie_chodzi.wav"}) {
        EXPECT_TRUE(fs::is_regular_file(dir / "stage" / file)) << file;
    }

    kvrtest::WriteBytes(dir / "stage" / "stale.wav", "left from before");
    const kvrtest::ToolResult again = Stage();
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("(0 spoken now)"), std::string::npos) << again.out;
    EXPECT_FALSE(fs::exists(dir / "stage" / "stale.wav")) << "the stage folder is made anew";

    WriteSources({{"Tavelkor.txt", "PODSTAWOWE\n1. kot\n2. pies\n3. Żółw\n"},
                  {"pictures.txt", "kot 🐈\npies 🐕\nŻółw 🐢\n"}});
    const kvrtest::ToolResult changed = Stage();
    ASSERT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_NE(changed.out.find("(1 spoken now)"), std::string::npos) << changed.out;
    EXPECT_EQ(kvrtest::ReadBytes(dir / "stage" / "Tavelkor.txt"),
              AnsiString::FromUtf8("PODSTAWOWE\n1. kot\n2. pies\n3. Żółw\n").Bytes())
        << "the content text is stored in code page 1250";
}

// Faults in the sources stop the run with the file, line or name to mend.
TEST_F(KvrDemo, FaultsInTheSourcesAreNamed) {
    const struct {
        std::string file;
        std::string text;
        std::string message;
    } cases[] = {
        {"Tavelkor.txt", "PODSTAWOWE\n1. kot 😀\n",
         "Tavelkor.txt:2: a character that code page 1250 cannot hold"},
        {"Tavelkor.txt", "słowa ZWIERZĘTA\n1. kot\n", "raises the notice \"!: !\""},
        {"Tavelkor.txt", "zdania DOM\nkot # pies 1. Na stole śpi <b>kocur</b> sąsiada.\n",
         "has no correct answer"},
        {"Tavelkor.txt", "PODSTAWOWE\n1. kot\n2. Kot\n",
         "\"fot\\kot.jpg\" and \"fot\\Kot.jpg\" are two different things to the module"},
        {"Tavelkor.txt", "PODSTAWOWE\n1. kot\n2. żaba\n",
         "pictures.txt says nothing about the pictures żaba"},
        {"pictures.txt", "kot 🐈\npies A\n", "\"A\" is not one emoji of the font"},
        {"pictures.txt", "kot 🐈\npies 🐕@320,240\n", "pictures.txt:2: \"🐕@320,240\" is not EMOJI@X,Y,SIZE"},
        {"pictures.txt", "kot 🐈\nkot 🐕\npies 🐕\n", "pictures.txt:2: \"kot\" is listed twice"},
        {"recordings.txt", "_silence_1_0.wav\tsilence\t1.0\n",
         "the pause recording \"wav\\_najlatwiejsze\\_pause.wav\""},
        {"recordings.txt", "_silence_1_0.wav\n", "recordings.txt:1: a name and, after a tab"},
        {"recordings.txt", "wav\\_najlatwiejsze\\_pause.wav\tsilence\t0.5\nwav\\x.wav\ttone\tmedium\tHej\n",
         "the speech script failed for \"tone\" \"medium\" \"Hej\": speak.sh: tone is high or low"},
    };
    for (const auto& c : cases) {
        WriteSources({{c.file, c.text}});
        const kvrtest::ToolResult run = Stage();
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_NE(run.err.find("kvr-demo: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(KvrDemo, AFolderThatIsNoStageIsLeftAlone) {
    WriteSources();
    fs::create_directories(dir / "stage");
    kvrtest::WriteBytes(dir / "stage" / "notes.txt", "mine");
    const kvrtest::ToolResult run = Stage();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no stage folder of the demo content"), std::string::npos) << run.err;
    EXPECT_EQ(kvrtest::ReadBytes(dir / "stage" / "notes.txt"), "mine");
}

TEST_F(KvrDemo, BadArgumentsAndHelp) {
    EXPECT_EQ(kvrtest::RunTool(KVR_DEMO_TOOL, {"--help"}).exitCode, 0);
    WriteSources();
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"stage", (dir / "source").string()},
             {"stage", (dir / "source").string(), "a", "b", KVR_SPEECH_SCRIPT, "--jobs", "0"},
             {"stage", (dir / "source").string(), "a", "b", KVR_SPEECH_SCRIPT, "--fast"},
         }) {
        const kvrtest::ToolResult run = kvrtest::RunTool(KVR_DEMO_TOOL, args);
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace

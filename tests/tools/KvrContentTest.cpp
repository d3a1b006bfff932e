// Runs the built kvr-content on fixture containers.
#include "content/ContainerWriter.h"

#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class KvrContent : public ::testing::Test {
protected:
    // Runs the tool with the application-data folder pointed into the test's
    // folder, to see that it leaves the log alone.
    kvrtest::ToolResult Tool(const std::vector<std::string>& args) const {
        kvrtest::ScopedEnv appData("APPDATA", (dir / "appdata").string());
        return kvrtest::RunTool(KVR_CONTENT_TOOL, args);
    }

    std::string Container(const std::string& utf8Text, const std::vector<std::string>& names = {}) const {
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(utf8Text).Bytes());
        for (const std::string& name : names) {
            writer.Add(AnsiString::FromUtf8(name), "data");
        }
        const fs::path path = dir / "content.dat";
        writer.WriteTo(path);
        return path.string();
    }

    kvrtest::TempDir dir;
};

TEST_F(KvrContent, DumpPrintsOneEscapedUtf8ObjectPerItemInTableOrder) {
    const std::string file = Container("prawda-fałsz\n1. Kot \"mruczy\\\nsłowa DOM\n1. stół\n2. krzesło\n");
    const kvrtest::ToolResult run = Tool({"dump", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "{\"type\":1,\"topic\":3,\"index\":0,\"level\":1,\"kind\":1,\"continues\":0,\"correctPosition\":0,"
        "\"pictureNames\":[\"stół\"],\"pictureFiles\":[\"fot\\\\stół.jpg\"],\"captionWords\":[\"stół\"],"
        "\"presentationWords\":[\"stół\"],\"phrase1\":\"stół\",\"phrase2\":\"\","
        "\"question\":\"O co dokładnie chodzi?\",\"recording1\":\"wav\\\\stół.wav\",\"recording2\":"
        "\"wav\\\\.wav\",\"pauseRecording\":\"\",\"highlight\":\"\","
        "\"describe\":\"S D 1 t1 (0).  stół // stół  $stół *stół pos:0 distr:0\"}\n"
        "{\"type\":1,\"topic\":3,\"index\":1,\"level\":1,\"kind\":1,\"continues\":0,\"correctPosition\":0,"
        "\"pictureNames\":[\"krzesło\"],\"pictureFiles\":[\"fot\\\\krzesło.jpg\"],\"captionWords\":"
        "[\"krzesło\"],\"presentationWords\":[\"krzesło\"],\"phrase1\":\"krzesło\",\"phrase2\":\"\","
        "\"question\":\"O co dokładnie chodzi?\",\"recording1\":\"wav\\\\krzesło.wav\",\"recording2\":"
        "\"wav\\\\.wav\",\"pauseRecording\":\"\",\"highlight\":\"\","
        "\"describe\":\"S D 1 t1 (0).  krzesło // krzesło  $krzesło *krzesło pos:0 distr:0\"}\n"
        "{\"type\":4,\"topic\":0,\"index\":0,\"level\":1,\"kind\":4,\"continues\":0,\"correctPosition\":1,"
        "\"pictureNames\":[\"_plus\",\"_minus\"],\"pictureFiles\":[\"fot\\\\_plus.jpg\",\"fot\\\\_minus."
        "jpg\"],"
        "\"captionWords\":[\"PRAWDA\",\"FAŁSZ\"],\"presentationWords\":[\"Kot\",\"\\\"mruczy\\\\\"],"
        "\"phrase1\":\"Kot_\\\"mruczy\\\\\",\"phrase2\":\"\",\"question\":\"Prawda czy fałsz?\","
        "\"recording1\":\"wav\\\\Kot_\\\"mruczy\\\\.wav\",\"recording2\":\"wav\\\\.wav\","
        "\"pauseRecording\":\"\",\"highlight\":\"\",\"describe\":\"F L 1 t4 (0).  Kot \\\"mruczy\\\\ // "
        "PRAWDA FAŁSZ  $_plus $_minus *Kot_\\\"mruczy\\\\ pos:0 distr:0\"}\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(dir / "appdata")) << "the tool writes no log";
}

TEST_F(KvrContent, DumpEscapesControlBytes) {
    const kvrtest::ToolResult run = Tool({"dump", Container("słowa DOM\n1. a\x01"
                                                            "b\x1f\n")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"presentationWords\":[\"a\\u0001b\\u001f\"]"), std::string::npos) << run.out;
}

TEST_F(KvrContent, NoticesWhileLoadingGoToStandardError) {
    const kvrtest::ToolResult run = Tool({"dump", Container("zdania SZAFA\n1. kot\n")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "!: !\n");
}

TEST_F(KvrContent, CheckListsWhatIsMissing) {
    const std::string text = "PODSTAWOWE\n1. kot\n2. żaba\n";
    const kvrtest::ToolResult missing = Tool({"check", Container(text, {"fot\\kot.jpg"})});
    EXPECT_EQ(missing.exitCode, 3) << missing.err;
    EXPECT_EQ(missing.out, "Lista brakujących zasobów:\nNr: 2:\tfot\\żaba.jpg\n"
                           "Poziom: 1\t1:\twav\\pytania\\O_co_dokładnie_chodzi.wav\n"
                           "Poziom: 1\t2:\twav\\pytania\\O_co_dokładnie_chodzi.wav\n");

    const kvrtest::ToolResult complete =
        Tool({"check",
              Container(text, {"fot\\kot.jpg", "fot\\ŻABA.jpg", "wav\\pytania\\O_co_dokładnie_chodzi.wav"})});
    EXPECT_EQ(complete.exitCode, 0) << complete.err;
    EXPECT_EQ(complete.out, "Lista brakujących zasobów:\n");

    const kvrtest::ToolResult one =
        Tool({"check", Container("PODSTAWOWE\n1. kot\n", {"wav\\pytania\\O_co_dokładnie_chodzi.wav"})});
    EXPECT_EQ(one.exitCode, 3) << "a single missing picture";
    EXPECT_EQ(one.out, "Lista brakujących zasobów:\nNr: 1:\tfot\\kot.jpg\n");
}

TEST_F(KvrContent, FailsWithExitOneOnWhatItCannotLoad) {
    ContainerWriter empty;
    empty.Add("fot\\kot.jpg", "x");
    empty.WriteTo(dir / "empty.dat");
    const std::vector<std::vector<std::string>> calls = {
        {"dump", (dir / "missing.dat").string()},
        {"check", (dir / "missing.dat").string()},
        {"dump", (dir / "empty.dat").string()},
        {"check", (dir / "empty.dat").string()},
        {"dump"},
        {"list", (dir / "empty.dat").string()},
        {},
    };
    for (const auto& args : calls) {
        const kvrtest::ToolResult run = Tool(args);
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("kvr-content: "), std::string::npos) << run.err;
    }
}

TEST_F(KvrContent, HelpDescribesTheCommands) {
    const kvrtest::ToolResult run = Tool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("kvr-content dump FILE"), std::string::npos);
    EXPECT_NE(run.out.find("kvr-content check FILE"), std::string::npos);
}

} // namespace

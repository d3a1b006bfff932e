// Runs the built kvr-content on fixture containers.
#include "content/ContainerWriter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

class KvrContent : public ::testing::Test {
protected:
    // Runs the tool with the application-data folder pointed into the test's
    // folder, to see that it leaves the log alone.
    ToolRun Tool(const std::vector<std::string>& args) const {
        std::string command =
            "APPDATA=" + Quoted((dir / "appdata").string()) + " " + Quoted(KVR_CONTENT_TOOL);
        for (const std::string& arg : args) {
            command += " " + Quoted(arg);
        }
        command += " 2>" + Quoted((dir / "stderr.txt").string());
        ToolRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            run.out.append(buffer, got);
        }
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = kvrtest::ReadBytes(dir / "stderr.txt");
        return run;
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
    const ToolRun run = Tool({"dump", file});
    EXPECT_EQ(run.status, 0) << run.err;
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
    const ToolRun run = Tool({"dump", Container("słowa DOM\n1. a\x01"
                                                "b\x1f\n")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"presentationWords\":[\"a\\u0001b\\u001f\"]"), std::string::npos) << run.out;
}

TEST_F(KvrContent, NoticesWhileLoadingGoToStandardError) {
    const ToolRun run = Tool({"dump", Container("zdania SZAFA\n1. kot\n")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "!: !\n");
}

TEST_F(KvrContent, CheckListsWhatIsMissing) {
    const std::string text = "PODSTAWOWE\n1. kot\n2. żaba\n";
    const ToolRun missing = Tool({"check", Container(text, {"fot\\kot.jpg"})});
    EXPECT_EQ(missing.status, 3) << missing.err;
    EXPECT_EQ(missing.out, "Lista brakujących zasobów:\nNr: 2:\tfot\\żaba.jpg\n"
                           "Poziom: 1\t1:\twav\\pytania\\O_co_dokładnie_chodzi.wav\n"
                           "Poziom: 1\t2:\twav\\pytania\\O_co_dokładnie_chodzi.wav\n");

    const ToolRun complete =
        Tool({"check",
              Container(text, {"fot\\kot.jpg", "fot\\ŻABA.jpg", "wav\\pytania\\O_co_dokładnie_chodzi.wav"})});
    EXPECT_EQ(complete.status, 0) << complete.err;
    EXPECT_EQ(complete.out, "Lista brakujących zasobów:\n");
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
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 1) << testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("kvr-content: "), std::string::npos) << run.err;
    }
}

TEST_F(KvrContent, HelpDescribesTheCommands) {
    const ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("kvr-content dump FILE"), std::string::npos);
    EXPECT_NE(run.out.find("kvr-content check FILE"), std::string::npos);
}

} // namespace

// Runs kvr-content simulate on fixture containers.
#include "content/ContainerWriter.h"
#include "log/Log.h"

#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace fs = std::filesystem;

using kvrtest::BasicContent;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Event(const std::string& line) {
    const std::string key = "{\"event\":\"";
    return line.starts_with(key) ? line.substr(key.size(), line.find('"', key.size()) - key.size()) : "";
}

// The number after "key": on the line.
long long Field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key << " in " << line;
    return at == std::string::npos ? 0 : std::stoll(line.substr(at + key.size() + 3));
}

class KvrSimulate : public ::testing::Test {
protected:
    // The module's log goes into the test's folder, as a real training's
    // would go into the user's.
    KvrSimulate() : appData("APPDATA", (dir / "appdata").string()) {
        fs::create_directories(LogBaseFolder());
    }

    kvrtest::ToolResult Simulate(const std::string& utf8Text, std::vector<std::string> options) const {
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(utf8Text).Bytes());
        writer.WriteTo(dir / "content.dat");
        options.insert(options.begin(), {"simulate", (dir / "content.dat").string()});
        return kvrtest::RunTool(KVR_CONTENT_TOOL, options);
    }

    std::vector<std::string> EventsOf(const kvrtest::ToolResult& run, const std::string& event) const {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(run.out)) {
            if (Event(line) == event) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
};

TEST_F(KvrSimulate, SettingsGoThroughThePanelsRules) {
    const kvrtest::ToolResult run = Simulate(
        BasicContent(2, 8), {"--set", "CkZestawy=1", "--set", "TavelkorUDNoElements=6", "--max-tasks", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string start = Lines(run.out).front();
    EXPECT_EQ(Event(start), "start");
    EXPECT_NE(start.find("TavelkorCkZestawy=1; "), std::string::npos) << start;
    EXPECT_NE(start.find("TavelkorCkPoziom=0; "), std::string::npos)
        << "ticking the sets unticks the level mode";
    EXPECT_NE(start.find("TavelkorENoElements=6; "), std::string::npos) << "the edit follows its up-down";
}

TEST_F(KvrSimulate, ARefusedSettingEndsTheRunWithThePanelsMessage) {
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--set", "ECzasTreningu=90"}, "Wartość poza zakresem: 90.\nDopuszczalny zakres to: 5 - 60."},
        {{"--set", "ECzasTreningu=12", "--set", "EPoziom=1a"},
         "Nieprawidłowa wartość: 1a.\nMusi być wprowadzona wartość numeryczna dodatnia."},
        {{"--set", "UDPoziom=59"}, "Wartość poza zakresem: 59.\nDopuszczalny zakres to: 1 - 58."},
        {{"--set", "CkNoSuch=1"}, "no control \"CkNoSuch\""},
        {{"--set", "CkPodpis=yes"}, "takes 1 or 0"},
        {{"--set", "CBSzybkosc=bardzo"}, "has no item \"bardzo\""},
        {{"--set", "LPoziom=1"}, "is not a setting"},
        {{"--set", "ENoElements=6"}, "TavelkorENoElements is read-only"},
        {{"--set", "ENoElements=6"}, "it is set by TavelkorUDNoElements"},
        {{"--set", "UDNoElements=5"}, "TavelkorUDNoElements takes 4 or 6, not 5"},
    };
    for (const auto& c : cases) {
        const kvrtest::ToolResult run = Simulate(BasicContent(1, 8), c.options);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_NE(run.err.find("kvr-content: --set "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(KvrSimulate, ASeededRunIsReproducible) {
    const std::vector<std::string> options = {"--seed", "7", "--patient", "random:0.6", "--max-tasks", "60"};
    const kvrtest::ToolResult first = Simulate(BasicContent(6, 10), options);
    const kvrtest::ToolResult second = Simulate(BasicContent(6, 10), options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<std::string> a = Lines(first.out);
    std::vector<std::string> b = Lines(second.out);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(Event(a.back()), "results");
    a.pop_back(); // the results carry the moment they were filled
    b.pop_back();
    EXPECT_EQ(a, b);
    EXPECT_EQ(EventsOf(first, "answer").size(), 60U);

    const kvrtest::ToolResult other = Simulate(BasicContent(6, 10), {"--seed", "8", "--max-tasks", "60"});
    EXPECT_NE(EventsOf(other, "task"), EventsOf(first, "task"));
}

TEST_F(KvrSimulate, TheResultsAreTheSumOfTheEpisodes) {
    const kvrtest::ToolResult run =
        Simulate(BasicContent(12, 10), {"--seed", "3", "--patient", "random:0.7", "--seconds-per-task", "9"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> episodes = EventsOf(run, "episode");
    ASSERT_GT(episodes.size(), 3U);
    std::map<std::string, long long> sums;
    for (const std::string& episode : episodes) {
        for (const char* key : {"correct", "incorrect", "timeExpired", "total"}) {
            sums[key] += Field(episode, key);
        }
    }
    const std::string results = EventsOf(run, "results").at(0);
    for (const auto& [key, sum] : sums) {
        EXPECT_EQ(Field(results, key), sum) << key;
    }
    EXPECT_EQ(Field(results, "levelStart"), Field(episodes.front(), "levelStart"));
    EXPECT_EQ(Field(results, "endedBeforeTime"), 0) << "30 minutes at 9 s a task";
    EXPECT_NE(results.find("\"propsText\":\"TavelkorCBInfoPanel="), std::string::npos);
    EXPECT_NE(run.err.find("ended by training time over"), std::string::npos) << run.err;

    const fs::path logFolder = LogBaseFolder() / "Log" / "kvr_Tavelkor";
    ASSERT_TRUE(fs::exists(logFolder));
    const std::string log = kvrtest::ReadBytes(fs::directory_iterator(logFolder)->path());
    EXPECT_NE(log.find("Ustawienia: LevelStart="), std::string::npos) << "the run leaves a training's log";
}

TEST_F(KvrSimulate, ALevelWithTooFewPicturesIsWarnedAboutAndItsBoardFails) {
    // Level 1 is fine; level 2 has three pictures for a board of four.
    const std::string content = "PODSTAWOWE\n1. a\n2. b\n3. c\n4. d\n1. e\n2. f\n3. g\n";
    const kvrtest::ToolResult run = Simulate(content, {"--seed", "1", "--patient", "correct"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.err.find("warning: task type 0 (PODSTAWOWE), topic 0, level 2: 3 distinct pictures, too few "
                     "for a board of 4\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("level 1:"), std::string::npos) << run.err;
    const std::vector<std::string> tasks = EventsOf(run, "task");
    ASSERT_EQ(tasks.size(), 5U);
    EXPECT_EQ(Field(tasks[3], "result"), 1);
    EXPECT_EQ(Field(tasks[4], "level"), 2);
    EXPECT_EQ(Field(tasks[4], "result"), -1) << "no correct answer yet in the new episode";
    EXPECT_EQ(EventsOf(run, "answer").size(), 4U) << "the failed board is never answered";
    EXPECT_NE(run.err.find("ended by a board that could not be completed"), std::string::npos) << run.err;

    // A first board that fails leaves the task copy without its level record
    // and without training time: the training ends as without a task, not as
    // if its time were over.
    const kvrtest::ToolResult first = Simulate("PODSTAWOWE\n1. a\n2. b\n3. c\n", {"--seed", "1"});
    ASSERT_EQ(EventsOf(first, "task").size(), 1U);
    EXPECT_EQ(Field(EventsOf(first, "task")[0], "result"), -1);
    EXPECT_TRUE(EventsOf(first, "answer").empty());
    EXPECT_NE(first.err.find("ended by a board that could not be completed"), std::string::npos) << first.err;
}

TEST_F(KvrSimulate, ATimeOutIsOneAnswerWithoutResponseTime) {
    const kvrtest::ToolResult run =
        Simulate(BasicContent(3, 8),
                 {"--seed", "2", "--patient", "timeout", "--set", "CkCzasReakcji=1", "--max-tasks", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& answer : EventsOf(run, "answer")) {
        EXPECT_NE(answer.find("\"chosen\":0,\"correct\":false,\"responseTime\":null"), std::string::npos)
            << answer;
    }
    const std::string episode = EventsOf(run, "episode").at(0);
    EXPECT_EQ(Field(episode, "timeExpired"), 3);
    EXPECT_EQ(Field(episode, "correct"), 0);
    EXPECT_EQ(Field(episode, "total"), 3);
    EXPECT_NE(episode.find("\"mark\":\"\""), std::string::npos) << "closed by Esc, no decision: " << episode;
}

// Whole trainings whose results must say what the patient did and how the
// training ended.
TEST_F(KvrSimulate, TheResultsTellWhatHappened) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Case> cases = {
        {"never answering, 15 s limit",
         {"--patient", "timeout", "--set", "CkCzasReakcji=1", "--set", "ECzasReakcji=15"}},
        {"random 0.7, 5 minutes", {"--patient", "random:0.7", "--set", "ECzasTreningu=5"}},
        {"random 0.5, 15 s limit, slow answers, 5 minutes",
         {"--patient", "random:0.5", "--set", "ECzasTreningu=5", "--set", "CkCzasReakcji=1", "--set",
          "ECzasReakcji=15", "--seconds-per-task", "12"}},
    };
    for (const Case& c : cases) {
        for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
            std::vector<std::string> options = c.options;
            options.insert(options.end(), {"--seed", seed});
            const kvrtest::ToolResult run = Simulate(BasicContent(5, 8), options);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const std::string at = std::string(c.name) + ", seed " + seed;
            const std::string results = EventsOf(run, "results").at(0);
            const bool timeOver = run.err.find("ended by training time over") != std::string::npos;
            EXPECT_EQ(Field(results, "endedBeforeTime"), timeOver ? 0 : 1) << at << "\n" << run.err;
            const long long timed = Field(results, "total") - Field(results, "timeExpired");
            if (timed > 0) {
                EXPECT_LE(Field(results, "minResponse"), Field(results, "meanResponse")) << at;
                EXPECT_LE(Field(results, "meanResponse"), Field(results, "maxResponse")) << at;
            }
            if (c.options[1] == "timeout") {
                EXPECT_TRUE(timeOver) << at;
                EXPECT_EQ(Field(results, "correct"), 0) << at;
                EXPECT_EQ(Field(results, "total"), Field(results, "timeExpired")) << at;
                EXPECT_EQ(Field(results, "meanResponse"), 0) << at;
                EXPECT_EQ(run.out.find("\"mark\":\"N\""), std::string::npos) << at << ": never up";
                // 30 minutes at 1 + 15 + 1 s a time-out (normal tempo).
                EXPECT_NEAR(static_cast<double>(Field(results, "timeExpired")), 1800.0 / 17.0, 1.5) << at;
            }
        }
    }
}

TEST_F(KvrSimulate, HelpAndBadArguments) {
    const kvrtest::ToolResult help = kvrtest::RunTool(KVR_CONTENT_TOOL, {"simulate", "--help"});
    EXPECT_EQ(help.exitCode, 1);
    const kvrtest::ToolResult text = kvrtest::RunTool(KVR_CONTENT_TOOL, {"--help"});
    EXPECT_NE(text.out.find("kvr-content simulate FILE [--set NAME=VALUE]..."), std::string::npos);
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{"--patient", "sometimes"},
                                               {"--patient", "random:1.5"},
                                               {"--seed", "x"},
                                               {"--max-tasks", "-1"},
                                               {"--seconds-per-task", "0"},
                                               {"--set", "=1"},
                                               {"--set"}}) {
        const kvrtest::ToolResult run = Simulate(BasicContent(1, 8), options);
        EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(options);
        EXPECT_EQ(run.out, "");
    }
    const kvrtest::ToolResult missing =
        kvrtest::RunTool(KVR_CONTENT_TOOL, {"simulate", (dir / "missing.dat").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

} // namespace

#include "HostOptions.h"

#include <gtest/gtest.h>

namespace {

std::optional<HostOptions> Parse(const std::vector<std::string>& args, std::string* error = nullptr) {
    std::string reason;
    std::optional<HostOptions> options = ParseHostOptions(args, reason);
    if (error != nullptr) {
        *error = reason;
    }
    return options;
}

TEST(HostOptions, EveryOptionTakesItsValue) {
    const std::optional<HostOptions> o = Parse({"--module",   "m.so",
                                                "--patient",  "Zażółć \"Gęślą\"",
                                                "--headless", "--screen",
                                                "800x600",    "--speed",
                                                "4",          "--autoplay",
                                                "monkey:50",  "--input",
                                                "touch",      "--trainings",
                                                "3",          "--seed",
                                                "9",          "--set",
                                                "EPoziom=5",  "--set",
                                                "CkPodpis=0", "--results-json",
                                                "r.jsonl",    "--screenshots",
                                                "shots",      "--dump-controls",
                                                "dumps"});
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->module, "m.so");
    EXPECT_EQ(o->patient, "Zażółć \"Gęślą\"");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->screen, std::make_pair(800, 600));
    EXPECT_EQ(o->speed, 4.0);
    EXPECT_EQ(o->autoplay, "monkey:50");
    EXPECT_EQ(o->input, ScriptedInput::Touch);
    EXPECT_EQ(Parse({"--autoplay", "correct"})->input, ScriptedInput::BySettings) << "by the settings";
    EXPECT_EQ(Parse({"--autoplay", "correct", "--input", "keys"})->input, ScriptedInput::Keys);
    EXPECT_EQ(Parse({"--autoplay", "correct", "--input", "mouse"})->input, ScriptedInput::Mouse);
    EXPECT_EQ(o->trainings, 3);
    EXPECT_EQ(o->seed, 9U);
    ASSERT_EQ(o->settings.size(), 2U);
    EXPECT_EQ(o->settings[1], std::make_pair(std::string("CkPodpis"), std::string("0")));
    EXPECT_EQ(o->resultsJson, "r.jsonl");
    EXPECT_EQ(o->screenshots, "shots");
    EXPECT_EQ(o->dumpControls, "dumps");
    EXPECT_EQ(Parse({"--speed", "max"})->speed, 0.0) << "max: as fast as it goes";
    EXPECT_EQ(Parse({"--export", "Jan Kowalski", "out.csv"})->exportHistory,
              std::make_pair(std::string("Jan Kowalski"), std::filesystem::path("out.csv")));
    EXPECT_EQ(Parse({"--export-answers", "Jan", "a.csv"})->exportAnswers,
              std::make_pair(std::string("Jan"), std::filesystem::path("a.csv")));
    const std::optional<HostOptions> report =
        Parse({"--report", "Jan", "r.pdf", "--to", "2026-12-31", "--from", "2026-12-01"});
    ASSERT_TRUE(report && report->report);
    EXPECT_EQ(report->report->patient, "Jan");
    EXPECT_EQ(report->report->file, "r.pdf");
    EXPECT_EQ(report->report->range.from, "2026-12-01");
    EXPECT_EQ(report->report->range.to, "2026-12-31");
    EXPECT_TRUE(Parse({"--report", "Jan", "r.pdf"})->report->range.from.empty()) << "every training";
    EXPECT_EQ(Parse({"--report", "Jan", "r.pdf", "--module", "/m/kvr_X.so"})->module, "/m/kvr_X.so")
        << "the module that tells the settings in its words";
    const std::optional<HostOptions> sets = Parse({"--item-sets", "Jan", "s.csv", "--module", "/m/kvr_X.so"});
    ASSERT_TRUE(sets && sets->itemSets);
    EXPECT_EQ(sets->itemSets->second, "s.csv");
    EXPECT_EQ(sets->module, "/m/kvr_X.so") << "the module whose content the items are checked against";
    EXPECT_EQ(Parse({"--item-sets", "Jan", "-"})->itemSets->second, "-");
    EXPECT_EQ(Parse({"--export-probes", "Jan", "p.csv"})->exportProbes->second, "p.csv");
    const std::optional<HostOptions> probe = Parse({"--probe", "Jan", "--autoplay", "correct"});
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->probe);
    EXPECT_TRUE(probe->headless) << "a probe runs without a display";
    EXPECT_EQ(probe->patient, "Jan");
    EXPECT_EQ(Parse({"--end-therapy", "Jan", "2027-02-28"})->endTherapy->second, "2027-02-28");
    EXPECT_EQ(Parse({"--dose-target", "Jan", "150"})->doseTarget->second, 150);
    const std::optional<HostOptions> test =
        Parse({"--add-test", "Jan", "Rozumienie", "2027-01-03", "27.5", "30"});
    ASSERT_TRUE(test && test->addTest);
    EXPECT_EQ(test->addTest->name, "Rozumienie");
    EXPECT_EQ(test->addTest->score, 27.5);
    EXPECT_EQ(test->addTest->maxScore, 30);
}

TEST(HostOptions, BadCommandLinesAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--headless"}, "--headless wymaga --autoplay"},
        {{"--screenshots", "shots"}, "--screenshots zapisuje stany treningów skryptowanego pacjenta"},
        {{"--patient", "Jan", "--dump-controls", "dumps"}, "--dump-controls zapisuje"},
        {{"--autoplay", "sometimes"}, "zła wartość --autoplay"},
        {{"--autoplay", "random:2"}, "zła wartość --autoplay"},
        {{"--autoplay", "correct", "--input", "pen"}, "zła wartość --input"},
        {{"--input", "touch"}, "działa tylko z --autoplay"},
        {{"--screen", "800"}, "zła wartość --screen"},
        {{"--screen", "10x10"}, "zła wartość --screen"},
        {{"--speed", "0"}, "zła wartość --speed"},
        {{"--speed", "fast"}, "zła wartość --speed"},
        {{"--trainings", "0"}, "zła wartość --trainings"},
        {{"--seed", "-1"}, "zła wartość --seed"},
        {{"--set", "=1"}, "zła wartość --set"},
        {{"--patient"}, "--patient wymaga wartości"},
        {{"--colour", "red"}, "nieznany argument"},
        {{"--export", "Jan"}, "--export wymaga"},
        {{"--export-answers", "Jan", "a.csv", "more"}, "--export-answers wymaga"},
        {{"--report", "Jan"}, "--report wymaga imienia pacjenta i pliku PDF"},
        {{"--report", "Jan", "r.pdf", "--from"}, "po pliku --report przyjmuje tylko --from"},
        {{"--report", "Jan", "r.pdf", "--seed", "1"}, "po pliku --report przyjmuje tylko --from"},
        {{"--report", "Jan", "r.pdf", "--to", "31.12.2026"}, "zła wartość --to"},
        {{"--report", "Jan", "r.pdf", "--from", "2026-12-02", "--to", "2026-12-01"}, "jest po dniu --to"},
        {{"--item-sets", "Jan"}, "--item-sets wymaga imienia pacjenta i pliku CSV"},
        {{"--item-sets", "Jan", "s.csv", "--seed", "1"}, "--item-sets wymaga"},
        {{"--export-probes", "Jan"}, "--export-probes wymaga"},
        {{"--probe", "Jan"}, "--probe działa bez ekranu i potrzebuje --autoplay"},
        {{"--probe", "Jan", "--autoplay", "correct", "--trainings", "3"}, "jedną sesję próbną"},
        {{"--end-therapy", "Jan"}, "--end-therapy wymaga"},
        {{"--end-therapy", "Jan", "28.02.2027"}, "nie jest dniem"},
        {{"--dose-target", "Jan", "0"}, "nie jest liczbą minut"},
        {{"--dose-target", "Jan", "dużo"}, "nie jest liczbą minut"},
        {{"--add-test", "Jan", "T", "2027-01-03", "27"}, "--add-test wymaga"},
        {{"--add-test", "Jan", "T", "2027-01-03", "31", "30"}, "wynik od 0 do wyniku najwyższego"},
        {{"--add-test", "Jan", "T", "2027-01-03", "nan", "30"}, "wynik od 0"},
        {{"--add-test", "Jan", "", "2027-01-03", "1", "30"}, "potrzebna nazwa testu"},
        {{"--export", "Jan", "a.csv", "--database"}, "--database wymaga adresu bazy danych"},
        {{"--database", "sqlite:a", "--database", "sqlite:b"}, "--database podano więcej niż raz"},
        {{"--database", "kvr-host.sqlite"}, "--database: Nieprawidłowy adres bazy danych"},
        {{"--database", "postgresql://jan:tajne@serwer/kvr"}, "nie może zawierać hasła"},
        {{"--database", "sqlite:a", "--export", "Jan"}, "--export wymaga"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error).has_value()) << testing::PrintToString(c.args);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// --database belongs to every command, wherever it stands, and leaves the
// command's own arguments as they are.
TEST(HostOptions, TheDatabaseGoesWithEveryCommand) {
    const std::vector<std::vector<std::string>> commands = {
        {"--autoplay", "correct", "--headless"},
        {"--export", "Jan", "h.csv"},
        {"--export-answers", "Jan", "a.csv"},
        {"--export-probes", "Jan", "p.csv"},
        {"--report", "Jan", "r.pdf", "--from", "2026-12-01"},
        {"--item-sets", "Jan", "s.csv", "--module", "m.so"},
        {"--item-sets", "Jan", "-"},
        {"--end-therapy", "Jan", "2027-02-28"},
        {"--dose-target", "Jan", "150"},
        {"--add-test", "Jan", "T", "2027-01-03", "27", "30"},
        {},
    };
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> before = {"--database", "sqlite:/srv/gabinet.sqlite"};
        before.insert(before.end(), command.begin(), command.end());
        std::vector<std::string> after = command;
        after.insert(after.end(), {"--database", "sqlite:/srv/gabinet.sqlite"});
        for (const std::vector<std::string>& args : {before, after}) {
            std::string error;
            const std::optional<HostOptions> options = Parse(args, &error);
            ASSERT_TRUE(options.has_value()) << testing::PrintToString(args) << ": " << error;
            ASSERT_TRUE(options->database.has_value());
            EXPECT_EQ(options->database->kind(), DatabaseUrl::Kind::Sqlite);
            EXPECT_EQ(options->database->file(), "/srv/gabinet.sqlite");
            const std::optional<HostOptions> alone = Parse(command);
            ASSERT_TRUE(alone.has_value());
            EXPECT_FALSE(alone->database.has_value()) << "the program's own file";
            EXPECT_EQ(options->exportHistory, alone->exportHistory);
            EXPECT_EQ(options->itemSets, alone->itemSets);
            EXPECT_EQ(options->module, alone->module);
            EXPECT_EQ(options->autoplay, alone->autoplay);
        }
    }
    const std::optional<HostOptions> server =
        Parse({"--database", "postgresql://jan@serwer:5433/kvr?sslmode=verify-full"});
    ASSERT_TRUE(server && server->database);
    EXPECT_EQ(server->database->kind(), DatabaseUrl::Kind::Postgresql);
    EXPECT_EQ(server->database->host(), "serwer");
}

} // namespace

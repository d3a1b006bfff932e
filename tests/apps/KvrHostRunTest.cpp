// kvr-host run as a therapist's script would run it: headless, with a
// scripted patient, on a fixture container beside a copy of the program.
#include "AnswerFigures.h"
#include "PatientStore.h"
#include "ReportIssuer.h"
#include "StoreSchema.h"

#include "content/ContainerWriter.h"

#include "TestSupport.h"
#include "ToolRunner.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads one JSON object a line. A file that does not exist gives an empty list, which lets tests
// poll for results before the program has written any. A line that does not parse still counts, as
// an empty object.
std::vector<QJsonObject> JsonLines(const fs::path& file) {
    std::vector<QJsonObject> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    }
    return lines;
}

// A missing or non-numeric value gives -1, which cannot pass for a count of zero.
int Int(const QJsonObject& line, const char* key) {
    return line.value(key).toInt(-1);
}

// The search goes on one character after each hit, so overlapping matches count separately: "aa"
// is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Edges in the dump's coordinates. The right and bottom edges are left plus width and top plus
// height, so they lie just past the picture.
struct Bounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The answer pictures a control dump shows, with their bounds.
std::vector<Bounds> ShownPictures(const QJsonObject& dump) {
    std::vector<Bounds> shown;
    for (const auto& value : dump.value("controls").toArray()) {
        const QJsonObject control = value.toObject();
        // Controls are picked by the start of their name, and hidden ones are left out, because a
        // board may show fewer pictures than it has controls for.
        if (control.value("name").toString().startsWith("AnsImage") && control.value("visible").toBool()) {
            const int left = Int(control, "left");
            const int top = Int(control, "top");
            shown.push_back({left, top, left + Int(control, "width"), top + Int(control, "height")});
        }
    }
    return shown;
}

// At most the row's three pictures, inside the client area and apart.
void ExpectPicturesInPlace(const fs::path& dumpFile, int level) {
    const QJsonObject dump =
        QJsonDocument::fromJson(QByteArray::fromStdString(kvrtest::ReadBytes(dumpFile))).object();
    const std::vector<Bounds> shown = ShownPictures(dump);
    const std::string where = "level " + std::to_string(level) + ", " + dumpFile.filename().string();
    // Two or three pictures are accepted. With fewer there would be nothing to choose between, and
    // the overlap check below would have no pair to look at.
    EXPECT_TRUE(shown.size() >= 2 && shown.size() <= 3) << where << ": " << shown.size() << " pictures";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Bounds& b = shown[i];
        EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= Int(dump, "clientWidth") &&
                    b.bottom <= Int(dump, "clientHeight"))
            << where << ": a picture outside the screen";
        // Compares each picture with those before it, so each pair is checked once.
        for (std::size_t j = 0; j < i; ++j) {
            const Bounds& o = shown[j];
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Touching is allowed: 0 to 100 beside 100 to 200 passes.
            EXPECT_TRUE(b.right <= o.left || o.right <= b.left || b.bottom <= o.top || o.bottom <= b.top)
                << where << ": two pictures overlap";
        }
    }
}

// Runs the real program in a private world: the environment variables lead into a temporary
// folder, and the program's copy stands beside a container made for the test. Tests start it
// through Host() or Train(), then open the same database through Store() to see what was kept.
class KvrHostRun : public ::testing::Test {
protected:
    // The program finds its container beside its own executable, so the
    // test runs a copy of it in a folder of its own.
    KvrHostRun()
        : appData("APPDATA", (dir / "appdata").string()),
          stateHome("XDG_STATE_HOME", (dir / "state").string()),
          configHome("XDG_CONFIG_HOME", (dir / "config").string()) {
        fs::create_directories(dir / "host");
        fs::create_directories(dir / "appdata");
        // The copy has to stand in the folder where the container is written next, since that is
        // where it looks for its content.
        fs::copy_file(KVR_HOST_PROGRAM, host);
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(kvrtest::BasicContent(30, 8)).Bytes());
        // Tests that need other content overwrite this file, and one removes it to see the program
        // fail.
        writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
    }

    // Adds the module path where the command takes one. The command is recognised by the first
    // argument, so the list must not be empty and a command must come first.
    kvrtest::ToolResult Host(std::vector<std::string> args) const {
        // Commands that work on the database alone and are run without a module.
        const std::set<std::string> alone = {"--export",      "--export-answers", "--export-probes",
                                             "--end-therapy", "--dose-target",    "--add-test"};
        // For these the module goes to the end, which keeps the command first. Item sets need it
        // when a file is read, not when "-" lists the roles; only the last argument is looked at,
        // so a list command followed by other options gets the module too.
        if (args.front() == "--report" || (args.front() == "--item-sets" && args.back() != "-")) {
            args.insert(args.end(), {"--module", KVR_MODULE_PATH});
        } else if (args.front() != "--item-sets" && !alone.contains(args.front())) {
            // Put in front, so that a --module among the test's own arguments comes later and is
            // the one that takes effect, as the exit status test relies on.
            args.insert(args.begin(), {"--module", KVR_MODULE_PATH});
        }
        return kvrtest::RunTool(host.string(), args);
    }

    // One headless run of `trainings` short trainings; its results lines.
    std::vector<QJsonObject> Train(const std::string& patientMode, const std::string& patient,
                                   int trainings = 1) {
        // The fixed seed makes runs repeatable. The results file is begun anew by each run, which
        // is why the number of lines can be compared with the trainings of this run alone.
        const kvrtest::ToolResult run =
            Host({"--headless", "--autoplay", patientMode, "--patient", patient, "--seed", "7", "--trainings",
                  std::to_string(trainings), "--set", "ECzasTreningu=5", "--results-json", results.string()});
        // EXPECT is used because ASSERT cannot leave a function that returns a value; callers
        // check the number of lines before they index into them.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<QJsonObject> lines = JsonLines(results);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(trainings)) << run.err;
        return lines;
    }

    // Joins the log's files in whatever order the folder lists them, so the text is fit for
    // counting entries and not for judging their order.
    std::string Log() const {
        const fs::path folder = dir / "appdata" / "Dravo" / "Kelvorium" / "Log" / "kvr_Tavelkor";
        std::string log;
        for (const auto& file : fs::directory_iterator(folder)) {
            log += kvrtest::ReadBytes(file.path());
        }
        return log;
    }

    // Opens the database the program has used, in the test's own process. The notice is dropped
    // and the pointer is null when opening fails, so tests that care about either open the store
    // themselves.
    std::unique_ptr<PatientStore> Store() const {
        std::string notice;
        return PatientStore::Open(database, notice);
    }

    // Must stay first: the variables and paths below are built from it, and they are undone before
    // the folder is removed.
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    kvrtest::ScopedEnv stateHome;  // the fallback for results, never the user's own
    kvrtest::ScopedEnv configHome; // who signs the reports
    fs::path host = dir / "host" / "kvr-host";
    fs::path results = dir / "results.jsonl";
    // Where the program puts its database under the APPDATA set above; nothing exists here until a
    // run or a test makes it.
    fs::path database = dir / "appdata" / "Dravo" / "Kelvorium" / "kvr-host.sqlite";
};

// What a scripted patient must lead to. A flag that is false asks for nothing: it does not say
// that such answers must occur.
struct PatientCase {
    const char* mode;
    int total;      // -1: any number above zero
    bool noWrong;   // no wrong answers
    bool noCorrect; // no correct answers
    int endedBeforeTime;
};

TEST_F(KvrHostRun, TheResultsSayWhatThePatientDid) {
    const PatientCase cases[] = {
        {"correct", -1, true, false, 0},
        {"wrong", -1, false, true, 0},
        {"abort:5", 5, false, false, 1}, // the aborted episode has five answers: it counts
        {"abort:2", 0, true, true, 1},   // two are too few: it is left out
    };
    for (const PatientCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode has a patient of its own, so the level reached by one does not become the
        // starting level of the next.
        const std::vector<QJsonObject> lines = Train(c.mode, std::string("patient ") + c.mode);
        ASSERT_EQ(lines.size(), 1U);
        const QJsonObject& r = lines[0];
        EXPECT_EQ(Int(r, "modalResult"), 2);
        EXPECT_EQ(r.value("event").toString(), "results");
        if (c.total < 0) {
            EXPECT_GT(Int(r, "total"), 0);
        } else {
            EXPECT_EQ(Int(r, "total"), c.total);
        }
        // The three outcomes must add up to the total, so no counted answer may be lost between
        // them.
        EXPECT_EQ(Int(r, "correct") + Int(r, "incorrect") + Int(r, "timeExpired"), Int(r, "total"));
        if (c.noWrong) {
            EXPECT_EQ(Int(r, "incorrect"), 0);
        }
        if (c.noCorrect) {
            EXPECT_EQ(Int(r, "correct"), 0);
        }
        EXPECT_EQ(Int(r, "endedBeforeTime"), c.endedBeforeTime);
    }
    // Two entries for every training that kept an episode; none for abort:2.
    const std::string log = Log();
    EXPECT_EQ(Count(log, "Ustawienia: LevelStart="), 3U);
    // The literal is split because the "c" that follows is a hexadecimal digit and would be read
    // as part of the escape. The log holds this letter as the single byte EA, not as UTF-8.
    EXPECT_EQ(Count(log, "Zamkni\xEA"
                         "cie: Ekranow="),
              3U);
}

TEST_F(KvrHostRun, EveryTrainingIsKeptAndTheLevelCarriesOverForThePatient) {
    // A name with quotes, an apostrophe and letters outside ASCII has to come through the command
    // line, the database and the export unharmed. The literal is split so that "cka" is not read
    // into the escape before it.
    const std::string patient = "Zofia \"Zosia\" \xC5\x81\xC4\x99"
                                "cka-O'Brien"; // Łęcka, in UTF-8
    // Two trainings in one process and then one in a new process, so the level has to be carried
    // by the database and not by memory.
    const std::vector<QJsonObject> first = Train("correct", patient, 2);
    ASSERT_EQ(first.size(), 2U);
    const std::vector<QJsonObject> second = Train("correct", patient);
    ASSERT_EQ(second.size(), 1U);
    // An always-correct patient climbs, and the next run starts where the
    // last one left the level setting.
    const std::string props = first[1].value("propsText").toString().toStdString();
    // The name with its equals sign is 16 characters long, hence the offset below; stoi then stops
    // at the semicolon after the number.
    const std::size_t at = props.find("TavelkorEPoziom=");
    ASSERT_NE(at, std::string::npos) << props;
    EXPECT_EQ(Int(second[0], "levelStart"), std::stoi(props.substr(at + 16)));
    // Guards against a level that never moves, which would satisfy the comparison above as well.
    EXPECT_GT(Int(second[0], "levelStart"), Int(first[0], "levelStart"));

    const std::unique_ptr<PatientStore> store = Store();
    ASSERT_TRUE(store);
    const std::optional<long long> id = store->Patient(patient);
    ASSERT_TRUE(id);
    const std::vector<TrainingRow> history = store->History(*id);
    // The third row of the history is the training of the second run, so rows come in the order
    // the trainings were made.
    ASSERT_EQ(history.size(), 3U);
    EXPECT_EQ(history[2].levelStart, Int(second[0], "levelStart"));
    EXPECT_EQ(history[2].correct, Int(second[0], "correct"));

    const fs::path csv = dir / "history.csv";
    const kvrtest::ToolResult exported = Host({"--export", patient, csv.string()});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(Count(kvrtest::ReadBytes(csv), "\n"), 4U) << "a header and three trainings";
}

TEST_F(KvrHostRun, ADamagedDatabaseIsSetAsideAndTheTrainingIsStillKept) {
    // The program has not run yet, so the folder has to be made before a broken file can be put in
    // it.
    fs::create_directories(database.parent_path());
    // A page of x lacks the header every SQLite file begins with, so SQLite takes it for no
    // database at all.
    std::ofstream(database, std::ios::binary) << std::string(4096, 'x');
    const kvrtest::ToolResult run = Host({"--headless", "--autoplay", "correct", "--set", "ECzasTreningu=5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // In Polish, SQLite's own words in parentheses only.
    EXPECT_NE(run.err.find("była uszkodzona (file is not a database). Odzyskano"), std::string::npos)
        << run.err;
    // Exactly one copy must be set aside, with its bytes unchanged, so that somebody can still try
    // to recover more from it.
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(database.parent_path())) {
        if (entry.path().filename().string().starts_with("kvr-host.sqlite.damaged-")) {
            ++setAside;
            EXPECT_EQ(kvrtest::ReadBytes(entry.path()), std::string(4096, 'x')) << "kept as it was";
        }
    }
    EXPECT_EQ(setAside, 1);
    const std::unique_ptr<PatientStore> store = Store();
    ASSERT_TRUE(store);
    // No patient was named on the command line, and the training is kept under "demo".
    EXPECT_EQ(store->History(store->Patient("demo").value()).size(), 1U);
}

// Two trainings of one run are numbered on: every state entry of both has
// its own number, its screenshot and its dump under the same name.
TEST_F(KvrHostRun, ScreenshotsAndControlDumpsOfEveryStateEntry) {
    const fs::path shots = dir / "shots";
    const fs::path dumps = dir / "dumps";
    const kvrtest::ToolResult run =
        Host({"--headless", "--autoplay", "abort:3", "--trainings", "2", "--screen", "800x600",
              "--screenshots", shots.string(), "--dump-controls", dumps.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(shots / "main-window.png"));
    // File names are a running number of four digits, a hyphen and the state's name; the first
    // state entered is the instruction.
    const std::string first = kvrtest::ReadBytes(dumps / "0001-stInstruction.json");
    EXPECT_NE(first.find("\"stateName\":\"stInstruction\""), std::string::npos) << first.substr(0, 200);
    EXPECT_NE(first.find("\"width\":800"), std::string::npos) << "the window fills the given screen";
    std::vector<std::string> names;
    // Walks over the dumps and looks for the screenshot of the same stem, so a dump without its
    // picture is found.
    for (const auto& entry : fs::directory_iterator(dumps)) {
        names.push_back(entry.path().stem().string());
        EXPECT_TRUE(fs::exists(shots / (names.back() + ".png"))) << names.back();
    }
    // The folder is listed in no set order. With numbers padded to four digits, sorting by text is
    // sorting by number.
    std::sort(names.begin(), names.end());
    int answers = 0;
    int instructions = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        char number[24] = {};
        // The sorted names must be numbered 1, 2, 3 and so on without a gap or a repeat, also
        // across the second training, whose numbers must not start at 0001 again.
        std::snprintf(number, sizeof number, "%04zu-", i + 1);
        EXPECT_TRUE(names[i].starts_with(number)) << names[i] << " is entry " << i + 1;
        answers += names[i].ends_with("-stAnswer") ? 1 : 0;
        instructions += names[i].ends_with("-stInstruction") ? 1 : 0;
    }
    EXPECT_EQ(instructions, 2) << "one instruction a training";
    // Each training enters the answer state four times, the last time to be aborted, so two
    // trainings give 2 x 4 = 8.
    EXPECT_EQ(answers, 8) << "three answers, then Esc in the fourth task, twice";
}

// What the program loads, as the dynamic loader's log of its files tells: a
// patient's training needs none of the therapist's views, nor the libraries
// only they use, nor a server's client library on the SQLite file, nor the
// image decoders of formats the content never has;
// the report loads the views when it is written.
TEST_F(KvrHostRun, ATrainingLoadsNoneOfTheTherapistsViews) {
    // Runs the program with the loader's tracing on and returns the whole trace. The variables are
    // set back when the lambda returns, so other programs the test starts are not traced.
    const auto loaded = [this](const std::vector<std::string>& args) {
        const fs::path log = dir / "loader";
        // The loader writes a file for each process, with the process number in its name, so logs
        // of an earlier run would not be overwritten and would be read along.
        fs::remove_all(log);
        fs::create_directories(log);
        const kvrtest::ScopedEnv debug("LD_DEBUG", "files");
        const kvrtest::ScopedEnv output("LD_DEBUG_OUTPUT", (log / "files").string());
        const kvrtest::ToolResult run = Host(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string files;
        for (const auto& entry : fs::directory_iterator(log)) {
            files += kvrtest::ReadBytes(entry.path());
        }
        return files;
    };
    // This run also makes the patient whom the report below is written for, so it has to come
    // first.
    const std::string training = loaded({"--headless", "--autoplay", "abort:1", "--patient", "Ewa"});
    // The module must turn up in the trace; otherwise an empty log would make all the checks for
    // absent libraries pass.
    EXPECT_NE(training.find("kvr_Tavelkor.so"), std::string::npos) << "the loader's log is read";
    for (const char* library : {"kvr_hostviews.so", "libQt6Charts.so", "libQt6PrintSupport.so", "libpq.so",
                                "imageformats/libqtiff.so", "imageformats/libqwebp.so"}) {
        EXPECT_EQ(training.find(library), std::string::npos) << library << " loaded for a training";
    }
    // The counterpart: the same names must be found once they are needed, which shows that the
    // search strings match what the loader writes.
    const std::string report = loaded({"--report", "Ewa", (dir / "ewa.pdf").string()});
    for (const char* library : {"kvr_hostviews.so", "libQt6Charts.so", "libQt6PrintSupport.so"}) {
        EXPECT_NE(report.find(library), std::string::npos) << library << " not loaded for the report";
    }
}

// The demo's levels above 51 are laid out in the row of three: each of their
// boards shows every picture inside the screen and apart from the others.
TEST_F(KvrHostRun, TheDemoBoardsAboveLevel51FitTheRow) {
#ifndef KVR_DEMO_CONTAINER
    GTEST_SKIP() << "this build makes no demo content";
#else
    // Takes the place of the small container the fixture wrote, which has none of the demo's
    // boards.
    fs::copy_file(KVR_DEMO_CONTAINER, dir / "host" / "kvr_Tavelkor.dat",
                  fs::copy_options::overwrite_existing);
    for (int level = 52; level <= 58; ++level) {
        // A folder for each level, because every run numbers its files from 0001.
        const fs::path dumps = dir / ("dumps-" + std::to_string(level));
        const fs::path shots = dir / ("shots-" + std::to_string(level));
        // The seed keeps the choice of tasks the same from run to run, so a layout that fails can
        // be seen again.
        const kvrtest::ToolResult run =
            Host({"--headless", "--autoplay", "abort:4", "--seed", "12", "--set",
                  "EPoziom=" + std::to_string(level), "--set", "ECzasTreningu=5", "--dump-controls",
                  dumps.string(), "--screenshots", shots.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int boards = 0;
        for (const auto& entry : fs::directory_iterator(dumps)) {
            // Dumps of other states are passed over; only the answer state has a board to measure.
            if (entry.path().filename().string().ends_with("-stAnswer.json")) {
                ++boards;
                ExpectPicturesInPlace(entry.path(), level);
                // Leaves one picture for people to look at. It is the second board the folder
                // listing happens to give, which need not be the second one played.
                if (level == 53 && boards == 2) {
                    // The dump and the screenshot share their stem, so changing the extension
                    // gives the picture's name.
                    const fs::path png = fs::path(entry.path()).replace_extension(".png").filename();
                    fs::create_directories(KVR_SCREENSHOT_DIR);
                    fs::copy_file(shots / png, fs::path(KVR_SCREENSHOT_DIR) / "kvr-host-demo-level53.png",
                                  fs::copy_options::overwrite_existing);
                }
            }
        }
        // Without this count, a run that wrote no boards would pass, as the checks inside the loop
        // would not be reached.
        EXPECT_EQ(boards, 5) << "level " << level << ": four answers, then Esc in the fifth task";
    }
#endif
}

TEST_F(KvrHostRun, ResultsTheDatabaseCannotTakeAreSavedBesideIt) {
    // SQLite cannot open a folder as a file, and unlike missing permissions this stops root as
    // well.
    fs::create_directories(database); // a folder where the file should be
    const std::vector<QJsonObject> lines = Train("correct", "Ewa", 2);
    ASSERT_EQ(lines.size(), 2U) << "the trainings run";
    // Each training that could not be stored is one line, in the order they ran, and names its
    // patient so that it can be imported later.
    const std::vector<QJsonObject> saved = JsonLines(database.parent_path() / "unsaved-results.jsonl");
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_EQ(saved[1].value("patient").toString(), "Ewa");
    EXPECT_EQ(Int(saved[1], "correct"), Int(lines[1], "correct"));
}

// Killed in the middle of its trainings, the program leaves a database that
// opens whole and holds every training that ended.
TEST_F(KvrHostRun, AKilledRunKeepsEveryFinishedTraining) {
    // Started directly and not through Host(), because the run has to be stopped from outside. The
    // condition is polled while the program runs and is met once two results lines are there.
    const kvrtest::ToolResult killed = kvrtest::RunToolUntil(
        host.string(),
        {"--module", KVR_MODULE_PATH, "--headless", "--autoplay", "correct", "--trainings", "50", "--set",
         "ECzasTreningu=5", "--results-json", results.string()},
        [this] { return JsonLines(results).size() >= 2; });
    // The exit code -1 stands for a program that was stopped. Any other value means that it ended
    // by itself and the test has shown nothing about a kill.
    ASSERT_EQ(killed.exitCode, -1) << "killed before its fifty trainings";
    // Read again after the kill, since more trainings may have ended between the last poll and the
    // end of the program.
    const std::size_t ended = JsonLines(results).size();
    std::string notice;
    const std::unique_ptr<PatientStore> store = PatientStore::Open(database, notice);
    ASSERT_TRUE(store);
    // The notice is what Open() says about a database it had to repair, so it must be empty here.
    EXPECT_EQ(notice, "") << "nothing damaged";
    const std::size_t kept = store->History(store->Patient("demo").value()).size();
    // The order of the two writes sets both bounds: the database comes first, so it holds at least
    // as many trainings as there are lines, and at most one more, if the kill fell between the
    // writes.
    EXPECT_GE(kept, ended) << "a results line is written after its training is in the database";
    EXPECT_LE(kept, ended + 1);
}

// Arguments, the exit code they must lead to, and a piece of text that has to appear on the error
// output.
struct ExitCase {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
};

TEST_F(KvrHostRun, ExitStatusesNameTheCause) {
    const std::string noModule = (dir / "none.so").string();
    // The codes are grouped by cause: 2 for arguments and settings that cannot be taken, 3 for a
    // module that cannot be used, 4 for a patient or database that fails. One module case loads a
    // real library that lacks the entry point, the other names a file that does not exist.
    const std::vector<ExitCase> cases = {
        {{"--speed", "fast"}, 2, "--speed"},
        {{"--headless"}, 2, "--autoplay"},
        {{"--headless", "--autoplay", "correct", "--set", "Nonexistent=1"}, 2, "Nonexistent"},
        {{"--headless", "--autoplay", "correct", "--set", "UDNoElements=5"}, 2, "takes 4 or 6"},
        {{"--headless", "--autoplay", "correct", "--module", KVR_PLATFORM_LIBRARY},
         3,
         "InitializeScriptForms"},
        {{"--headless", "--autoplay", "correct", "--module", noModule}, 3, "none.so"},
        {{"--export", "nobody", (dir / "x.csv").string()}, 4, "nobody"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const kvrtest::ToolResult run = Host(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Removed after the loop, because the cases above run with the content in place. Code 1 is for
    // content that is missing, and the message gives the full path looked for.
    fs::remove(dir / "host" / "kvr_Tavelkor.dat");
    const kvrtest::ToolResult run = Host({"--headless", "--autoplay", "correct"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find((dir / "host" / "kvr_Tavelkor.dat").string()), std::string::npos) << run.err;
}

// Cuts the level out of a settings text: in "TavelkorEPoziom=14;" the semicolon is at 18, so 18 -
// 16 = 2 characters are taken. Without a closing semicolon the rest of the text is taken, and
// without the setting the result is empty.
std::string LevelSetting(const std::string& propsText) {
    const std::size_t at = propsText.find("TavelkorEPoziom=");
    return at == std::string::npos ? "" : propsText.substr(at + 16, propsText.find(';', at) - at - 16);
}

// Looks a value up in saved settings, whose names lack the prefix used in the settings text. A
// name that is not there gives an empty string, the same as an empty value.
std::string Setting(const SettingPairs& settings, const std::string& name) {
    for (const auto& [key, value] : settings) {
        if (key == name) {
            return value;
        }
    }
    return "";
}

// The settings text of the training that was written last.
std::string LastWrittenSettings(const fs::path& database) {
    // Sorts by row id, which follows the order of writing; the start date would give another
    // answer when two programs overlap. The text stays empty if the file or the query fails.
    std::string text;
    {
        // The query and the connection object have to go out of scope before the named connection
        // is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "last-written");
        db.setDatabaseName(QString::fromStdString(database.string()));
        QSqlQuery query(db);
        if (db.open() && query.exec("SELECT propsText FROM trainings ORDER BY id DESC LIMIT 1") &&
            query.next()) {
            text = query.value(0).toString().toStdString();
        }
    }
    QSqlDatabase::removeDatabase("last-written");
    return text;
}

// With the fast clock the module's time runs ahead; the stored date is the
// wall clock's at the start, and the history follows it.
TEST_F(KvrHostRun, TheStoredDateIsTheWallClockTimeOfTheStart) {
    // One second of slack before the run, so a start time that falls close to this moment is not
    // judged too early.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    Train("correct", "Ewa", 2);
    const QDateTime after = QDateTime::currentDateTime();
    const std::unique_ptr<PatientStore> store = Store();
    const std::vector<TrainingRow> history = store->History(store->FindPatient("Ewa").value());
    ASSERT_EQ(history.size(), 2U);
    for (const TrainingRow& row : history) {
        const QDateTime date = QDateTime::fromString(QString::fromStdString(row.date), Qt::ISODateWithMs);
        EXPECT_TRUE(date >= before && date <= after) << row.date;
    }
    // The dates are text in ISO form, where comparing characters compares times.
    EXPECT_LT(history[0].date, history[1].date);
}

TEST_F(KvrHostRun, TodaysDatabaseIsUpgradedAndItsSavedLevelUsed) {
    fs::create_directories(database.parent_path());
    // Put in place before the program first runs, so it finds an existing database of an earlier
    // schema and has to upgrade it.
    fs::copy_file(KVR_FIXTURE_DIR "/kvr-host-2026-12-31.sqlite", database);
    const std::vector<QJsonObject> lines = Train("correct", "Ewa");
    ASSERT_EQ(lines.size(), 1U);
    // 14 is the level saved for this patient in the fixture; a program that failed to read it
    // would start elsewhere.
    EXPECT_EQ(Int(lines[0], "levelStart"), 14);
    const std::unique_ptr<PatientStore> store = Store();
    // One training came with the fixture and one was added now.
    EXPECT_EQ(store->History(store->FindPatient("Ewa").value()).size(), 2U);
}

// Two programs train one patient at once: every training is kept, and the
// saved level is the one of the training that finished last.
TEST_F(KvrHostRun, TwoProgramsOnOnePatientLoseNothingAndTheLastToFinishSetsTheLevel) {
    // Makes the database and the patient first, so the two programs meet on an existing record and
    // do not race to make it.
    Train("correct", "Ewa");
    // The modes differ so that the two programs reach different levels; with equal ones the last
    // check could not tell whose was saved.
    auto run = [this](const char* mode) {
        return Host({"--headless", "--autoplay", mode, "--patient", "Ewa", "--trainings", "4", "--set",
                     "ECzasTreningu=5"});
    };
    // The launch policy asks for a thread at once. Without it the call might be put off until
    // get(), and the runs would follow one another.
    std::future<kvrtest::ToolResult> first = std::async(std::launch::async, run, "correct");
    std::future<kvrtest::ToolResult> second = std::async(std::launch::async, run, "random:0.5");
    const kvrtest::ToolResult a = first.get();
    const kvrtest::ToolResult b = second.get();
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
    const std::unique_ptr<PatientStore> store = Store();
    const long long ewa = store->FindPatient("Ewa").value();
    // One training before, and four from each program: 1 + 4 + 4 = 9.
    EXPECT_EQ(store->History(ewa).size(), 9U);
    // The settings text of the row written last is taken as the truth, and the patient's saved
    // level must agree with it.
    const std::string level = LevelSetting(LastWrittenSettings(database));
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(Setting(store->Settings(ewa), "EPoziom"), level);
}

// Settings another program saves while a headless run goes on are taken by
// its next training, and the run says so.
TEST_F(KvrHostRun, SettingsSavedElsewhereMeanwhileAreTakenByTheNextTraining) {
    Train("correct", "Ewa");
    // The condition below reads this file from the start of the run, and a line left from the
    // training above would set off the save too early.
    fs::remove(results);
    // Kept outside the condition, which is called again and again: the settings are to be saved
    // once.
    bool saved = false;
    const kvrtest::ToolResult run = kvrtest::RunToolUntil(
        host.string(),
        {"--module", KVR_MODULE_PATH, "--headless", "--autoplay", "correct", "--patient", "Ewa",
         "--trainings", "100", "--set", "ECzasTreningu=5", "--results-json", results.string()},
        [&] {
            const std::vector<QJsonObject> lines = JsonLines(results);
            // Waits until one training of this run has ended, so the program has already read the
            // old settings when the new ones arrive. A save that is refused leaves the flag false
            // and is tried again at the next poll.
            if (!saved && !lines.empty()) {
                const std::unique_ptr<PatientStore> store = Store();
                saved = store
                            ->SaveSettings(store->FindPatient("Ewa").value(),
                                           {{"ECzasReakcji", "20"}, {"UDCzasReakcji", "20"}})
                            .has_value();
            }
            // The settings text puts the module's prefix before the name, so the value saved as
            // ECzasReakcji shows up as TavelkorECzasReakcji.
            return saved && !lines.empty() &&
                   lines.back().value("propsText").toString().contains("TavelkorECzasReakcji=20;");
        });
    // If no training took the value, the program would go through its hundred trainings and end
    // with a code of its own.
    EXPECT_EQ(run.exitCode, -1) << "stopped once a training took the saved settings";
    // The save falls between two trainings or inside one: either way it is
    // told, and the next training starts from it.
    EXPECT_NE(run.err.find("inny program"), std::string::npos) << run.err;
}

// A database that refuses the results: they wait beside it and reach the
// history at the next start that can write, once.
TEST_F(KvrHostRun, ResultsTheDatabaseRefusedReachTheHistoryAtTheNextStart) {
    // Two ways to make a database refuse results. Blocking and lifting come as a pair, so the loop
    // can treat both alike.
    struct Case {
        const char* name;
        std::function<std::function<void()>()> block; // blocks the database; gives what lifts it
    };
    const Case cases[] = {
        {"a folder in place of the database",
         [this] {
             // The real file is moved away and not deleted, since the first training in it has to
             // be there again after the lift.
             fs::rename(database, dir / "moved.sqlite");
             fs::create_directories(database);
             return [this] {
                 fs::remove(database);
                 fs::rename(dir / "moved.sqlite", database);
             };
         }},
        {"a lock held by a second connection",
         [] {
             // The connection is registered here without a path; the loop gives it one and opens
             // it. The shared pointer keeps it alive in the function that is returned.
             auto holder = std::make_shared<QSqlDatabase>(QSqlDatabase::addDatabase("QSQLITE", "holder"));
             return std::function<void()>([holder] {
                 QSqlQuery(*holder).exec("ROLLBACK");
                 holder->close();
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without a database, so the count of three trainings holds for both.
        fs::remove_all(database.parent_path());
        Train("correct", "Ewa");
        const std::function<void()> lift = c.block();
        // True for the lock case alone. The second argument asks for the connection without
        // opening it, because its path is not set yet.
        if (QSqlDatabase::contains("holder")) {
            QSqlDatabase holder = QSqlDatabase::database("holder", false);
            holder.setDatabaseName(QString::fromStdString(database.string()));
            ASSERT_TRUE(holder.open());
            // An exclusive transaction keeps other connections from writing until it is rolled
            // back.
            ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
        }
        const kvrtest::ToolResult refused =
            Host({"--headless", "--autoplay", "correct", "--patient", "Ewa", "--set", "ECzasTreningu=5"});
        // Results that could be kept beside the database are no failure, so the exit code is 0 and
        // the message names the file.
        EXPECT_EQ(refused.exitCode, 0) << refused.err;
        EXPECT_NE(refused.err.find("unsaved-results.jsonl"), std::string::npos) << refused.err;
        // Lifted before the next run, whose start has to import what waited.
        lift();
        QSqlDatabase::removeDatabase("holder");
        const kvrtest::ToolResult next =
            Host({"--headless", "--autoplay", "correct", "--patient", "Ewa", "--set", "ECzasTreningu=5"});
        EXPECT_NE(next.err.find("Do historii dołączono"), std::string::npos) << next.err;
        const std::unique_ptr<PatientStore> store = Store();
        const long long ewa = store->FindPatient("Ewa").value();
        const std::vector<TrainingRow> history = store->History(ewa);
        // The training before the block, the one that waited and the one after it. A second import
        // of the same line would make it four.
        EXPECT_EQ(history.size(), 3U);
        std::map<long long, int> answers;
        // Counts the stored answers by training. A training without answers gets 0 on lookup below
        // and fails if its total is higher.
        for (const StoredAnswer& stored : store->Answers(ewa)) {
            ++answers[stored.training];
        }
        for (const TrainingRow& row : history) {
            // At least, not exactly: answers may be kept that the results leave out.
            EXPECT_GE(answers[row.id], row.total) << row.date << ": its answers came with it";
        }
        // The file stays and is empty. ReadBytes is compared with an empty text, so a line left
        // behind would show up here and be imported again.
        EXPECT_EQ(kvrtest::ReadBytes(database.parent_path() / "unsaved-results.jsonl"), "")
            << "every line imported; the file keeps the room of the next training's results";
    }
}

TEST_F(KvrHostRun, WithNoPlaceForTheResultsNoTrainingStarts) {
    // All places for results are blocked in turn: the database, the file beside it and the
    // fallback folder.
    fs::create_directories(database);                                         // no database
    fs::create_directories(database.parent_path() / "unsaved-results.jsonl"); // no file beside it
    kvrtest::WriteBytes(dir / "state", "a file where the state folder would be");
    const kvrtest::ToolResult run =
        Host({"--headless", "--autoplay", "correct", "--results-json", results.string()});
    // Code 5 is for a training that is not started because its results could not be kept.
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_NE(run.err.find("Trening nie zostanie rozpoczęty"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nie można otworzyć pliku bazy danych ("), std::string::npos) << run.err;
    EXPECT_TRUE(JsonLines(results).empty()) << "no training ran";
    // Frees the database alone. The other two places stay blocked, so this also shows that one
    // working place is enough.
    fs::remove(database);
    Train("correct", "demo");
    const std::unique_ptr<PatientStore> store = Store();
    EXPECT_EQ(store->History(store->FindPatient("demo").value()).size(), 1U);
}

// Read-only through permissions, which bind root too when the program runs
// as another user (root itself may write anything).
TEST_F(KvrHostRun, AReadOnlyDatabaseGivesItsSavedLevelAndTheResultsWaitElsewhere) {
    // Root is not held back by permission bits, so as root the program is run under another user
    // id; otherwise the test's own user is restricted by them.
    const bool root = geteuid() == 0;
    if (root && !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "as root, the program needs setpriv to run as another user";
    }
    const std::vector<QJsonObject> first = Train("correct", "Ewa");
    ASSERT_EQ(first.size(), 1U);
    // Taken from the settings text after the training, which is the level the next training should
    // start from.
    const std::string savedLevel = LevelSetting(first[0].value("propsText").toString().toStdString());
    const fs::path folder = database.parent_path();
    // The other user has to pass through the temporary folder to reach the program and the
    // database.
    fs::permissions(dir.path(), fs::perms::all);
    // The other user's own state folder, where the results wait and the
    // program keeps its copy of the database.
    const fs::path otherState = dir / "other-state";
    fs::create_directories(otherState);
    // The id is the one given to setpriv below. Only as owner can the other user make files in
    // this folder.
    if (root) {
        ASSERT_EQ(chown(otherState.c_str(), 65534, 65534), 0);
    }
    // In force until the end of the test, so the last run, made by the test's own user, still
    // looks in this folder and finds the results waiting there.
    const kvrtest::ScopedEnv stateOfTheOther("XDG_STATE_HOME", otherState.string());
    // The program's folders are its owner's only: the other user is let in.
    for (const fs::path& above : {dir / "appdata", dir / "appdata" / "Dravo"}) {
        fs::permissions(above, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    }
    // The folder is closed to writing as well as the file, because SQLite makes its side files
    // next to the database.
    fs::permissions(database, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The other user may not reach the build folder (a clone made with
    // mktemp -d is closed to others): the module and the platform's
    // libraries it finds beside itself go into the test's folder.
    fs::path module = KVR_MODULE_PATH;
    if (root) {
        for (const fs::directory_entry& file : fs::directory_iterator(module.parent_path())) {
            const std::string name = file.path().filename().string();
            // The module is copied together with the platform libraries, as it would not load
            // without them; other files of the build folder are left where they are.
            if (name.starts_with("libplatform") || file.path() == module) {
                fs::copy_file(file.path(), dir / "host" / name, fs::copy_options::overwrite_existing);
            }
        }
        module = dir / "host" / module.filename();
    }
    // The program's own path comes first, so that setpriv's options can be put before it and the
    // whole list be handed over as a command.
    std::vector<std::string> args = {
        host.string(), "--module",        module.string(),  "--headless",
        "--autoplay",  "correct",         "--patient",      "Ewa",
        "--set",       "ECzasTreningu=5", "--results-json", (otherState / "results.jsonl").string()};
    if (root) {
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    // Without root the program is started directly, and the first element, its own path, must not
    // be passed to it as an argument.
    const kvrtest::ToolResult run =
        kvrtest::RunTool(root ? "/usr/bin/setpriv" : host.string(),
                         root ? args : std::vector<std::string>(args.begin() + 1, args.end()));
    // Given back before the checks, so that the folder can be removed and the last run can write
    // even when a check fails.
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(database, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("tylko do odczytu"), std::string::npos) << run.err;
    const std::vector<QJsonObject> readOnly = JsonLines(otherState / "results.jsonl");
    ASSERT_EQ(readOnly.size(), 1U);
    // The level comes from the read-only database, so a program that fell back on defaults would
    // be noticed.
    EXPECT_EQ(std::to_string(Int(readOnly[0], "levelStart")), savedLevel) << "the saved level is used";
    const fs::path kept = otherState / "Dravo" / "Kelvorium" / "unsaved-results.jsonl";
    // The one training waits under the state folder, since the folder of the database could not
    // take a new file.
    EXPECT_EQ(JsonLines(kept).size(), 1U);
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const fs::path copies = otherState / "Dravo" / "Kelvorium" / "read-only-copies";
    EXPECT_EQ(fs::status(copies).permissions() & fs::perms::all, fs::perms::owner_all) << "a private folder";
    // The copy is made for one run; left behind, it would be a second set of patient data that
    // nobody looks after.
    EXPECT_TRUE(fs::is_empty(copies)) << "the copy of the database went with the program";

    Train("correct", "Ewa");
    const std::unique_ptr<PatientStore> store = Store();
    // The first training, the one imported from the state folder and the one just made.
    EXPECT_EQ(store->History(store->FindPatient("Ewa").value()).size(), 3U);
}

// --database sqlite:PATH is that file for every command, the program's own
// file untouched, and the results it would not take wait beside it.
TEST_F(KvrHostRun, ADatabaseNamedOnTheCommandLineIsTheOneUsed) {
    const fs::path other = dir / "gabinet" / "pacjenci.sqlite";
    fs::create_directories(other.parent_path());
    const std::string url = "sqlite:" + other.string();
    // The first argument is not one of the commands, so Host() puts the module in front.
    const kvrtest::ToolResult run = Host({"--database", url, "--headless", "--autoplay", "correct",
                                          "--patient", "Ewa", "--seed", "7", "--set", "ECzasTreningu=5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(database)) << "the program's own file was not made";
    std::string notice;
    const std::unique_ptr<PatientStore> store = PatientStore::Open(other, notice);
    ASSERT_TRUE(store);
    const std::optional<long long> ewa = store->FindPatient("Ewa");
    ASSERT_TRUE(ewa);
    EXPECT_EQ(store->History(*ewa).size(), 1U);

    const fs::path csv = dir / "ewa.csv";
    // The option is accepted after the command too, so its place does not matter.
    EXPECT_EQ(Host({"--export", "Ewa", csv.string(), "--database", url}).exitCode, 0);
    EXPECT_NE(kvrtest::ReadBytes(csv).find("Ewa"), std::string::npos);
    // Without the option the program uses its own file, where the patient does not exist, which
    // gives code 4.
    const kvrtest::ToolResult own = Host({"--export", "Ewa", csv.string()});
    EXPECT_EQ(own.exitCode, 4) << "Ewa is not in the program's own file";
    EXPECT_EQ(Host({"--dose-target", "Ewa", "120", "--database", url}).exitCode, 0);
    // The last argument is the address and not "-", so here Host() adds the module, which does no
    // harm to a listing.
    EXPECT_EQ(Host({"--item-sets", "Ewa", "-", "--database", url}).exitCode, 0);

    // A folder in place of that file: the training waits beside it, not beside the default one.
    fs::rename(other, dir / "moved.sqlite");
    fs::create_directories(other);
    const kvrtest::ToolResult refused = Host({"--database", url, "--headless", "--autoplay", "correct",
                                              "--patient", "Ewa", "--seed", "7", "--set", "ECzasTreningu=5"});
    // Removes the empty folder and puts the real file back, before the checks, so the import below
    // finds the database again.
    fs::remove(other);
    fs::rename(dir / "moved.sqlite", other);
    EXPECT_EQ(refused.exitCode, 0) << refused.err;
    // The waiting file follows the database that was named, which lets a later command on the same
    // address find it.
    EXPECT_EQ(JsonLines(other.parent_path() / "unsaved-results.jsonl").size(), 1U) << refused.err;
    EXPECT_FALSE(fs::exists(database.parent_path() / "unsaved-results.jsonl"));
    // An export imports waiting results as well; it does not take a new training to bring them in.
    const kvrtest::ToolResult imported = Host({"--export", "Ewa", csv.string(), "--database", url});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.err.find("Do historii dołączono"), std::string::npos) << imported.err;

    // An address of the right form whose server cannot be used is a database failure, code 4; the
    // text without a scheme below is a bad argument, code 2.
    const kvrtest::ToolResult server =
        Host({"--export", "Ewa", csv.string(), "--database", "postgresql:///kvr?service=gabinet"});
    EXPECT_EQ(server.exitCode, 4);
    EXPECT_NE(server.err.find("PostgreSQL"), std::string::npos) << server.err;
    const kvrtest::ToolResult bad = Host({"--export", "Ewa", csv.string(), "--database", "gabinet.sqlite"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("Nieprawidłowy adres bazy danych"), std::string::npos) << bad.err;
}

TEST_F(KvrHostRun, ExportOnADamagedDatabaseSaysWhatHappened) {
    Train("correct", "Ewa");
    // The training's data is overwritten whole, so nothing can be recovered and the message has to
    // give the number of patients as 0.
    kvrtest::WriteBytes(database, std::string(8192, 'x'));
    const kvrtest::ToolResult run = Host({"--export", "Ewa", (dir / "ewa.csv").string()});
    // The program goes on with a new database after the damage, and the export then fails for want
    // of the patient, so both causes are told.
    EXPECT_EQ(run.exitCode, 4) << "nothing was left of Ewa";
    EXPECT_NE(run.err.find("była uszkodzona"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Odzyskano z niej pacjentów: 0"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nie ma pacjenta „Ewa”"), std::string::npos) << run.err;
}

} // namespace

namespace {

// One training's answers as they add up against its results record.
struct AnswerCounts {
    // Right, wrong, timed out and unanswered are counted apart. Replays are a sum over the answers
    // and may be higher than their number.
    int right = 0;
    int wrong = 0;
    int timeout = 0;
    int skippedOrAborted = 0;
    int replays = 0;
};

// The map is ordered by training id, and a caller that walks through it beside the results lines
// depends on that order. A training without answers has no entry.
std::map<long long, AnswerCounts> CountsByTraining(const std::vector<StoredAnswer>& answers) {
    std::map<long long, AnswerCounts> counts;
    for (const StoredAnswer& stored : answers) {
        // The first access makes an entry with all counts at zero.
        AnswerCounts& c = counts[stored.training];
        const AnswerRow& a = stored.answer;
        c.right += a.outcome == AnswerOutcome::Right ? 1 : 0;
        c.wrong += a.outcome == AnswerOutcome::Wrong ? 1 : 0;
        c.timeout += a.outcome == AnswerOutcome::Timeout ? 1 : 0;
        // Takes in whatever Answered() says no to, so outcomes without an answer need no list of
        // their own here.
        c.skippedOrAborted += a.Answered() ? 0 : 1;
        c.replays += a.replays;
    }
    return counts;
}

// Scripted patients through the real module into the database: what each
// did is in his answers, what his results count is in them too (the results
// leave out an episode the training's end cut short), and the figures per
// task type and per item say the same.
TEST_F(KvrHostRun, EveryAnswerIsKeptAsThePatientGaveIt) {
    // The scripts with a known result state the share of right answers exactly; for the random and
    // the aborting patient -1 leaves it open.
    const struct {
        const char* mode;
        double rightShare; // of every task type and item; -1: any
    } cases[] = {
        {"correct", 100.0}, {"wrong", 0.0}, {"timeout", 0.0}, {"random:0.5", -1.0}, {"abort:7", -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string patient = std::string("Pacjent ") + c.mode;
        const kvrtest::ToolResult run = Host(
            {"--headless", "--autoplay", c.mode, "--patient", patient, "--seed", "5", "--trainings", "2",
             "--set", "ECzasTreningu=5", "--set", "CkCzasReakcji=1", "--results-json", results.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<QJsonObject> lines = JsonLines(results);
        const std::unique_ptr<PatientStore> store = Store();
        const long long id = store->FindPatient(patient).value();
        const std::vector<StoredAnswer> answers = store->Answers(id);
        const std::map<long long, AnswerCounts> counts = CountsByTraining(answers);
        // Also guards the pairing below: a training that lost all its answers would be missing
        // from the map and shift the others.
        ASSERT_EQ(counts.size(), 2U) << "both trainings' answers";
        std::size_t n = 0;
        for (const auto& [training, got] : counts) {
            // The nth training by id belongs to the nth results line, since the program was alone
            // on this patient and ran them one after another.
            const QJsonObject& r = lines.at(n++);
            // At least as many answers as the results count, because the results leave out a
            // cut-off episode while its answers are kept.
            EXPECT_GE(got.right, Int(r, "correct"));
            EXPECT_GE(got.wrong, Int(r, "incorrect"));
            EXPECT_GE(got.timeout, Int(r, "timeExpired"));
            EXPECT_GE(got.replays, Int(r, "replays"));
        }
        const AnswerFigures figures = store->Figures(id, {}, answers.size());
        int asked = 0;
        for (const GroupFigures& type : figures.taskTypes) {
            // Summed over the types and compared with the overall figure, so an answer counted
            // twice or in no type is found.
            asked += type.total.asked;
            if (c.rightShare >= 0) {
                EXPECT_EQ(type.total.Percent(), c.rightShare) << type.name.toStdString();
            }
        }
        EXPECT_EQ(asked, figures.all.asked) << "every answer in one task type";
        for (const StoredAnswer& stored : answers) {
            const AnswerRow& a = stored.answer;
            // Right means that the chosen slot is the correct one and that a slot was chosen at
            // all; without the second part, two slots left at zero would pass for a right answer.
            EXPECT_EQ(a.outcome == AnswerOutcome::Right, a.chosenSlot == a.correctSlot && a.chosenSlot > 0)
                << a.item;
            EXPECT_FALSE(a.item.empty());
            EXPECT_EQ(stored.trainingStart.substr(0, 4), QDate::currentDate().toString("yyyy").toStdString());
        }
        if (c.rightShare == 100.0) {
            EXPECT_TRUE(figures.missed.empty());
        }
        if (c.rightShare == 0.0) {
            // Counts the asks of each item anew from the raw answers, leaving out unanswered ones,
            // to compare with the figures the store works out.
            std::map<std::string, int> asks;
            for (const StoredAnswer& stored : answers) {
                asks[stored.answer.item] += stored.answer.Answered() ? 1 : 0;
            }
            for (const MissedItem& item : figures.missed) {
                EXPECT_EQ(item.tally.right, 0) << item.item;
                EXPECT_EQ(item.tally.asked, asks[item.item]) << item.item;
            }
        }
        // Four letters are enough to tell the modes apart and keep the colon of modes such as
        // abort:7 out of the file name.
        const fs::path csv = dir / (std::string(c.mode).substr(0, 4) + ".csv");
        const kvrtest::ToolResult exported = Host({"--export-answers", patient, csv.string()});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        // Counting line ends works because each answer takes one line: the header adds one to the
        // number of answers.
        EXPECT_EQ(Count(kvrtest::ReadBytes(csv), "\r\n"), answers.size() + 1)
            << "a header and a line an answer";
    }
}

// The report and the answers' CSV of a patient trained on the demo content:
// with its pictures, read back from the PDF; nothing written for an unknown
// patient or a bad period.
TEST_F(KvrHostRun, TheReportOfARealPatientAndItsRefusals) {
#ifndef KVR_DEMO_CONTAINER
    GTEST_SKIP() << "this build makes no demo content";
#else
    fs::copy_file(KVR_DEMO_CONTAINER, dir / "host" / "kvr_Tavelkor.dat",
                  fs::copy_options::overwrite_existing);
    const kvrtest::ToolResult run = Host({"--headless", "--autoplay", "random:0.6", "--patient", "Józef Wąs",
                                          "--seed", "8", "--trainings", "2", "--set", "ECzasTreningu=5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::unique_ptr<PatientStore> store = Store();
    const AnswerFigures figures = store->Figures(store->FindPatient("Józef Wąs").value(), {}, 15);
    // Has to stop the test, as the first missed item is read below; a patient who is right in
    // about six of ten tasks should miss some.
    ASSERT_FALSE(figures.missed.empty());
    std::vector<std::string> pictures;
    for (const MissedItem& item : figures.missed) {
        // Asks for the thumbnails by the picture names of the missed items, the pictures the
        // report is to show.
        pictures.push_back(item.picture);
    }
    EXPECT_EQ(store->Thumbnails(pictures).size(), pictures.size()) << "a thumbnail for every missed item";

    // Written to the file under the fixture's XDG_CONFIG_HOME, so the settings of the user who
    // runs the test are not touched.
    ASSERT_TRUE((ReportIssuer{"Poradnia „Słowik”", "mgr Jan Kos"}).Save(ReportIssuer::UsersFile()));
    EXPECT_EQ(fs::status(ReportIssuer::UsersFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    const fs::path pdf = dir / "raport.pdf";
    // The period is today alone, first and last day included, so both trainings fall into it.
    const kvrtest::ToolResult report =
        Host({"--report", "Józef Wąs", pdf.string(), "--from", today, "--to", today});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    // The text is read back from the finished PDF, which shows that it holds real characters,
    // Polish letters included, and not just drawn shapes.
    const std::string text = kvrtest::RunTool("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).out;
    for (const std::string& expected :
         {std::string("Pacjent: Józef Wąs"), std::string("Treningi: 2,"), std::string("Podstawowe"),
          figures.missed[0].item, std::string("Podpisy obrazków"), std::string("Placówka: Poradnia „Słowik”"),
          std::string("Terapeuta: mgr Jan Kos"), std::string("nie dzielą się na kategorie")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Without the module the report is written all the same, its settings
    // under the names of the settings text.
    const fs::path bare = dir / "bez-modulu.pdf";
    // Run without Host(), which would add the working module at the end and so undo the point of
    // this run.
    const kvrtest::ToolResult without = kvrtest::RunTool(
        host.string(), {"--report", "Józef Wąs", bare.string(), "--module", (dir / "none.so").string()});
    ASSERT_EQ(without.exitCode, 0) << without.err;
    EXPECT_NE(without.err.find("nie można wczytać modułu"), std::string::npos) << without.err;
    const std::string bareText = kvrtest::RunTool("/usr/bin/pdftotext", {"-layout", bare.string(), "-"}).out;
    EXPECT_NE(bareText.find("TavelkorCkPodpis"), std::string::npos) << bareText;
    fs::create_directories(KVR_SCREENSHOT_DIR);
    // Turns the pages into pictures at 100 dpi for people to look at; the test itself checks only
    // that this worked.
    EXPECT_EQ(kvrtest::RunTool("/usr/bin/pdftoppm", {"-png", "-r", "100", pdf.string(),
                                                     (fs::path(KVR_SCREENSHOT_DIR) / "report-demo").string()})
                  .exitCode,
              0);
    // Each refusal has its cause: an unknown patient and a folder that does not exist give 4, a
    // day the calendar lacks and a period that ends before it starts give 2.
    const std::vector<ExitCase> refused = {
        {{"--report", "nobody", (dir / "n.pdf").string()}, 4, "nobody"},
        {{"--export-answers", "nobody", (dir / "n.csv").string()}, 4, "nobody"},
        {{"--report", "Józef Wąs", (dir / "n.pdf").string(), "--from", "2026-02-30"}, 2, "RRRR-MM-DD"},
        {{"--report", "Józef Wąs", (dir / "n.pdf").string(), "--from", today, "--to", "2020-01-01"},
         2,
         "jest po dniu"},
        {{"--report", "Józef Wąs", (dir / "no" / "n.pdf").string()}, 4, "nie można zapisać"},
    };
    for (const ExitCase& c : refused) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const kvrtest::ToolResult refusal = Host(c.args);
        EXPECT_EQ(refusal.exitCode, c.exitCode) << refusal.err;
        EXPECT_NE(refusal.err.find(c.message), std::string::npos) << refusal.err;
    }
    // The refused commands name these two files, so even an empty one left behind would be found.
    EXPECT_FALSE(fs::exists(dir / "n.pdf") || fs::exists(dir / "n.csv")) << "nothing written";
#endif
}

} // namespace

namespace {

// Its permissions; nothing for a file that is not there.
std::optional<fs::perms> ModeOf(const fs::path& file) {
    // The mask leaves the nine permission bits. A missing file gives no value, which equals no set
    // of permissions, so a comparison fails instead of passing unnoticed.
    const fs::file_status status = fs::status(file);
    return fs::exists(status) ? std::optional(status.permissions() & fs::perms::all) : std::nullopt;
}

// Reads the version from the file itself, without PatientStore, whose Open() might upgrade it
// first. The result is -1 if the file or the query fails.
int SchemaVersion(const fs::path& database) {
    int version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema-version");
        db.setDatabaseName(QString::fromStdString(database.string()));
        QSqlQuery query(db);
        if (db.open() && query.exec("PRAGMA user_version") && query.next()) {
            version = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("schema-version");
    return version;
}

// Four programs started together on a database none of them finds: each
// makes the schema's steps or waits for the one that does; none takes the
// new file for read-only, and every training is in the database.
TEST_F(KvrHostRun, ProgramsStartedTogetherOnANewDatabaseMakeItOnce) {
    constexpr int kPrograms = 4;
    // Repeated, because which program comes first changes from run to run and a clash may not show
    // the first time.
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
        // Removes both the databases and the fallback folder, so that each attempt begins with
        // nothing and finds no results left waiting.
        fs::remove_all(dir / "appdata");
        fs::remove_all(dir / "state");
        std::vector<std::future<kvrtest::ToolResult>> runs;
        for (int n = 0; n < kPrograms; ++n) {
            // The number is captured by value, as the loop goes on while the thread starts. Each
            // program has a patient of its own.
            runs.push_back(std::async(std::launch::async, [this, n] {
                return Host({"--headless", "--autoplay", "correct", "--patient", "P" + std::to_string(n),
                             "--trainings", "2", "--set", "ECzasTreningu=5"});
            }));
        }
        for (std::future<kvrtest::ToolResult>& run : runs) {
            const kvrtest::ToolResult result = run.get();
            EXPECT_EQ(result.exitCode, 0) << result.err;
            // A program that took the half-made file for read-only, or put its results aside,
            // would still exit with 0, so the messages are searched as well.
            EXPECT_EQ(result.err.find("tylko do odczytu"), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find("unsaved-results"), std::string::npos) << result.err;
        }
        // The schema must be complete and at the current version, whichever programs made its
        // steps.
        EXPECT_EQ(SchemaVersion(database), StoreSchema::kVersion);
        const std::unique_ptr<PatientStore> store = Store();
        ASSERT_TRUE(store);
        for (int n = 0; n < kPrograms; ++n) {
            EXPECT_EQ(store->History(store->FindPatient("P" + std::to_string(n)).value()).size(), 2U);
        }
    }
}

// With the umask at 022, everything the program writes of a patient is
// its owner's only: the database and the files beside it while it runs,
// the kept results, the module's log, the exports and the report.
TEST_F(KvrHostRun, WhatHoldsAPatientsDataIsTheOwnersOnly) {
    // The umask passes on to the programs started here. With 022 a new file would normally be
    // readable by everybody, so the narrower permissions must come from the program itself.
    const mode_t before = umask(022);
    // Stopped in the middle on purpose: SQLite's side files go away when the last connection is
    // closed, and they hold patient data too.
    const kvrtest::ToolResult killed = kvrtest::RunToolUntil(
        host.string(),
        {"--module", KVR_MODULE_PATH, "--headless", "--autoplay", "correct", "--patient", "Ewa",
         "--trainings", "50", "--set", "ECzasTreningu=5", "--results-json", results.string()},
        [this] { return !JsonLines(results).empty(); });
    ASSERT_EQ(killed.exitCode, -1);
    const fs::path folder = database.parent_path();
    const fs::path log = folder / "Log" / "kvr_Tavelkor";
    std::vector<fs::path> files = {database, fs::path(database.string() + "-wal"),
                                   fs::path(database.string() + "-shm"), folder / "unsaved-results.jsonl"};
    for (const fs::directory_entry& entry : fs::directory_iterator(log)) {
        files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
        EXPECT_EQ(ModeOf(file), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
    // The list is emptied because the side files checked above will no longer be there.
    files.clear(); // the next program closes the database, and its side files go
    ASSERT_EQ(Host({"--export", "Ewa", (dir / "ewa.csv").string()}).exitCode, 0);
    ASSERT_EQ(Host({"--export-answers", "Ewa", (dir / "ewa-answers.csv").string()}).exitCode, 0);
    ASSERT_EQ(Host({"--report", "Ewa", (dir / "ewa.pdf").string()}).exitCode, 0);
    // Set back once the last program has run, so later tests in this process get the umask they
    // expect.
    umask(before);
    for (const char* exported : {"ewa.csv", "ewa-answers.csv", "ewa.pdf"}) {
        files.push_back(dir / exported);
    }
    ASSERT_FALSE(fs::is_empty(log)) << "a day file in the log";
    for (const fs::path& file : files) {
        EXPECT_EQ(ModeOf(file), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
    // The folders as well, from the program's topmost one down to the log's, must be closed to
    // others.
    for (const fs::path& made : {dir / "appdata" / "Dravo", folder, folder / "Log", log}) {
        EXPECT_EQ(ModeOf(made), fs::perms::owner_all) << made;
    }
}

// A small file system of its own, mounted for the test (as root) and
// unmounted with it.
class SmallDisk {
public:
    // Mounting is tried only as root, and a failure is remembered and not reported, so the caller
    // has to ask Mounted() before it uses the folder.
    SmallDisk(const fs::path& folder, const char* size) : folder_(folder) {
        fs::create_directories(folder);
        mounted_ = geteuid() == 0 &&
                   mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    // No copies: each copy would unmount the same folder at the end of its life.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) {
            // Detaches the file system at once even if something in it is still open, so that the
            // folder can be removed afterwards.
            umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted_; }

    // Writes a file until the disk takes no more.
    void Fill() const {
        const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Whole blocks first for speed, until one no longer fits, then single bytes to use up what
        // is left.
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        while (write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }
    // Deletes the filler alone, so what the program has written on the disk stays.
    void Free() const { fs::remove(folder_ / "filler"); }

private:
    fs::path folder_;
    bool mounted_ = false;
};

// The disk fills up while results wait to be kept: the training that had
// its room reserved keeps its results, the next one is not started (exit
// 5, saying why), and once there is room again every training that ran is
// in the history.
TEST_F(KvrHostRun, AFullDiskLosesNoTrainingAndStartsNoneItCannotKeep) {
    // Declared before the variables that lead into it, and so unmounted after they have been set
    // back.
    const SmallDisk disk(dir / "disk", "16m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a small tmpfs needs root (CAP_SYS_ADMIN); the full disk is not tried";
    }
    // Takes the place of the fixture's values for this test. The member path to the database does
    // not follow, hence the path of its own below.
    const kvrtest::ScopedEnv appDataOnDisk("APPDATA", (dir / "disk" / "appdata").string());
    const kvrtest::ScopedEnv stateOnDisk("XDG_STATE_HOME", (dir / "disk" / "state").string());
    const fs::path onDisk = dir / "disk" / "appdata" / "Dravo" / "Kelvorium" / "kvr-host.sqlite";
    // Run while there is room, which makes the database and leaves space reserved for the results
    // of a later training.
    const std::vector<QJsonObject> first = Train("correct", "Ewa", 2);
    ASSERT_EQ(first.size(), 2U);

    disk.Fill();
    // The results file lies in the temporary folder outside the small disk, so lines can be
    // written when that disk is full. The old one goes so that the count below is of this run
    // alone.
    fs::remove(results);
    const kvrtest::ToolResult full =
        Host({"--headless", "--autoplay", "correct", "--patient", "Ewa", "--trainings", "5", "--set",
              "ECzasTreningu=5", "--results-json", results.string()});
    EXPECT_EQ(full.exitCode, 5) << full.err;
    EXPECT_NE(full.err.find("Trening nie zostanie rozpoczęty"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("brak miejsca na dysku"), std::string::npos) << full.err;
    // How many trainings fit depends on the room reserved, so the number is taken from the run and
    // not fixed.
    const std::size_t ranOnAFullDisk = JsonLines(results).size();
    EXPECT_GE(ranOnAFullDisk, 1U) << "the room reserved before it kept its results";

    disk.Free();
    Train("correct", "Ewa");
    std::string notice;
    const std::unique_ptr<PatientStore> store = PatientStore::Open(onDisk, notice);
    ASSERT_TRUE(store) << notice;
    // The two before, those that ran on the full disk and the one after. Fewer would mean that a
    // training was lost, more that one was imported twice.
    EXPECT_EQ(store->History(store->FindPatient("Ewa").value()).size(), 2U + ranOnAFullDisk + 1U)
        << "every training that ran";
}

// The item sets from a CSV, checked whole before anything changes: a line
// that cannot be taken is named (the header is line 1) and refused with
// exit 2, the sets left as they were.
TEST_F(KvrHostRun, ItemSetsFromACsvAndItsRefusals) {
    // The patient has to exist, as item sets are refused for an unknown one.
    Train("correct", "Ola");
    const fs::path file = dir / "sets.csv";
    // Quoted and plain items are mixed to show that both are read.
    kvrtest::WriteBytes(file,
                        "taskType,category,level,item,set\r\n0,0,1,p1,trained\r\n0,0,1,\"p2\",control\r\n"
                        "0,0,2,p9,trained\r\n0,0,2,p10,none\r\n");
    kvrtest::ToolResult run = Host({"--item-sets", "Ola", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Three changes for four lines: p10 had no role, so setting it to none changes nothing.
    EXPECT_NE(run.out.find("zmieniono role zadań: 3"), std::string::npos) << run.out;
    // The listing puts items in quotes whether the file had them or not, and leaves out items
    // without a role.
    const std::string written = "taskType,category,level,item,set\r\n0,0,1,\"p1\",trained\r\n"
                                "0,0,1,\"p2\",control\r\n0,0,2,\"p9\",trained\r\n";
    run = Host({"--item-sets", "Ola", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, written) << "the roles in the same form";

    struct Refusal {
        const char* text;
        const char* said;
    };
    const Refusal refusals[] = {
        {"taskType,category,level,item\r\n0,0,1,p1\r\n", "wiersz 1: nagłówek"},
        {"taskType,category,level,item,set\r\n0,0,1,p3,trained\r\n0,0,1,p4\r\n", "wiersz 3: wiersz ma 4 pól"},
        {"taskType,category,level,item,set\r\n0,zero,1,p3,trained\r\n", "wiersz 2: kolumna category"},
        {"taskType,category,level,item,set\r\n0,0,1,p3,ćwiczone\r\n", "wiersz 2: zestaw „ćwiczone”"},
        {"taskType,category,level,item,set\r\n0,0,1,p3,trained\r\n0,0,1,p3,none\r\n",
         "wiersz 3: zadanie „p3”"},
        {"taskType,category,level,item,set\r\n0,0,1,p3,trained\r\n0,0,1,\"p4,trained\r\n",
         "wiersz 3: cudzysłów"},
        {"taskType,category,level,item,set\r\n0,0,1,p3,trained\r\n0,0,2,p3,control\r\n",
         "wiersz 3: treść modułu nie ma zadania „p3”"},
        {"taskType,category,level,item,set\r\n0,0,1,p3,trained\r\n0,0,1,,control\r\n",
         "wiersz 3: kolumna item"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.said);
        kvrtest::WriteBytes(file, refusal.text);
        run = Host({"--item-sets", "Ola", file.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(refusal.said), std::string::npos) << run.err;
        // Read again after each refusal, so the one that changed something is named by the trace.
        EXPECT_EQ(Host({"--item-sets", "Ola", "-"}).out, written) << "nothing changed";
    }
    // Begins with the UTF-8 byte order mark and uses semicolons, and both must be recognised. The
    // line takes away the role of p9, so two roles remain.
    kvrtest::WriteBytes(file, "\xEF\xBB\xBFtaskType;category;level;item;set\r\n0;0;2;p9;none\r\n");
    run = Host({"--item-sets", "Ola", file.string()});
    EXPECT_EQ(run.exitCode, 0) << "as a spreadsheet saves it: " << run.err;
    EXPECT_EQ(Host({"--item-sets", "Ola", "-"}).out,
              "taskType,category,level,item,set\r\n0,0,1,\"p1\",trained\r\n0,0,1,\"p2\",control\r\n");
    // An unknown patient gives 4, as with other commands; a file that cannot be read gives 2, like
    // one with a bad line.
    EXPECT_EQ(Host({"--item-sets", "Nikt", "-"}).exitCode, 4) << "no such patient";
    EXPECT_EQ(Host({"--item-sets", "Ola", (dir / "none.csv").string()}).exitCode, 2) << "no such file";
}

// A probe from the command line: every item of the sets asked once, kept as
// a probe with its number, the saved settings as they were; then the
// therapy's end, the dose target, a test's result and the probes' export.
TEST_F(KvrHostRun, AProbeFromTheCommandLineAndThePatientsTherapyData) {
    // This training comes before any sets exist, so it does not end the baseline.
    Train("correct", "Ola");
    const fs::path file = dir / "sets.csv";
    kvrtest::WriteBytes(file, "taskType,category,level,item,set\r\n0,0,1,p1,trained\r\n0,0,1,p2,trained\r\n"
                              "0,0,1,p3,trained\r\n0,0,1,p4,control\r\n0,0,1,p5,control\r\n");
    ASSERT_EQ(Host({"--item-sets", "Ola", file.string()}).exitCode, 0);
    // Kept for two comparisons: equal after the probe, different after the training that follows
    // it.
    SettingPairs saved;
    {
        // The store is held in a block so that it is closed before the program runs again.
        const std::unique_ptr<PatientStore> store = Store();
        saved = store->Settings(store->FindPatient("Ola").value());
    }
    kvrtest::ToolResult run = Host({"--probe", "Nikt", "--autoplay", "correct"});
    EXPECT_EQ(run.exitCode, 4) << "no such patient: " << run.err;
    EXPECT_EQ(Host({"--probe", "Ola"}).exitCode, 2) << "nobody to answer";
    run =
        Host({"--probe", "Ola", "--autoplay", "correct", "--seed", "3", "--results-json", results.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("sesja próbna 1: "), std::string::npos) << run.out;
    // The reminder that too few probes were made is meant for trainings, so it must be absent here
    // and appear in the next run.
    EXPECT_EQ(run.err.find("sesji próbnych przed"), std::string::npos) << "never before a probe: " << run.err;
    {
        const std::unique_ptr<PatientStore> store = Store();
        EXPECT_EQ(store->Settings(store->FindPatient("Ola").value()), saved) << "the probe left them";
    }
    // A patient who is wrong throughout is used so that the level moves away from the saved one.
    run = Host({"--headless", "--autoplay", "wrong", "--patient", "Ola", "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("pacjent „Ola” ma 1 z co najmniej 3 sesji próbnych"), std::string::npos)
        << run.err;
    {
        const std::unique_ptr<PatientStore> store = Store();
        const long long ola = store->FindPatient("Ola").value();
        const std::vector<ProbeRow> probes = store->Probes(ola);
        // Three trained and two control items, each asked once. The phase is baseline because the
        // one training before the probe had no trained set.
        ASSERT_EQ(probes.size(), 1U);
        EXPECT_EQ(probes[0].trained.asked, 3);
        EXPECT_EQ(probes[0].trained.right, 3);
        EXPECT_EQ(probes[0].control.asked, 2);
        EXPECT_EQ(probes[0].phase, ProbePhase::Baseline);
        ASSERT_EQ(store->History(ola).size(), 3U) << "a training, the probe, a training";
        EXPECT_EQ(store->History(ola)[1].probeSession, 1);
        EXPECT_EQ(store->History(ola)[2].probeSession, 0);
        // Becomes true through the second training, the first one made after the sets were given.
        EXPECT_TRUE(store->TrainedWithSet(ola));
        EXPECT_NE(store->Settings(ola), saved) << "the training after the probe moved the level";
    }

    // The refused values come first and the accepted ones after them, so the values read back
    // below can only be from the accepted commands. Bad values give 2, an unknown patient 4.
    EXPECT_EQ(Host({"--end-therapy", "Ola", "2027-13-01"}).exitCode, 2);
    EXPECT_EQ(Host({"--end-therapy", "Ola", "2027-01-31"}).exitCode, 0);
    EXPECT_EQ(Host({"--dose-target", "Ola", "0"}).exitCode, 2);
    EXPECT_EQ(Host({"--dose-target", "Ola", "120"}).exitCode, 0);
    EXPECT_EQ(Host({"--add-test", "Ola", "Rozumienie słów", "2027-01-03", "31", "30"}).exitCode, 2);
    EXPECT_EQ(Host({"--add-test", "Ola", "Rozumienie słów", "2027-01-03", "27", "30"}).exitCode, 0);
    EXPECT_EQ(Host({"--add-test", "Nikt", "Test", "2027-01-03", "27", "30"}).exitCode, 4);
    {
        const std::unique_ptr<PatientStore> store = Store();
        const long long ola = store->FindPatient("Ola").value();
        EXPECT_EQ(store->TherapyEnd(ola), "2027-01-31");
        EXPECT_EQ(store->WeeklyDoseTarget(ola), 120);
        ASSERT_EQ(store->StandardTests(ola).size(), 1U);
        EXPECT_EQ(store->StandardTests(ola)[0].score, 27);
    }

    const fs::path probes = dir / "probes.csv";
    ASSERT_EQ(Host({"--export-probes", "Ola", probes.string()}).exitCode, 0);
    const std::string csv = kvrtest::ReadBytes(probes);
    EXPECT_TRUE(csv.starts_with("patient,probe,phase,date,item,set,correct,responseMs,chosenRelation\r\n"))
        << csv;
    // The header and the five answers of the one probe.
    EXPECT_EQ(Count(csv, "\r\n"), 6U) << csv;
    EXPECT_EQ(Count(csv, ",baseline,"), 5U) << csv;
    // The 1 after the set is the correct column, so these two counts say that every answer was
    // right: three trained and two control.
    EXPECT_EQ(Count(csv, ",trained,1,"), 3U) << csv;
    EXPECT_EQ(Count(csv, ",control,1,"), 2U) << csv;
    EXPECT_NE(csv.find("\"Ola\",1,baseline,\"20"), std::string::npos) << csv;
    EXPECT_EQ(fs::status(probes).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // The second probe is numbered by its place among the probes and not among all sessions,
    // although two trainings were made as well.
    run = Host({"--probe", "Ola", "--autoplay", "correct"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("sesja próbna 2: "), std::string::npos) << "named by its session: " << run.out;
}

} // namespace

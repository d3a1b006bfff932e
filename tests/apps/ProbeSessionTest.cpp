// Item sets and probes through the real module and the real database: the
// host hands the patient's roles to the module, runs probes and trainings
// with a scripted patient, and what the database keeps gives the effect sizes.
#include "HostSession.h"
#include "ModuleLoader.h"
#include "PatientStore.h"

#include "content/ContainerWriter.h"
#include "platform/Forms.h"
#include "platform/StateEvents.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"
#include "platform/core/Clock.h"
#include "platform/core/FileSystem.h"
#include "programs/ProbeStatistics.h"

#include "BoardSlots.h"
#include "TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A patient who reads the caption under the right picture: right on the
// words `knows` holds, else another picture the board shows; Esc after
// `answers` answers.
class CaptionReader {
public:
    CaptionReader(std::function<bool(const std::string& word)> knows, int answers)
        : knows_(std::move(knows)), left_(answers) {
        kvr::SetStateListener([this](const kvr::StateEntry& entry) { Entered(entry); });
    }
    ~CaptionReader() { kvr::SetStateListener({}); }
    CaptionReader(const CaptionReader&) = delete;
    CaptionReader& operator=(const CaptionReader&) = delete;

private:
    void Entered(const kvr::StateEntry& entry) {
        TForm* window = entry.form;
        if (entry.state == 0) {
            kvr::uitest::Post([window] { kvr::uitest::ClickAt(*window, 3, 3); });
            return;
        }
        if (entry.state != 4) {
            return;
        }
        const int right = entry.correctPosition;
        const auto* caption =
            dynamic_cast<const TLabel*>(window->FindComponent(AnsiString("LWord" + std::to_string(right))));
        const bool known = caption != nullptr && knows_(caption->Caption().ToUtf8());
        const std::string key = left_-- <= 0
                                    ? std::string("Esc")
                                    : std::to_string(known ? right : kvrtest::ShownOtherThan(*window, right));
        kvr::uitest::Post([window, key] { kvr::uitest::PressKey(*window, key); });
    }

    std::function<bool(const std::string&)> knows_;
    int left_;
};

// The word's number: "t7" is 7.
int Number(const std::string& word) {
    return std::stoi(word.substr(1));
}

class ProbeSessionTest : public ::testing::Test {
protected:
    ProbeSessionTest() : appData("APPDATA", (dir / "appdata").string()), clock(Now()) {
        fs::create_directories(dir / "host");
        fs::create_directories(dir / "appdata");
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(kvrtest::ProbeContent()).Bytes());
        writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
        kvr::SetHostExecutablePath(dir / "host" / "kvr-host");
        kvr::InstallClock(&clock);
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        EXPECT_TRUE(module) << error;
    }
    ~ProbeSessionTest() override {
        session.reset();
        kvr::InstallClock(nullptr);
        kvr::SetHostExecutablePath({});
    }

    std::unique_ptr<PatientStore> Store() const {
        std::string notice;
        return PatientStore::Open(database, notice);
    }

    // A session for Anna whose t words are trained and c words control.
    void Start() {
        ASSERT_TRUE(module);
        std::unique_ptr<PatientStore> store = Store();
        ASSERT_TRUE(store);
        session = std::make_unique<HostSession>(module->Exports(), std::move(store), err);
        session->onMessage = [this](const std::string& message) { told.push_back(message); };
        ASSERT_TRUE(session->Initialize()) << err.str();
        ASSERT_TRUE(session->SelectPatient("Anna"));
        ASSERT_TRUE(session->ItemSets()) << "the module keeps item sets";
        std::vector<std::pair<ItemKey, ItemSet>> roles;
        for (const ContentItem& item : session->ItemSets()->items) {
            const char stem = item.key.item[0];
            roles.emplace_back(item.key, stem == 't'   ? ItemSet::Trained
                                         : stem == 'c' ? ItemSet::Control
                                                       : ItemSet::None);
        }
        ASSERT_EQ(session->Store()->SetItemRoles(*session->PatientId(), roles), 20);
        ASSERT_TRUE(session->SendItemSets());
        ASSERT_EQ(session->ItemSets()->trainedCount, 10);
        ASSERT_EQ(session->ItemSets()->controlCount, 10);
    }

    // A probe in which the patient knows the first `trained` trained words
    // and the first three control words.
    void Probe(int trained) {
        const CaptionReader patient(
            [trained](const std::string& word) { return Number(word) <= (word[0] == 't' ? trained : 3); },
            1000);
        ASSERT_GE(session->RunProbe(), 0) << err.str();
    }

    void Train(int answers) {
        const CaptionReader patient([](const std::string&) { return true; }, answers);
        ASSERT_GE(session->RunTraining(), 0) << err.str();
    }

    // Dates the patient's sessions one day apart from 1 February 2027, in
    // the order they ran: the phases follow the days.
    void DateByDays() const {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dating");
        db.setDatabaseName(QString::fromStdString(database.string()));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(
            query.exec("UPDATE trainings SET date = strftime('%Y-%m-%dT10:00:00.000', '2027-01-31', "
                       "'+' || (SELECT count(*) FROM trainings o WHERE o.id <= trainings.id) || ' days')"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("dating");
    }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    kvrtest::ScopedMessages messages;
    kvr::FastClock clock;
    fs::path database = dir / "appdata" / "kvr-host.sqlite";
    std::unique_ptr<LoadedModule> module;
    std::ostringstream err;
    std::vector<std::string> told;
    std::unique_ptr<HostSession> session;
};

// Trained items from 2 of 10 to 9 of 10 over the probes while the control
// items stay at 3 of 10: baseline 2, 3, 2; a training; therapy 5, 7, 9; the
// therapy ended; maintenance 9. By hand (ProbeStatisticsTest has the
// method's worked examples): baseline mean 7/30, sample deviation
// sqrt(((2-7/3)² + (3-7/3)² + (2-7/3)²) / 2) / 10 = 0.057735; d = (0.9 -
// 0.23333) / 0.057735 = 11.547. Tau-U: all 9 baseline-therapy pairs rise
// (S_AB = 9), the baseline's pairs (2,3) +1, (2,2) 0, (3,2) -1 give S_A = 0,
// Tau-U = 9 / 9 = 1; n = 6, var S = 6·5·17/18 = 28.333, z = 9 / 5.3229 =
// 1.6908, p = 0.0909. PMG = (0.9 - 0.23333) / (1 - 0.23333) = 20/23. Control
// items: no spread in the baseline (no d), S = 0 (Tau-U 0), no gain.
TEST_F(ProbeSessionTest, ProbesThroughTheModuleAndTheDatabaseGiveTheHandComputedFigures) {
    Start();
    const long long anna = *session->PatientId();
    for (const int trained : {2, 3}) {
        Probe(trained);
        EXPECT_EQ(session->ShortBaseline(), trained == 2 ? 1 : 2);
    }
    Probe(2);
    EXPECT_FALSE(session->ShortBaseline()) << "three baseline probes";
    Train(10);
    for (const int trained : {5, 7, 9}) {
        Probe(trained);
    }
    Probe(9);
    DateByDays();
    ASSERT_TRUE(session->Store()->SetTherapyEnd(anna, "2027-02-07")) << "the day of the last therapy probe";

    const std::vector<ProbeRow> probes = session->Store()->Probes(anna);
    ASSERT_EQ(probes.size(), 7U);
    const ProbePhase phases[] = {ProbePhase::Baseline,   ProbePhase::Baseline, ProbePhase::Baseline,
                                 ProbePhase::Therapy,    ProbePhase::Therapy,  ProbePhase::Therapy,
                                 ProbePhase::Maintenance};
    const int trainedRight[] = {2, 3, 2, 5, 7, 9, 9};
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE("probe " + std::to_string(i + 1));
        EXPECT_EQ(probes[i].phase, phases[i]);
        EXPECT_EQ(probes[i].session, static_cast<int>(i) + 1);
        EXPECT_EQ(probes[i].trained.asked, 10) << "every trained item asked once";
        EXPECT_EQ(probes[i].trained.right, trainedRight[i]);
        EXPECT_EQ(probes[i].control.asked, 10);
        EXPECT_EQ(probes[i].control.right, 3);
    }

    const ProbeSeries trained = SeriesOf(probes, ItemSet::Trained);
    EXPECT_NEAR(ProbeStatistics::BeesonRobeyD(trained).value.value_or(0), 11.547, 0.001);
    const TauUFigure tau = ProbeStatistics::TauU(trained);
    EXPECT_NEAR(tau.tau.value_or(0), 1.0, 1e-9);
    EXPECT_NEAR(tau.p, 0.0909, 0.0001);
    EXPECT_NEAR(ProbeStatistics::ProportionOfMaximalGain(trained).value.value_or(0), 20.0 / 23.0, 1e-9);

    const ProbeSeries control = SeriesOf(probes, ItemSet::Control);
    EXPECT_EQ(ProbeStatistics::BeesonRobeyD(control).why, NoFigure::BaselineWithoutSpread);
    EXPECT_NEAR(ProbeStatistics::TauU(control).tau.value_or(1), 0.0, 1e-9);
    EXPECT_NEAR(ProbeStatistics::ProportionOfMaximalGain(control).value.value_or(1), 0.0, 1e-9);

    const std::vector<ProbeAnswer> answers = session->Store()->ProbeAnswers(anna);
    EXPECT_EQ(answers.size(), 7U * 20U);
    EXPECT_TRUE(std::ranges::all_of(answers, [](const ProbeAnswer& a) { return a.set != ItemSet::None; }))
        << "a probe asks only items of the sets";
}

// A probe's answer records add up to its results, and it leaves the saved
// level and settings, the panel's too.
TEST_F(ProbeSessionTest, AProbeChangesNeitherLevelNorSettingsAndItsAnswersAddUpToItsResults) {
    Start();
    const long long anna = *session->PatientId();
    Train(12);
    const SettingPairs saved = session->Store()->Settings(anna);
    const std::optional<long long> version = session->Store()->SettingsVersion(anna);
    const std::string levels = session->ShownLevels();
    ASSERT_FALSE(saved.empty());
    Probe(4);
    EXPECT_EQ(session->Store()->Settings(anna), saved);
    EXPECT_EQ(session->Store()->SettingsVersion(anna), version);
    EXPECT_EQ(session->ShownLevels(), levels);

    const TRN_RESULTS& results = session->LastResults().value();
    const ProbeRow probe = session->Store()->Probes(anna).at(0);
    EXPECT_EQ(probe.trained.right + probe.control.right, results.correct);
    EXPECT_EQ(probe.trained.asked + probe.control.asked,
              results.correct + results.incorrect + results.timeExpired);
    EXPECT_EQ(probe.trained.right, 4);
    int recorded = 0;
    for (const StoredAnswer& stored : session->Store()->Answers(anna)) {
        if (stored.training == probe.training) {
            EXPECT_EQ(stored.answer.probeSession, probe.session);
            ++recorded;
        }
    }
    EXPECT_EQ(recorded, results.total);
    const std::vector<TrainingRow> history = session->Store()->History(anna);
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(history[1].levelStart, history[1].levelStop);
}

// Neither a control item nor its picture shows in a training while the
// board can be filled without it.
TEST_F(ProbeSessionTest, AControlItemNeverAppearsInTwoHundredTrainings) {
    Start();
    std::set<std::string> control;
    for (const ContentItem& item : session->ItemSets()->items) {
        if (item.set == ItemSet::Control) {
            control.insert(item.key.item);
            control.insert(item.picture);
        }
    }
    for (int n = 0; n < 200; ++n) {
        Train(3);
    }
    const std::vector<StoredAnswer> answers = session->Store()->Answers(*session->PatientId());
    ASSERT_GE(answers.size(), 600U);
    for (const StoredAnswer& stored : answers) {
        ASSERT_FALSE(control.contains(stored.answer.item)) << stored.answer.item;
        ASSERT_NE(stored.answer.itemSet, ItemSet::Control);
        for (const BoardPicture& picture : stored.answer.board) {
            ASSERT_FALSE(control.contains(picture.name)) << picture.name << " on the board";
        }
    }
}

// A level whose trained items cannot fill a board is named before the
// training; a role the content no longer holds is left out and named.
TEST_F(ProbeSessionTest, TheTherapistIsToldOfLevelsWithTooFewTrainedItemsAndOfItemsNoLongerThere) {
    Start();
    const long long anna = *session->PatientId();
    std::vector<std::pair<ItemKey, ItemSet>> fewer;
    ItemKey one;
    for (const ContentItem& item : session->ItemSets()->items) {
        if (item.set == ItemSet::Trained && item.key.item != "t1") {
            fewer.emplace_back(item.key, ItemSet::None);
        } else if (item.key.item == "t1") {
            one = item.key;
        }
    }
    ItemKey gone = one;
    gone.item = "słowo, którego nie ma";
    fewer.emplace_back(gone, ItemSet::Trained);
    ASSERT_TRUE(session->Store()->SetItemRoles(anna, fewer));
    told.clear();
    Train(2);
    ASSERT_EQ(session->ItemSets()->trainedCount, 1) << "t1 only";
    ASSERT_FALSE(told.empty());
    const std::string all = [&] {
        std::string joined;
        for (const std::string& message : told) {
            joined += message + "\n";
        }
        return joined;
    }();
    EXPECT_NE(all.find("„słowo, którego nie ma”"), std::string::npos) << all;
    EXPECT_NE(all.find("poziom " + std::to_string(one.level) + ": ćwiczone zadania pokazują tylko 1 obrazek"),
              std::string::npos)
        << all;
}

// What a wrong answer's chosen picture was, from the content's categories.
// The basic set (task type 0) has no categories of its own: its words have
// those their pictures have in the category lists, and a word in none of
// them (here "okno") can be neither related nor unrelated.
TEST(ModuleItemSets, AWrongAnswersPictureIsRelatedWhenOfTheItemsCategory) {
    ModuleItemSets sets;
    sets.items = {{{1, 3, 1, "kot"}, "kot.jpg", "", 1, ItemSet::Trained},
                  {{1, 3, 1, "pies"}, "pies.jpg", "", 1, ItemSet::Control},
                  {{1, 4, 1, "dom"}, "dom.jpg", "", 1, ItemSet::None},
                  {{0, 0, 1, "kot"}, "kot.jpg", "", 1, ItemSet::None},
                  {{0, 0, 1, "pies"}, "pies.jpg", "", 1, ItemSet::None},
                  {{0, 0, 1, "dom"}, "dom.jpg", "", 1, ItemSet::None},
                  {{0, 0, 1, "okno"}, "okno.jpg", "", 1, ItemSet::None}};
    sets.Index();
    struct Case {
        int taskType;
        int category;
        const char* target;
        AnswerOutcome outcome;
        int chosenSlot;
        ChosenRelation relation;
    };
    const Case cases[] = {
        {1, 3, "kot", AnswerOutcome::Wrong, 2, ChosenRelation::Related},
        {1, 3, "kot", AnswerOutcome::Wrong, 3, ChosenRelation::Unrelated},
        {1, 3, "kot", AnswerOutcome::Wrong, 4, ChosenRelation::None},
        {1, 3, "kot", AnswerOutcome::Wrong, 0, ChosenRelation::None},
        {1, 3, "kot", AnswerOutcome::Right, 1, ChosenRelation::None},
        {1, 3, "kot", AnswerOutcome::Timeout, 0, ChosenRelation::None},
        {0, 0, "kot", AnswerOutcome::Wrong, 2, ChosenRelation::Related},
        {0, 0, "kot", AnswerOutcome::Wrong, 3, ChosenRelation::Unrelated},
        {0, 0, "kot", AnswerOutcome::Wrong, 5, ChosenRelation::None},
        {0, 0, "okno", AnswerOutcome::Wrong, 2, ChosenRelation::None},
    };
    for (const Case& c : cases) {
        AnswerRow answer;
        answer.taskType = c.taskType;
        answer.category = c.category;
        answer.level = 1;
        answer.item = c.target;
        answer.outcome = c.outcome;
        answer.correctSlot = 1;
        answer.chosenSlot = c.chosenSlot;
        answer.board = {{std::string(c.target) + ".jpg", 1},
                        {"pies.jpg", 2},
                        {"dom.jpg", 3},
                        {"nieznany.jpg", 4},
                        {"okno.jpg", 5}};
        SCOPED_TRACE(std::string(c.target) + " of task type " + std::to_string(c.taskType) + ", slot " +
                     std::to_string(c.chosenSlot));
        EXPECT_EQ(sets.RelationOf(answer), c.relation);
        EXPECT_EQ(sets.SetOf(answer), c.taskType == 1 ? ItemSet::Trained : ItemSet::None);
    }
}

} // namespace

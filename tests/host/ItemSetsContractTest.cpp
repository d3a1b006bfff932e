// The optional export SetItemSets as a host meets it: its refusals and its
// report, and probes through the real module whose answer records give the
// effect sizes a clinician computes by hand.
#include "ModuleFixture.h"
#include "ScriptedPatient.h"

#include "platform/Forms.h"
#include "platform/NullSound.h"
#include "platform/Sound.h"
#include "platform/StateEvents.h"
#include "platform/StdCtrls.h"
#include "programs/ProbeStatistics.h"

#include "BoardSlots.h"
#include "WavFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A report as a host copies it during its callback.
struct Report {
    struct Item {
        std::string item;
        std::string picture;
        std::string jpeg;
        int level = 0;
        int kind = 0;
        int role = 0;
    };
    std::vector<Item> items;
    std::vector<std::pair<int, int>> refused; // entry, reason
    std::vector<std::vector<int>> shortfalls; // task type, category, level, pictures, board
    int trained = -1;
    int control = -1;
    int probeSession = -1;
    int calls = 0;
};

void CopyReport(const ITEM_SETS_REPORT& report, void* context) {
    auto& copy = *static_cast<Report*>(context);
    ++copy.calls;
    for (int i = 0; i < report.itemCount; ++i) {
        const CONTENT_ITEM& item = report.items[i];
        copy.items.push_back({item.item, item.picture,
                              item.jpeg != nullptr ? std::string(reinterpret_cast<const char*>(item.jpeg),
                                                                 static_cast<std::size_t>(item.jpegSize))
                                                   : std::string(),
                              item.level, item.kind, item.role});
    }
    for (int i = 0; i < report.refusedCount; ++i) {
        copy.refused.emplace_back(report.refused[i].entry, report.refused[i].reason);
    }
    for (int i = 0; i < report.shortfallCount; ++i) {
        const ITEM_SHORTFALL& s = report.shortfalls[i];
        copy.shortfalls.push_back({s.taskType, s.category, s.level, s.trainedPictures, s.boardSize});
    }
    copy.trained = report.trainedCount;
    copy.control = report.controlCount;
    copy.probeSession = report.probeSession;
}

// A basic-set item named as the answers export writes it.
ITEM_ROLE_ENTRY Entry(const char* word, int level, int role) {
    return {word, 0, 0, level, role};
}

class ItemSetsContract : public kvrtest::ModuleFixture {
protected:
    int Send(const std::vector<ITEM_ROLE_ENTRY>& roles, int probeSession, Report& report,
             int withPictures = 0) {
        const ITEM_SETS_REQUEST request{roles.data(), static_cast<std::int32_t>(roles.size()), probeSession,
                                        withPictures, 0};
        return e.SetItemSets(&request, CopyReport, &report);
    }
};

TEST_F(ItemSetsContract, ARequestItCannotTakeIsMinusOneWithoutACall) {
    Report report;
    const ITEM_ROLE_ENTRY one = Entry("p1", 1, irTrained);
    const ITEM_SETS_REQUEST fine{&one, 1, 0, 0, 0};
    EXPECT_EQ(e.SetItemSets(&fine, CopyReport, &report), -1) << "not initialised";
    WriteContainer();
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    const ITEM_SETS_REQUEST bad[] = {{&one, -1, 0, 0, 0}, {nullptr, 1, 0, 0, 0}, {&one, 1, -3, 0, 0}};
    EXPECT_EQ(e.SetItemSets(nullptr, CopyReport, &report), -1);
    for (const ITEM_SETS_REQUEST& request : bad) {
        EXPECT_EQ(e.SetItemSets(&request, CopyReport, &report), -1);
    }
    EXPECT_EQ(report.calls, 0);
    EXPECT_EQ(e.SetItemSets(&fine, nullptr, nullptr), 0) << "the report is the host's to ask for";
}

// Refused entries are named by their index, with the reason; nothing
// changes, the probe asked for before included.
TEST_F(ItemSetsContract, ARefusedRequestNamesItsEntriesAndChangesNothing) {
    WriteContainer();
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    Report first;
    ASSERT_EQ(Send({Entry("p1", 1, irTrained), Entry("p9", 2, irControl)}, 4, first), 0);
    Report report;
    EXPECT_EQ(Send({Entry("p2", 1, irTrained), Entry("p99", 1, irTrained), Entry("p3", 1, 7),
                    Entry("p2", 1, irControl), Entry("p9", 1, irTrained)},
                   0, report),
              -2);
    EXPECT_EQ(report.refused,
              (std::vector<std::pair<int, int>>{
                  {1, rfUnknownItem}, {2, rfUnknownRole}, {3, rfNamedTwice}, {4, rfUnknownItem}}));
    EXPECT_EQ(report.trained, 1);
    EXPECT_EQ(report.control, 1);
    EXPECT_EQ(report.probeSession, 4);
    Report empty;
    EXPECT_EQ(Send({}, 2, empty), -2);
    EXPECT_EQ(empty.refused, (std::vector<std::pair<int, int>>{{-1, rfNothingToProbe}}));
}

// The content's items as the answer records name them, with their
// pictures' bytes when asked for, and the levels whose trained items cannot
// fill a board of the panel's four.
TEST_F(ItemSetsContract, TheReportListsTheContentAndTheShortfalls) {
    WriteContainer({{"fot\\p1.jpg", "JPEG of p1"}});
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    std::vector<ITEM_ROLE_ENTRY> roles = {Entry("p1", 1, irTrained), Entry("p2", 1, irTrained),
                                          Entry("p17", 3, irControl)};
    for (const char* word : {"p9", "p10", "p11", "p12"}) {
        roles.push_back(Entry(word, 2, irTrained));
    }
    Report report;
    ASSERT_EQ(Send(roles, 0, report, 1), 0);
    ASSERT_EQ(report.items.size(), 24U);
    EXPECT_EQ(report.items[0].item, "p1");
    EXPECT_EQ(report.items[0].picture, "p1");
    EXPECT_EQ(report.items[0].jpeg, "JPEG of p1");
    EXPECT_EQ(report.items[0].kind, 1);
    EXPECT_EQ(report.items[0].role, irTrained);
    EXPECT_EQ(report.items[16].level, 3);
    EXPECT_EQ(report.items[16].role, irControl);
    EXPECT_EQ(report.items[3].role, irNone);
    EXPECT_TRUE(report.items[1].jpeg.empty()) << "a picture the container lacks";
    EXPECT_EQ(report.trained, 6);
    EXPECT_EQ(report.shortfalls, (std::vector<std::vector<int>>{{0, 0, 1, 2, 4}}));
    Report plain;
    ASSERT_EQ(Send(roles, 0, plain), 0);
    EXPECT_TRUE(plain.items[0].jpeg.empty()) << "no bytes unless asked for";
}

// --- Probes through the module ----------------------------------------------------

struct Answered {
    int session;
    std::string item;
    int outcome;
};
std::vector<Answered> answered;
void ReceiveAnswer(const ANSWER_RECORD& answer) {
    answered.push_back({answer.probeSession, answer.item, answer.outcome});
}
std::vector<TRN_RESULTS> results;
void ReceiveResults(TRN_RESULTS& r) {
    results.push_back(r);
}

// A patient who reads the caption under the right picture and knows the
// item: right on the words `knows` holds, wrong on the others; Esc after
// `answers` in a training.
class CaptionReader : public kvrtest::ScriptedPatient {
public:
    explicit CaptionReader(std::function<bool(const std::string& word)> knows, int answers = 1000)
        : ScriptedPatient(answers) {
        answer = [knows = std::move(knows)](const kvr::StateEntry& entry) {
            const int right = entry.correctPosition;
            const auto* caption = dynamic_cast<const TLabel*>(
                entry.form->FindComponent(AnsiString("LWord" + std::to_string(right))));
            const bool known = caption != nullptr && knows(caption->Caption().ToUtf8());
            return std::to_string(known ? right : kvrtest::ShownOtherThan(*entry.form, right));
        };
    }
};

class Probes : public ItemSetsContract {
protected:
    Probes() {
        answered.clear();
        results.clear();
        kvr::InstallSoundBackend(&sound);
    }
    ~Probes() override { kvr::InstallSoundBackend(nullptr); }

    void Open(const std::map<std::string, std::string>& files = {}) {
        WriteContainer(kvrtest::ProbeContent(), files);
        ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
        e.SetCallbackFunction(ReceiveResults);
        e.SetAnswerCallback(ReceiveAnswer);
    }
    std::vector<ITEM_ROLE_ENTRY> Roles() {
        words.clear();
        for (int i = 1; i <= 10; ++i) {
            for (const char* stem : {"t", "c"}) {
                words.push_back(stem + std::to_string(i));
            }
        }
        std::vector<ITEM_ROLE_ENTRY> roles;
        for (const std::string& word : words) {
            const int number = std::stoi(word.substr(1));
            roles.push_back(Entry(word.c_str(), number <= 5 ? 1 : 2, word[0] == 't' ? irTrained : irControl));
        }
        return roles;
    }
    // The probe of `session`: the patient knows the first `trained` trained
    // words and the first three control words.
    void RunProbe(int session, int trained) {
        Report report;
        ASSERT_EQ(Send(Roles(), session, report), 0);
        ASSERT_EQ(report.probeSession, session);
        const CaptionReader patient([trained](const std::string& word) {
            return std::stoi(word.substr(1)) <= (word[0] == 't' ? trained : 3);
        });
        EXPECT_EQ(e.ShowExerForm(session, 0), 2);
    }
    std::string EditText(const char* name) const {
        const auto* edit = dynamic_cast<const TEdit*>(e.GetPropFormAddress()->FindComponent(name));
        return edit != nullptr ? edit->Text().ToUtf8() : "none";
    }
    // The share of right answers of each probe in one set.
    std::map<int, double> Shares(char set) const {
        std::map<int, int> right;
        std::map<int, int> asked;
        for (const Answered& a : answered) {
            if (a.session > 0 && a.item[0] == set) {
                ++asked[a.session];
                right[a.session] += a.outcome == aoRight ? 1 : 0;
            }
        }
        std::map<int, double> shares;
        for (const auto& [session, count] : asked) {
            shares[session] = static_cast<double>(right[session]) / count;
        }
        return shares;
    }

    kvr::NullSound sound;
    std::vector<std::string> words; // kept while a request points at them
};

// Trained items from 2 of 10 to 9 of 10 over the probes while the control
// items stay at 3 of 10: three baseline probes (2, 3, 2), a training, three
// therapy probes (5, 7, 9) and a maintenance probe (9). Figured by hand (as
// in tests/programs/ProbeStatisticsTest.cpp): trained d = 20 / sqrt(3) =
// 11.547, Tau-U 1 with p = 0.0909, proportion of maximal gain 20 / 23; the
// control items' baseline has no spread, so no d, Tau-U 0 and no gain.
TEST_F(Probes, TrainedItemsGainWhileControlItemsStayAndTheFiguresAreTheHandComputedOnes) {
    Open();
    const std::string levelBefore = EditText("TavelkorEPoziom");
    for (const auto& [session, trained] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 2}}) {
        RunProbe(session, trained);
    }
    EXPECT_EQ(EditText("TavelkorEPoziom"), levelBefore) << "the probes left the level";
    {
        Report report;
        ASSERT_EQ(Send(Roles(), 0, report), 0);
        const CaptionReader patient([](const std::string&) { return true; }, 30);
        EXPECT_EQ(e.ShowExerForm(10, 0), 2);
    }
    for (const auto& [session, trained] : std::vector<std::pair<int, int>>{{4, 5}, {5, 7}, {6, 9}, {7, 9}}) {
        RunProbe(session, trained);
    }

    int trainingAnswers = 0;
    for (const Answered& a : answered) {
        if (a.session == 0) {
            ++trainingAnswers;
            EXPECT_EQ(a.item[0], 't') << "the training asked " << a.item;
        }
    }
    EXPECT_GE(trainingAnswers, 30);
    ASSERT_EQ(results.size(), 8U);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const TRN_RESULTS& r = results[i];
        const int session = i < 3 ? static_cast<int>(i) + 1 : i == 3 ? 0 : static_cast<int>(i);
        if (session == 0) {
            continue;
        }
        const auto count = [session](int outcome) {
            return static_cast<int>(std::count_if(answered.begin(), answered.end(), [&](const Answered& a) {
                return a.session == session && a.outcome == outcome;
            }));
        };
        EXPECT_EQ(r.correct, count(aoRight)) << session;
        EXPECT_EQ(r.incorrect, count(aoWrong)) << session;
        EXPECT_EQ(r.total, 20) << session;
        EXPECT_EQ(r.exerParam1, session);
    }
    EXPECT_EQ(results[0].propsText, results[2].propsText) << "the baseline probes changed no setting";

    const std::map<int, double> trained = Shares('t');
    const std::map<int, double> control = Shares('c');
    ASSERT_EQ(trained.size(), 7U);
    const auto series = [](const std::map<int, double>& shares) {
        return ProbeSeries{{shares.at(1), shares.at(2), shares.at(3)},
                           {shares.at(4), shares.at(5), shares.at(6)},
                           {shares.at(7)}};
    };
    const ProbeSeries t = series(trained);
    EXPECT_EQ(t.baseline, (std::vector<double>{0.2, 0.3, 0.2}));
    EXPECT_EQ(t.therapy, (std::vector<double>{0.5, 0.7, 0.9}));
    EXPECT_NEAR(*ProbeStatistics::BeesonRobeyD(t).value, 11.547, 1e-3);
    const TauUFigure tau = ProbeStatistics::TauU(t);
    EXPECT_NEAR(*tau.tau, 1.0, 1e-12);
    EXPECT_NEAR(tau.p, 0.0909, 1e-4);
    EXPECT_NEAR(*ProbeStatistics::ProportionOfMaximalGain(t).value, 20.0 / 23.0, 1e-12);
    const ProbeSeries c = series(control);
    EXPECT_EQ(c.baseline, (std::vector<double>{0.3, 0.3, 0.3}));
    EXPECT_EQ(ProbeStatistics::BeesonRobeyD(c).why, NoFigure::BaselineWithoutSpread);
    EXPECT_EQ(*ProbeStatistics::TauU(c).tau, 0.0);
    EXPECT_EQ(*ProbeStatistics::ProportionOfMaximalGain(c).value, 0.0);
}

// With the recordings heard and seen: the null sound backend's log of a
// probe holds none of the feedback recordings, a training's holds them.
TEST_F(Probes, NoFeedbackSoundIsPlayedDuringAProbe) {
    const std::map<std::string, std::string> feedback = {
        {"wav\\_ping_dobrze.wav", kvrtest::MakeWav(1000)},
        {"wav\\_ping_źle.wav", kvrtest::MakeWav(1100)},
        {"std\\wav\\_saytimeexp.wav", kvrtest::MakeWav(1200)}};
    Open(feedback);
    dynamic_cast<TCheckBox*>(e.GetPropFormAddress()->FindComponent("TavelkorCkInformacjaSluchowa"))
        ->SetChecked(true);
    const std::filesystem::path log = dir / "sound.log";
    const kvrtest::ScopedEnv soundLog("KVR_SOUND_LOG", log.string());
    std::set<std::string> sizes;
    for (const auto& [name, wav] : feedback) {
        sizes.insert(std::to_string(wav.size()));
    }
    const auto feedbackPlayed = [&] {
        std::ifstream in(log);
        int played = 0;
        for (std::string kind, size, hash; in >> kind >> size >> hash;) {
            played += sizes.contains(size) ? 1 : 0;
        }
        return played;
    };
    RunProbe(1, 4);
    EXPECT_EQ(feedbackPlayed(), 0);
    ASSERT_EQ(answered.size(), 20U);
    {
        Report report;
        ASSERT_EQ(Send(Roles(), 0, report), 0);
        const CaptionReader patient([](const std::string& word) { return word != "t2"; }, 6);
        EXPECT_EQ(e.ShowExerForm(2, 0), 2);
    }
    EXPECT_GE(feedbackPlayed(), 6) << "a training's feedback is in the log";
}

// A host that asks from inside a training is refused: the sets hold for
// the trainings that follow, never for the one running.
TEST_F(Probes, TheSetsCannotChangeWhileATrainingRuns) {
    Open();
    static int during = 0;
    static SetItemSetsFn setItemSets = nullptr;
    setItemSets = e.SetItemSets;
    e.SetAnswerCallback([](const ANSWER_RECORD&) {
        const ITEM_SETS_REQUEST none{nullptr, 0, 0, 0, 0};
        during = setItemSets(&none, nullptr, nullptr);
    });
    const CaptionReader patient([](const std::string&) { return true; }, 2);
    EXPECT_EQ(e.ShowExerForm(1, 0), 2);
    EXPECT_EQ(during, -1);
}

} // namespace

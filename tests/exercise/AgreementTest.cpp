#include "ExerciseFixture.h"

#include "training/TrainingDriver.h"

#include <ostream>

namespace {

using kvrtest::ExerciseFixture;
using kvrtest::Reply;
using enum TrainingState;

// A task as the data module handed it out.
struct Handed {
    int type = 0;
    int topic = 0;
    int item = 0;
    int level = 0;
    bool operator==(const Handed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Handed& task) {
    return out << task.type << "/" << task.topic << "/" << task.item << " L" << task.level;
}

// What a closed level episode counted.
struct Episode {
    int level = 0;
    int correct = 0;
    int incorrect = 0;
    int timeExpired = 0;
    int total = 0;
    bool operator==(const Episode&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Episode& episode) {
    return out << "L" << episode.level << " " << episode.correct << "+" << episode.incorrect << "+"
               << episode.timeExpired << "/" << episode.total;
}

struct Training {
    std::vector<Handed> tasks;
    std::vector<Episode> episodes;
};

std::vector<Episode> Episodes(const TTavelkorData& data) {
    std::vector<Episode> episodes;
    for (const TrainingLevel& record : data.levelRecords) {
        episodes.push_back(
            {record.level, record.correct, record.incorrect, record.timeExpired, record.total});
    }
    return episodes;
}

struct Setting {
    const char* name;
    const char* content;
    std::function<void(TTavelkorPanelForm&)> set;
};

// The basic set at three levels; a level too short for a board of four;
// structures, which end when the structure cannot go down; definitions by
// category, on boards of six.
const Setting kSettings[] = {
    {"basic",
     "PODSTAWOWE\n1. a\n2. b\n3. c\n4. d\n5. e\n6. f\n1. g\n2. h\n3. i\n4. j\n5. k\n6. l\n7. m\n"
     "1. n\n2. o\n3. p\n4. q\n5. r\n",
     [](TTavelkorPanelForm&) {}},
    {"short level", "PODSTAWOWE\n1. a\n2. b\n3. c\n4. d\n5. e\n6. f\n1. g\n2. h\n3. i\n",
     [](TTavelkorPanelForm&) {}},
    {"structures", "STRUKTURY\n1. a\n2. b\n3. c\n4. d\n5. e\n6. f\n\n1. g\n2. h\n3. i\n4. j\n5. k\n",
     [](TTavelkorPanelForm& panel) {
         panel.CkZestawy->SetChecked(true);
         panel.RBStruktury->SetChecked(true);
     }},
    {"definitions",
     "definicje OWOCE\n"
     "jabłko 1. owoc z drzewa\ngruszka 2. owoc żółty\nśliwka 3. owoc fioletowy\n"
     "wiśnia 4. owoc mały\nbanan 5. owoc długi\ncytryna 6. owoc kwaśny\nmalina 7. owoc leśny\n",
     [](TTavelkorPanelForm& panel) {
         panel.CkZestawy->SetChecked(true);
         panel.RBDefinicje->SetChecked(true);
         panel.CBKategoria->SetItemIndex(1);
         panel.UDNoElements->SetPosition(6);
     }},
};

constexpr int kTasks = 24; // answers before the patient presses Esc

// The same content, settings, seed and patient, once through the exercise
// window on the manual clock and once through the training driver: the data
// module must see the same training. The patient presses Esc once it has
// answered kTasks tasks, so the training time plays no part.
class Agreement : public ExerciseFixture {
protected:
    void Configure(TTavelkorPanelForm& panel, const Setting& setting) {
        panel.UDCzasTreningu->SetPosition(60);
        panel.CkCzasReakcji->SetChecked(true);
        panel.UDCzasReakcji->SetPosition(15);
        setting.set(panel);
    }

    Training ThroughTheWindow(const Setting& setting, Reply reply, std::uint32_t seed) {
        Configure(Panel(), setting);
        data->Seed(seed);
        Training run;
        Start();
        int replies = 0;
        bool replied = false;
        TrainingState before = State();
        for (int i = 0; i < 1'000'000 && !Closed(); ++i) {
            const TrainingState state = State();
            // A task is loaded on entering the state; after the last answer
            // the next one is loaded before the patient's Esc can come.
            if (state == stNextTask && before != stNextTask && replies < kTasks) {
                run.tasks.push_back(Seen());
            }
            before = state;
            if (state == stPictures) {
                replied = false;
            } else if (state == stAnswer && !replied) {
                replied = true;
                ++replies;
                const int right = window->currentTask.correctPosition;
                if (reply != Reply::Nothing) {
                    Key(std::to_string(reply == Reply::Right ? right : right % window->pictureCount + 1));
                }
            } else if (state == stNextTask && replies == kTasks && replied) {
                Key("Esc");
            }
            Tick();
        }
        run.episodes = Episodes(*data);
        return run;
    }

    Training ThroughTheDriver(const Setting& setting, Reply reply, std::uint32_t seed) {
        std::unique_ptr<TTavelkorData> module(MakeComponent<TTavelkorData>(nullptr, dir / "host"));
        TTavelkorPanelForm panel(nullptr);
        module->settingsWindow = &panel;
        Configure(panel, setting);
        module->Seed(seed);
        Training run;
        DriverEvents events;
        events.onTask = [&](int, const SngQuest& task, int) {
            // A board that could not be completed never reaches the screen.
            if (task.levelRecord != nullptr) {
                run.tasks.push_back({task.taskType, task.category, module->currentLevel.item, task.level});
            }
        };
        const ScriptedPatient patient{
            [reply](int, const SngQuest&) {
                return reply == Reply::Right ? Response::Right
                                             : (reply == Reply::Wrong ? Response::Wrong : Response::TimeOut);
            },
            [](const SngQuest& task) {
                const auto pictures = static_cast<int>(task.pictureFiles.size() + task.distractors.size());
                return task.correctPosition % pictures + 1;
            }};
        TrainingDriver(*module, DriverTiming{5.0, kTasks}, events).Run(patient);
        run.episodes = Episodes(*module);
        module.reset();
        return run;
    }

private:
    Handed Seen() const {
        const SngQuest& task = window->currentTask;
        return {task.taskType, task.category, data->currentLevel.item, task.level};
    }
};

TEST_F(Agreement, TheWindowAndTheDriverGiveTheSameTraining) {
    const std::pair<Reply, const char*> patients[] = {
        {Reply::Right, "always right"}, {Reply::Wrong, "always wrong"}, {Reply::Nothing, "time-outs"}};
    for (const Setting& setting : kSettings) {
        for (const auto& [reply, patient] : patients) {
            for (const std::uint32_t seed : {1U, 7U}) {
                Load(setting.content);
                const Training driven = ThroughTheDriver(setting, reply, seed);
                const Training shown = ThroughTheWindow(setting, reply, seed);
                const std::string what =
                    std::string(setting.name) + ", " + patient + ", seed " + std::to_string(seed);
                EXPECT_EQ(shown.tasks, driven.tasks) << what;
                EXPECT_EQ(shown.episodes, driven.episodes) << what;
                EXPECT_FALSE(shown.tasks.empty()) << what;
            }
        }
    }
}

} // namespace

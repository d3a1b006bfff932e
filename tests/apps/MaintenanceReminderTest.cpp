// The maintenance probes due 4 and 12 weeks after the therapy's end, which
// probe counts for which, and what the window tells the therapist as the
// days go by.
#include "MaintenanceReminder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The row's date carries a time of day, while the therapy's end and the due days are plain dates.
// The cases therefore also check that a probe at 10:00 on the first day that counts is accepted.
ProbeRow Probe(const std::string& day, ProbePhase phase) {
    ProbeRow probe;
    probe.date = day + "T10:00:00.000";
    probe.phase = phase;
    return probe;
}

struct DueCase {
    const char* name;
    std::vector<ProbeRow> probes;
    bool fourWeeksDone, twelveWeeksDone;
};

// The therapy ended on 4 January 2027: due on 1 February and 29 March.
TEST(MaintenanceReminder, DueDaysAndTheProbesThatCountForThem) {
    // The edge for the 4-week probe is seven days before its due day: 1 February less 7 days is 25
    // January, which counts, while 24 January is eight days early and does not. The probe of 30
    // March lies after both due days, yet it marks only the 4-week entry done, so one late probe
    // cannot settle both.
    const std::vector<DueCase> cases = {
        {"none yet", {Probe("2026-12-20", ProbePhase::Therapy)}, false, false},
        {"a week early counts", {Probe("2027-01-25", ProbePhase::Maintenance)}, true, false},
        {"earlier does not", {Probe("2027-01-24", ProbePhase::Maintenance)}, false, false},
        {"one probe counts once", {Probe("2027-03-30", ProbePhase::Maintenance)}, true, false},
        {"both",
         {Probe("2027-02-03", ProbePhase::Maintenance), Probe("2027-03-29", ProbePhase::Maintenance)},
         true,
         true},
        {"a therapy probe is no maintenance probe", {Probe("2027-02-01", ProbePhase::Therapy)}, false, false},
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MaintenanceProbeDue> due = MaintenanceDue("2027-01-04", c.probes);
        // A wrong size ends the test here, before the indexing below could read past the end.
        ASSERT_EQ(due.size(), 2U);
        EXPECT_EQ(due[0].weeks, 4);
        EXPECT_EQ(due[0].day, "2027-02-01");
        EXPECT_EQ(due[1].weeks, 12);
        EXPECT_EQ(due[1].day, "2027-03-29");
        EXPECT_EQ(due[0].done, c.fourWeeksDone);
        EXPECT_EQ(due[1].done, c.twelveWeeksDone);
    }
    EXPECT_TRUE(MaintenanceDue("", {}).empty()) << "the therapy goes on";
    // The third argument replaces the default weeks: 4 January plus 6 weeks, 42 days, is 15
    // February.
    EXPECT_EQ(MaintenanceDue("2027-01-04", {}, {6}).at(0).day, "2027-02-15") << "other weeks";
}

TEST(MaintenanceReminder, WhatTheTherapistIsToldDayByDay) {
    const std::vector<MaintenanceProbeDue> due = MaintenanceDue("2027-01-04", {});
    // The flag turns true seven days ahead and stays true once the day has passed: 28 days before
    // it is false, from 25 January on it is true. A missed day keeps its reminder, now counting
    // the days since.
    const struct {
        const char* today;
        const char* text;
        bool due;
    } days[] = {
        {"2027-01-04", "Sesja próbna po terapii (4 tygodnie po jej zakończeniu): 01.02.2027, za 28 dni.",
         false},
        {"2027-01-25", "Sesja próbna po terapii (4 tygodnie po jej zakończeniu): 01.02.2027, za 7 dni.",
         true},
        {"2027-01-31", "Sesja próbna po terapii (4 tygodnie po jej zakończeniu): 01.02.2027, za 1 dzień.",
         true},
        {"2027-02-01", "Sesja próbna po terapii (4 tygodnie po jej zakończeniu): dziś, 01.02.2027.", true},
        {"2027-02-03",
         "Sesja próbna po terapii (4 tygodnie po jej zakończeniu): termin minął 01.02.2027 (2 dni temu); "
         "przeprowadź ją przyciskiem „Sesja próbna”.",
         true},
    };
    for (const auto& day : days) {
        const std::optional<MaintenanceReminder> reminder = RemindMaintenance(due, day.today);
        ASSERT_TRUE(reminder) << day.today;
        EXPECT_EQ(reminder->text, day.text);
        EXPECT_EQ(reminder->due, day.due) << day.today;
    }
    // With the 4-week probe done the reminder moves on to the next open one: from 3 February to 29
    // March is 25 + 29 = 54 days.
    std::vector<MaintenanceProbeDue> firstDone = due;
    firstDone[0].done = true;
    EXPECT_EQ(RemindMaintenance(firstDone, "2027-02-03")->text,
              "Sesja próbna po terapii (12 tygodni po jej zakończeniu): 29.03.2027, za 54 dni.");
    firstDone[1].done = true;
    EXPECT_FALSE(RemindMaintenance(firstDone, "2027-02-03")) << "nothing left to remind of";
}

} // namespace

#include "settings/TavelkorPanelForm.h"

#include "platform/UiTesting.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The ends of each typed range are values the therapist may choose: typing
// them is accepted without a word.
TEST(RangeEdges, TheLowestAndTheHighestValueOfEveryRangeAreAccepted) {
    const kvrtest::ScopedMessages messages;
    TTavelkorPanelForm form{nullptr};
    form.Show();
    form.CkCzasReakcji->SetChecked(true);
    form.CkLiczbaPoprawek->SetChecked(true);
    const struct {
        TEdit* edit;
        const char* lowest;
        const char* highest;
    } ranges[] = {
        {form.ECzasTreningu, "5", "60"},  {form.EPoziom, "1", "58"},     {form.ECzasReakcji, "15", "60"},
        {form.ELiczbaPoprawek, "1", "3"}, {form.EOpoznienie, "5", "30"},
    };
    for (const auto& range : ranges) {
        for (const char* typed : {range.lowest, range.highest}) {
            range.edit->SetFocus();
            kvr::uitest::Flush();
            range.edit->SetText(AnsiString(typed));
            form.CkPodpis->SetFocus(); // leaving the edit checks it
            kvr::uitest::Flush();
            EXPECT_EQ(range.edit->Text(), typed) << range.edit->Name().Bytes();
        }
    }
    EXPECT_TRUE(messages.recorder.messages.empty());
}

// The picture count is chosen with the up-down only; leaving its box keeps 4
// and 6, makes less than 6 into 4 and more than 6 into 6.
TEST(RangeEdges, LeavingThePictureCountKeepsFourAndSix) {
    TTavelkorPanelForm form{nullptr};
    form.Show();
    const struct {
        const char* shown;
        const char* kept;
    } cases[] = {{"4", "4"}, {"6", "6"}, {"5", "4"}, {"7", "6"}};
    for (const auto& c : cases) {
        form.ENoElements->SetText(AnsiString(c.shown));
        form.ENoElements->SetFocus();
        kvr::uitest::Flush();
        form.CkPodpis->SetFocus();
        kvr::uitest::Flush();
        EXPECT_EQ(form.ENoElements->Text(), c.kept) << "shown " << c.shown;
    }
}

} // namespace

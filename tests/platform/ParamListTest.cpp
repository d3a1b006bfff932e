#include "platform/ParamList.h"

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

// A container with its controls, destroyed together.
class ParamList : public ::testing::Test {
protected:
    template <typename T> T* Add(TWinControl* parent, const char* name) {
        auto* control = new T(&root);
        control->SetParent(parent);
        control->SetName(name);
        return control;
    }
    TPanel root{nullptr};
};

} // namespace

TEST_F(ParamList, AContainerWithoutValueControlsGivesAnEmptyText) {
    Add<TLabel>(&root, "LOnly");
    Add<TShape>(&root, "ShOnly");
    Add<TPanel>(&root, "PEmpty");
    EXPECT_EQ(ParamsToText(CollectParams(&root)), "");
}

TEST_F(ParamList, NestedContainersAreCollectedAndOnlyValueKindsCount) {
    auto* outer = Add<TPanel>(&root, "POuter");
    auto* inner = Add<TPanel>(outer, "PInner");
    auto* hidden = Add<TCheckBox>(inner, "CkDeep");
    hidden->SetChecked(true);
    hidden->SetVisible(false);
    hidden->SetEnabled(false);
    auto* group = Add<TGroupBox>(&root, "GBox");
    Add<TRadioButton>(group, "RBIn")->SetChecked(true);
    Add<TLabel>(inner, "LSkipped");
    Add<TButton>(&root, "BSkipped");
    auto* edit = Add<TEdit>(&root, "EText");
    edit->SetText(" a b ");
    auto* upDown = Add<TUpDown>(&root, "UDText");
    upDown->SetPosition(-3);
    auto* combo = Add<TComboBox>(outer, "CBList");
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("jeden");
    combo->Items()->Add("dwa");
    combo->SetItemIndex(1);
    auto* radios = Add<TRadioGroup>(&root, "RGNone");
    radios->Items()->Add("x");

    EXPECT_EQ(ParamsToText(CollectParams(&root)),
              "CBList=dwa; CkDeep=1; EText= a b ; RBIn=1; RGNone=-1; UDText=-3; ");
}

TEST_F(ParamList, NamesSortByTheirBytes) {
    for (const char* name : {"Cka", "CkZ", "Ck", "Ck_", "ck"}) {
        Add<TCheckBox>(&root, name);
    }
    EXPECT_EQ(ParamsToText(CollectParams(&root)), "Ck=0; CkZ=0; Ck_=0; Cka=0; ck=0; ");
}

TEST_F(ParamList, CollectingEmptiesTheListFirst) {
    Add<TCheckBox>(&root, "CkOne");
    LPAR list{{"Old", "x"}};
    CollectParams(&root, list);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].name, "CkOne");
}

TEST_F(ParamList, TheClampBringsEditsIntoTheirUpDownsRange) {
    auto* page = Add<TPanel>(&root, "PPage");
    auto* edit = Add<TEdit>(page, "EPoziom");
    auto* upDown = Add<TUpDown>(page, "UDPoziom");
    upDown->SetMin(1);
    upDown->SetMax(58);
    upDown->SetAssociate(edit);
    struct Case {
        const char* typed;
        const char* clamped;
    };
    for (const Case& c : {Case{"70", "58"}, Case{"0", "1"}, Case{"", ""}, Case{"58", "58"}, Case{"1", "1"}}) {
        edit->SetText(c.typed);
        ClampUpDownEdits(&root);
        EXPECT_EQ(edit->Text(), c.clamped) << "typed " << c.typed;
    }
}

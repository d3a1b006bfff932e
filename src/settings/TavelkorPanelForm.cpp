#include "settings/TavelkorPanelForm.h"

#include "platform/ParamList.h"

namespace {

PanelFlags ModuleFlags() {
    PanelFlags flags;
    flags.extraPresentationsOptional = true;
    flags.correctionsOptional = false;
    flags.responseTimeOptional = true;
    flags.trainingTimeOptional = false;
    flags.levelOptional = true;
    flags.withMinTasks = false;
    flags.withExtraPresentations = true;
    return flags;
}

constexpr int clientWidth = 608;
constexpr int clientHeight = 434;

} // namespace

TTavelkorPanelForm::TTavelkorPanelForm(TComponent* owner) : CThisPanelCont(owner, ModuleFlags()) {
    CreateFormResource();
    BuildCommonPages(Panel_Tavelkor);
    BuildHelpsPage(Panel_Tavelkor, this, pageColour);
    BuildOptionsPage(Panel_Tavelkor, this, pageColour);
    PrefixControlNames(Panel_Tavelkor, modulePrefix);
    AdjustCommonPages();
    OnShow = [this](TComponent* sender) { FormShow(sender); };
    OnClose = [this](TComponent* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TTavelkorPanelForm::CreateFormResource() {
    SetName("TavelkorPanelForm");
    SetCaption("Tavelkor: Ustawienia");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    Panel_Tavelkor = Place<TPanel>(this, this, 0, 0, clientWidth, clientHeight);
    Panel_Tavelkor->SetName("Panel_Tavelkor");
    Panel_Tavelkor->SetColor(panelColour);
    Panel_Tavelkor->SetParentFont(false);
    Panel_Tavelkor->Font()->SetName("Arial");
    Panel_Tavelkor->Font()->SetSize(10);
    Panel_Tavelkor->SetBevelOuter(bvLowered);
    SetAutoSize(true);
}

void TTavelkorPanelForm::AdjustCommonPages() {
    UDPoziom->SetMax(58);
    CkCzasReakcji->SetCaption("Czas reakcji [s]");
    LCzasReakcji->SetCaption("Czas reakcji [s]");
    UDCzasReakcji->SetMin(15);
    UDCzasReakcji->SetPosition(30);
    UDCzasReakcji->SetIncrement(5);
    UDCzasReakcji->SetMax(60);
    UDLiczbaPoprawek->SetMin(0);
    UDLiczbaPoprawek->SetPosition(0);
    EnableAll({LLiczbaPoprawek, ELiczbaPoprawek, UDLiczbaPoprawek}, false);
    CkPoziom->OnClick = [this](TComponent* sender) { CkPoziomClick(sender); };
}

AnsiString TTavelkorPanelForm::SettingsText() const {
    return ParamsToText(CollectParams(Panel_Tavelkor));
}

void TTavelkorPanelForm::ClampUpDownEdits() {
    ::ClampUpDownEdits(Panel_Tavelkor);
}

void TTavelkorPanelForm::FormShow(TComponent*) {
    CkPoziomClick(CkPoziom);
    CkZestawyClick(CkZestawy);
    CkPrawdaFalszClick(CkPrawdaFalsz);
    if (CkPoziom->Checked()) {
        EnableAll({ENoElements, UDNoElements}, true);
    } else if (CkZestawy->Checked()) {
        EnableAll({ENoElements, UDNoElements}, !RBZdania->Checked());
    }
}

void TTavelkorPanelForm::FormClose(TComponent*, TCloseAction&) {
    CheckRepeatDelay();
}

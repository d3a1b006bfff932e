#pragma once

#include "settings/BasePanelCont.h"

// The module's own pages, "Pomoce" and "Opcje", and the rules that tie them
// to the level row of the basic page: a training runs by level (CkPoziom),
// by sets (CkZestawy) or as true/false tasks (CkPrawdaFalsz), exactly one at
// a time.
class CThisPanelCont : public CBasePanelCont {
public:
    CThisPanelCont(TComponent* owner, const PanelFlags& flags);

    void BuildHelpsPage(TPanel* panel, TComponent* owner, TColor colour);
    void BuildOptionsPage(TPanel* panel, TComponent* owner, TColor colour);

    // The handlers, also run from code (FormShow).
    void CkPoziomClick(TComponent* sender);
    void CkZestawyClick(TComponent* sender);
    void CkPrawdaFalszClick(TComponent* sender);
    // RBSlowaKontekst, RBSlowaWymieszane, RBSlowa, RBDefinicje, RBZdania.
    void SetButtonClick(TComponent* sender);
    void RBStrukturyClick(TComponent* sender);
    void CkPonownaPrezClick(TComponent* sender);
    void ENoElementsExit(TComponent* sender);
    // The delay must be 5..30 seconds; anything else falls back to 10.
    void CheckRepeatDelay();

    // "Pomoce".
    TPanel* PPomoce = nullptr;
    TShape* ShPomoce = nullptr;
    TLabel* LTitlePomoce = nullptr;
    TCheckBox* CkPodpis = nullptr;
    TCheckBox* CkTextPrezentacji = nullptr;
    TCheckBox* CkPonownaPrez = nullptr;
    TLabel* LOpoznienie = nullptr;
    TEdit* EOpoznienie = nullptr;
    TUpDown* UDOpoznienie = nullptr;

    // "Opcje".
    TPanel* POpcje = nullptr;
    TShape* ShOpcje = nullptr;
    TLabel* LTitleOpcje = nullptr;
    TLabel* LElementy = nullptr;
    TEdit* ENoElements = nullptr;
    TUpDown* UDNoElements = nullptr;
    TCheckBox* CkZestawy = nullptr;
    TRadioButton* RBSlowaKontekst = nullptr;
    TRadioButton* RBSlowaWymieszane = nullptr;
    TRadioButton* RBSlowa = nullptr;
    TRadioButton* RBDefinicje = nullptr;
    TRadioButton* RBZdania = nullptr;
    TRadioButton* RBStruktury = nullptr;
    TLabel* LKategoria = nullptr;
    TComboBox* CBKategoria = nullptr;
    TComboBox* CBStruktura = nullptr;
    TCheckBox* CkAutoZestawy = nullptr;
    TCheckBox* CkPrawdaFalsz = nullptr;
    TLabel* LPoziomTF = nullptr;
    TEdit* EPoziomTF = nullptr;
    TUpDown* UDPoziomTF = nullptr;

private:
    // Names the page's shape and title label after it.
    void NamePage(const Page& page, const char* name, TShape*& shape, TLabel*& title);
    // Ticks CkPoziom exactly when neither of the other two modes is ticked.
    void SyncLevelMode();
    void EnableElementCount(bool enabled);
    void ShowStructureList(bool show);
    // Refills the category list for the sentences set (6 items) or the
    // others (8), keeping the selected category where it can.
    void RefillCategories(bool sentences);
};

#pragma once

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <functional>

// Which rows the basic page has, and which of them start with a check box.
struct PanelFlags {
    bool extraPresentationsOptional = false;
    bool correctionsOptional = false;
    bool responseTimeOptional = false;
    bool trainingTimeOptional = false;
    bool levelOptional = false;
    bool withMinTasks = false;
    bool withExtraPresentations = false;
};

// The settings window framework shared by the therapy modules: the five
// common pages, the dialog buttons, the name prefix and the validation of
// typed numbers. The controls it builds are public so that the data module
// can read and write them.
class CBasePanelCont : public TForm {
public:
    CBasePanelCont(TComponent* owner, const PanelFlags& flags);

    // Page background: sky blue.
    static constexpr TColor pageColour = clSkyBlue;
    // The settings panel's own colour, RGB (140, 169, 217).
    static constexpr TColor panelColour = 14264716;

    void BuildCommonPages(TPanel* panel);
    void BuildBasicPage(TPanel* panel, TComponent* owner, TColor colour);
    void BuildThresholdPage(TPanel* panel, TComponent* owner, TColor colour);
    void BuildFeedbackPage(TPanel* panel, TComponent* owner, TColor colour);
    void BuildErrorInfoPage(TPanel* panel, TComponent* owner, TColor colour);
    void BuildDevicePage(TPanel* panel, TComponent* owner, TColor colour);
    void AddDialogButtons(TPanel* panel, TForm* form);
    // Prefixes the name of every control inside `container`; unnamed ones
    // are first named by the running number `nameCounter`.
    void PrefixControlNames(TWinControl* container, const AnsiString& prefix);

    bool withExtraPresentations;
    bool withMinTasks;
    bool withInfoChoice = true;
    bool levelOptional;
    bool trainingTimeOptional;
    bool responseTimeOptional;
    bool correctionsOptional;
    bool extraPresentationsOptional;
    // Trimmed text of the validated edit that last received the focus.
    AnsiString savedText;
    int fontFitSize = 0;
    int nameCounter = 0;

    // "Ustawienia podstawowe".
    TPanel* PUstawieniaPodstawowe = nullptr;
    TCheckBox* CkPoziom = nullptr;
    TLabel* LPoziom = nullptr;
    TEdit* EPoziom = nullptr;
    TUpDown* UDPoziom = nullptr;
    TCheckBox* CkCzasTreningu = nullptr;
    TLabel* LCzasTreningu = nullptr;
    TEdit* ECzasTreningu = nullptr;
    TUpDown* UDCzasTreningu = nullptr;
    TCheckBox* CkCzasReakcji = nullptr;
    TLabel* LCzasReakcji = nullptr;
    TEdit* ECzasReakcji = nullptr;
    TUpDown* UDCzasReakcji = nullptr;
    TCheckBox* CkLiczbaPoprawek = nullptr;
    TLabel* LLiczbaPoprawek = nullptr;
    TEdit* ELiczbaPoprawek = nullptr;
    TUpDown* UDLiczbaPoprawek = nullptr;
    TCheckBox* CkLiczbaPowtPrez = nullptr;
    TLabel* LLiczbaPowtPrez = nullptr;
    TEdit* ELiczbaPowtPrez = nullptr;
    TUpDown* UDLiczbaPowtPrez = nullptr;
    TLabel* LMinLiczbaZadan = nullptr;
    TEdit* EMinLiczbaZadan = nullptr;
    TUpDown* UDMinLiczbaZadan = nullptr;
    TLabel* LInformacja = nullptr;
    TComboBox* CBInfoPanel = nullptr;
    TLabel* LSzybkosc = nullptr;
    TComboBox* CBSzybkosc = nullptr;

    // "Progi poziomu trudności".
    TPanel* PRegulacjaPoziomuTrudnosci = nullptr;
    TLabel* LPoziomWyzszy = nullptr;
    TEdit* EPoziomWyzszy = nullptr;
    TUpDown* UDPoziomWyzszy = nullptr;
    TLabel* LPoziomNizszy = nullptr;
    TEdit* EPoziomNizszy = nullptr;
    TUpDown* UDPoziomNizszy = nullptr;
    TLabel* LPoziomAktualny = nullptr;
    TEdit* EPoziomAktualny = nullptr;

    // "Inf. zwrotna o wykonaniu".
    TPanel* PInformacjaZwrotna = nullptr;
    TCheckBox* CkInformacjaWzrokowa = nullptr;
    TCheckBox* CkInformacjaSluchowa = nullptr;
    TCheckBox* CkInformacjaZmianyPoziomu = nullptr;

    // "Informacja o błędzie".
    TPanel* PInformacjaOBledzie = nullptr;
    TRadioButton* RBDetekcja = nullptr;
    TRadioButton* RBAnaliza = nullptr;

    // "Urządzenia peryferyjne".
    TPanel* PUrzadzenia = nullptr;
    TCheckBox* CkKlawiatura = nullptr;
    TCheckBox* CkPanel = nullptr;
    TCheckBox* CkMysz = nullptr;
    TCheckBox* CkEkran = nullptr;

    TButton* BZastosuj = nullptr;
    TButton* BAnuluj = nullptr;

protected:
    // A new control of `owner` on `parent` at the given place.
    template <typename T>
    static T* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(owner);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    // A borderless page in the panel's colour, filled with a shape in
    // `colour` and titled by an underlined label centred at its top.
    struct Page {
        TPanel* panel;
        TShape* shape;
        TLabel* title;
    };
    static Page AddPage(TPanel* panel, TComponent* owner, TColor colour, const AnsiString& title, int left,
                        int top, int width, int height);
    static TShape* AddShape(TPanel* page, TComponent* owner, TColor colour, int left, int top, int width,
                            int height);
    static TLabel* AddLabel(TWinControl* page, TComponent* owner, TColor colour, const AnsiString& caption,
                            int left, int top);
    static TCheckBox* AddCheckBox(TWinControl* page, TComponent* owner, TColor colour, const AnsiString& name,
                                  const AnsiString& caption, int left, int top, int width, bool checked);
    static TRadioButton* AddRadioButton(TWinControl* page, TComponent* owner, TColor colour,
                                        const AnsiString& name, const AnsiString& caption, int left, int top,
                                        int width);
    static TEdit* AddEdit(TWinControl* page, TComponent* owner, const AnsiString& name, int left, int top,
                          int width);
    // An up-down bound to `edit`, beside it, showing `position`.
    static TUpDown* AddUpDown(TWinControl* page, TComponent* owner, const AnsiString& name, TEdit* edit,
                              int min, int max, int position);
    static TComboBox* AddComboBox(TWinControl* page, TComponent* owner, const AnsiString& name, int left,
                                  int top, int width, int height, std::initializer_list<const char*> items,
                                  int selected);

    // The edit-validation protocol: the edit is checked against its
    // up-down's range when it loses the focus; a refused text is reported
    // and the text it had on entry restored. `onValid` then runs with the
    // accepted value.
    void AttachValidation(TEdit* edit, TUpDown* upDown, std::function<void(int)> onValid = {});
    // Enables `controls` as `enabled` says.
    static void EnableAll(std::initializer_list<TControl*> controls, bool enabled);

private:
    struct Row;
    // Rows of the basic page, the information and tempo rows included.
    int RowCount() const;
    // Height of one row of the basic page.
    int RowUnit(const TPanel* page) const;
    void BuildMinTasksRow(TPanel* page, TComponent* owner, TColor colour, int number);
    // "Informacja" and "Tempo zadania" below the rows.
    void BuildChoiceRows(TPanel* page, TComponent* owner, TColor colour);
    void BuildRow(TPanel* page, TComponent* owner, TColor colour, int number, const Row& row);
    int MeasureFontFitSize(TPanel* panel);
    void DeviceClick(TComponent* sender);
    // Keeps the upper threshold at least 15 above the lower one and shows the band between.
    void UpperThresholdMoved();
    void LowerThresholdMoved();
    void ShowThresholdBand();
    bool ThresholdsApart() const;
};

#pragma once

#include "ModuleItemSets.h"

#include <QDialog>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The items of a patient's content with their pictures, task types,
// categories and levels, for the therapist to give each a role: trained
// ("ćwiczone"), control ("kontrolne") or none. Filters show the items of a
// type, category, level or role; the roles are given to the selected items,
// and a control set can be drawn at random, matched to the trained set.
// Nothing is kept here: the caller asks and keeps Changes().
class ItemSetsDialog : public QDialog {
public:
    ItemSetsDialog(QWidget* parent, const QString& patient, const ModuleItemSets& sets);

    // The items whose role the therapist changed, with their new roles.
    std::vector<std::pair<ItemKey, ItemSet>> Changes() const;
    int Count(ItemSet set) const;

    // Gives the selected items that role.
    void SetSelected(ItemSet set);
    // Draws a new control set matched to the trained one, the present
    // control items given none; `seed` for the draw (the button's is random).
    void DrawControls(unsigned seed);
    // Shows only the items the filters let through.
    void Filter();

    QTableWidget* Table() const { return table_; }
    QComboBox* TypeFilter() const { return type_; }
    QComboBox* CategoryFilter() const { return category_; }
    QComboBox* LevelFilter() const { return level_; }
    QComboBox* RoleFilter() const { return role_; }
    QLabel* Summary() const { return summary_; }

private:
    QComboBox* MakeFilter(const QString& all, const char* objectName);
    void FillFilters();
    void FillTable();
    void ShowRole(int row);
    void ShowSummary(const QString& drawn = {});

    std::vector<ContentItem> items_;
    std::vector<ItemSet> roles_; // as the therapist sets them, by item
    QTableWidget* table_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* level_ = nullptr;
    QComboBox* role_ = nullptr;
    QLabel* summary_ = nullptr;
};

/*
 * Edits the roles of content items in a table and works on copies until the caller reads the
 * result. The constructor copies the items, seeds roles_ from their sets, builds the widgets and
 * then fills the filters, the table and the summary. One index serves items_, roles_ and the
 * table's rows, so rows are hidden by the filters but must not be sorted or removed. SetSelected
 * and DrawControls write roles_ first and then bring the role cells, the summary and the filters
 * up to date. The sets in items_ stay as loaded, and Changes() compares roles_ with them.
 */
#include "ItemSetsDialog.h"

#include "EffectTexts.h"

#include "TaskNames.h"
#include "Utf8.h"
#include "programs/ControlDraw.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <random>
#include <set>

namespace {

// The columns from left to right, in the order of the header labels; kColumns stands last so that
// it equals their number.
enum Column { kPicture, kItem, kType, kCategory, kLevel, kRole, kColumns };
constexpr int kPicturePixels = 48;
constexpr int kItemRole = Qt::UserRole; // the row's item in items_

// The picture at the size the list shows it, decoded at that size.
QPixmap Picture(const std::string& jpeg) {
    // An item without picture bytes gets a null pixmap, which leaves its icon cell blank.
    if (jpeg.empty()) {
        return {};
    }
    QByteArray bytes = QByteArray::fromStdString(jpeg);
    // The buffer reads from `bytes` without owning it, so `bytes` has to live until the read below
    // is done.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The scaled size must be set before read() to have an effect. A picture of 480 by 240 is read
    // as 48 by 24. When the format does not tell its size, the picture is read at full size; one
    // that cannot be decoded ends as a null pixmap.
    if (size.isValid()) {
        reader.setScaledSize(size.scaled(kPicturePixels, kPicturePixels, Qt::KeepAspectRatio));
    }
    return QPixmap::fromImage(reader.read());
}

// A task type without categories shows a dash, since its category number has no name to show.
QString Category(const ItemKey& key) {
    return HasCategories(key.taskType) ? CategoryName(key.category) : QString("—");
}

QTableWidgetItem* Cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    // Leaving out the editable flag keeps the texts read-only, so a role changes through the
    // buttons and not by typing in a cell.
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

} // namespace

ItemSetsDialog::ItemSetsDialog(QWidget* parent, const QString& patient, const ModuleItemSets& sets)
    : QDialog(parent), items_(sets.items) {
    setObjectName("ZestawyZadan");
    setWindowTitle("Zestawy zadań pacjenta " + patient);
    // One role is pushed for each item, in the same order; the other methods index both vectors
    // with the same number.
    for (const ContentItem& item : items_) {
        roles_.push_back(item.set);
    }
    auto* layout = new QVBoxLayout(this);
    auto* explained = new QLabel(
        "Zadania ćwiczone są jedynymi zadaniami treningów. Zadania kontrolne nie są ćwiczone, tylko "
        "sprawdzane "
        "w sesjach próbnych razem z ćwiczonymi: porównanie obu zestawów pokazuje, czy postęp wynika z "
        "terapii. Zaznacz zadania na liście i nadaj im rolę przyciskami pod nią.",
        this);
    explained->setWordWrap(true);
    auto* filters = new QHBoxLayout();
    // The filters are made before the table exists. This works because MakeFilter adds its first
    // entry before it connects the signal; otherwise Filter() would run here with table_ still
    // null.
    type_ = MakeFilter("wszystkie typy", "FiltrTyp");
    category_ = MakeFilter("wszystkie kategorie", "FiltrKategoria");
    level_ = MakeFilter("wszystkie poziomy", "FiltrPoziom");
    role_ = MakeFilter("wszystkie role", "FiltrRola");
    filters->addWidget(new QLabel("Pokaż:", this));
    for (QComboBox* filter : {type_, category_, level_, role_}) {
        filters->addWidget(filter);
    }
    filters->addStretch(1);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("TZadania");
    table_->setHorizontalHeaderLabels({"Obrazek", "Zadanie", "Typ", "Kategoria", "Poziom", "Rola"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setIconSize(QSize(kPicturePixels, kPicturePixels));
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(kPicturePixels + 4);
    // This call sets every column, so the stretching of the item column has to come after it.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(kItem, QHeaderView::Stretch);
    auto* roleButtons = new QHBoxLayout();
    roleButtons->addWidget(new QLabel("Zaznaczone zadania:", this));
    for (const auto& [caption, set, name] : {std::tuple{"Ć&wiczone", ItemSet::Trained, "BCwiczone"},
                                             std::tuple{"&Kontrolne", ItemSet::Control, "BKontrolne"},
                                             std::tuple{"&Bez roli", ItemSet::None, "BBezRoli"}}) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        QObject::connect(button, &QPushButton::clicked, this, [this, set] { SetSelected(set); });
        roleButtons->addWidget(button);
    }
    roleButtons->addStretch(1);
    auto* draw = new QPushButton("&Losuj zestaw kontrolny", this);
    draw->setObjectName("BLosuj");
    draw->setToolTip("Tyle zadań kontrolnych, ile jest ćwiczonych, z tych samych poziomów i kategorii, gdzie "
                     "treść na to pozwala; dotychczasowe zadania kontrolne tracą tę rolę.");
    // Each click takes a fresh seed, while a caller of DrawControls can pass a fixed one.
    QObject::connect(draw, &QPushButton::clicked, this, [this] { DrawControls(std::random_device()()); });
    roleButtons->addWidget(draw);
    summary_ = new QLabel(this);
    summary_->setObjectName("LPodsumowanie");
    summary_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("&Zapisz…", QDialogButtonBox::AcceptRole)->setObjectName("BZapisz");
    buttons->addButton("Anuluj", QDialogButtonBox::RejectRole);
    // Accepting only closes the dialog with its result; nothing is stored here.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(explained);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(roleButtons);
    layout->addWidget(summary_);
    layout->addWidget(buttons);
    FillFilters();
    FillTable();
    ShowSummary();
    resize(900, 640);
}

QComboBox* ItemSetsDialog::MakeFilter(const QString& all, const char* objectName) {
    auto* filter = new QComboBox(this);
    filter->setObjectName(objectName);
    // The value -1 marks the entry that lets everything through, and Filter() tests for it. As the
    // first entry it becomes the current one, and adding the others later does not change that.
    filter->addItem(all, -1);
    filter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QObject::connect(filter, &QComboBox::currentIndexChanged, this, [this] { Filter(); });
    return filter;
}

// Offers the values that occur in the content, each once. The sets sort types and levels by number
// and categories by name, with the number as the second part of the pair to keep equal names
// apart.
void ItemSetsDialog::FillFilters() {
    std::set<int> types;
    std::set<std::pair<QString, int>> categories;
    std::set<int> levels;
    for (const ContentItem& item : items_) {
        types.insert(item.key.taskType);
        // Task types without categories add no entry, so their items show only while the category
        // filter stands at its first entry.
        if (HasCategories(item.key.taskType)) {
            categories.insert({CategoryName(item.key.category), item.key.category});
        }
        levels.insert(item.key.level);
    }
    for (const int type : types) {
        type_->addItem(TaskTypeName(type), type);
    }
    for (const auto& [name, category] : categories) {
        category_->addItem(name, category);
    }
    for (const int level : levels) {
        level_->addItem(QString("poziom %1").arg(level), level);
    }
    // All three roles are offered even if no item has one now, because roles change while the
    // dialog is open.
    for (const ItemSet set : {ItemSet::Trained, ItemSet::Control, ItemSet::None}) {
        role_->addItem(set == ItemSet::None ? QString("bez roli") : SetName(set), static_cast<int>(set));
    }
}

void ItemSetsDialog::FillTable() {
    // The rows must exist first, since the table does not take a cell for a row beyond its count.
    // From setItem on the table owns the cells.
    table_->setRowCount(static_cast<int>(items_.size()));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int row = static_cast<int>(i);
        const ContentItem& item = items_[i];
        auto* picture = Cell({});
        picture->setIcon(Picture(item.jpeg));
        picture->setData(kItemRole, row);
        table_->setItem(row, kPicture, picture);
        table_->setItem(row, kItem, Cell(Utf8(item.key.item)));
        table_->setItem(row, kType, Cell(TaskTypeName(item.key.taskType)));
        table_->setItem(row, kCategory, Cell(Category(item.key)));
        table_->setItem(row, kLevel, Cell(QString::number(item.key.level)));
        // The empty cell goes in before ShowRole, which fetches it from the table and writes to
        // it.
        table_->setItem(row, kRole, Cell({}));
        ShowRole(row);
    }
}

// Brings one role cell in line with roles_; whoever changes a role calls this for its row. Bold
// sets items with a role apart from those without.
void ItemSetsDialog::ShowRole(int row) {
    const ItemSet set = roles_[static_cast<std::size_t>(row)];
    QTableWidgetItem* cell = table_->item(row, kRole);
    cell->setText(SetName(set));
    QFont font = cell->font();
    font.setBold(set != ItemSet::None);
    cell->setFont(font);
}

// Recomputes every row from the four filters, which must all agree. It has to run again after
// roles change, as the role filter tests roles_ and not the loaded sets.
void ItemSetsDialog::Filter() {
    const auto passes = [](const QComboBox* filter, int value) {
        const int wanted = filter->currentData().toInt();
        return wanted == -1 || wanted == value;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemKey& key = items_[i].key;
        // The value -2 equals neither -1 nor a category on offer. With category 3 wanted, an item
        // without categories compares -2 with 3 and is hidden; with -1 wanted it stays.
        const bool shown = passes(type_, key.taskType) &&
                           passes(category_, HasCategories(key.taskType) ? key.category : -2) &&
                           passes(level_, key.level) && passes(role_, static_cast<int>(roles_[i]));
        table_->setRowHidden(static_cast<int>(i), !shown);
    }
}

void ItemSetsDialog::SetSelected(ItemSet set) {
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        // A row can stay selected after a filter has hidden it. Skipping it keeps the therapist
        // from changing items that are out of sight.
        if (!table_->isRowHidden(index.row())) {
            roles_[static_cast<std::size_t>(index.row())] = set;
            ShowRole(index.row());
        }
    }
    ShowSummary();
    // With a role filter set, items that just got another role drop out of the list here.
    Filter();
}

void ItemSetsDialog::DrawControls(unsigned seed) {
    std::vector<DrawItem> items;
    // The draw gets one entry for each item in the order of items_, whatever the filters hide, so
    // the positions it returns index roles_ directly. Former control items lose their role in the
    // same pass and enter the draw as not trained.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ItemKey& key = items_[i].key;
        items.push_back({key.taskType, key.category, key.level, roles_[i] == ItemSet::Trained});
        if (roles_[i] == ItemSet::Control) {
            roles_[i] = ItemSet::None;
        }
    }
    std::mt19937 random(seed);
    const ControlDraw draw = DrawControlSet(items, random);
    for (const DrawnControl& control : draw.drawn) {
        roles_[control.item] = ItemSet::Control;
    }
    // All rows are refreshed, since some lost the control role and others gained it.
    for (int row = 0; row < table_->rowCount(); ++row) {
        ShowRole(row);
    }
    QString drawn;
    // Nothing drawn and nothing left unmatched means that there was no trained item to match.
    if (draw.drawn.empty() && draw.unmatched == 0) {
        drawn = "Nie ma zadań ćwiczonych, do których można by dobrać zestaw kontrolny.";
    } else {
        QStringList how;
        // Lists how closely the drawn items match, from the closest kind to the loosest, leaving
        // out kinds with no items. Five exact matches and two by level give two parts joined by a
        // comma.
        for (const auto& [match, text] :
             {std::pair{DrawMatch::Exact, "z tego samego poziomu i kategorii"},
              std::pair{DrawMatch::Level, "z tego samego poziomu, innej kategorii"},
              std::pair{DrawMatch::Category, "z tej samej kategorii, innego poziomu"},
              std::pair{DrawMatch::TaskType, "tylko tego samego typu"}}) {
            if (const int count = draw.Count(match); count > 0) {
                how << QString("%1: %2").arg(text).arg(count);
            }
        }
        drawn = QString("Wylosowane zadania kontrolne: %1 (%2).").arg(draw.drawn.size()).arg(how.join(", "));
        if (draw.unmatched > 0) {
            drawn += QString(" Zadania ćwiczone bez pary kontrolnej (w treści zabrakło zadań tego typu): %1.")
                         .arg(draw.unmatched);
        }
    }
    ShowSummary(drawn);
    Filter();
}

// Counts over roles_, so hidden rows are included and unsaved changes show at once.
int ItemSetsDialog::Count(ItemSet set) const {
    return static_cast<int>(std::ranges::count(roles_, set));
}

// Compares each role with the one loaded, not with the steps between. An item moved from trained
// to control and back is no change and is left out. The result follows the order of the content.
std::vector<std::pair<ItemKey, ItemSet>> ItemSetsDialog::Changes() const {
    std::vector<std::pair<ItemKey, ItemSet>> changes;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (roles_[i] != items_[i].set) {
            changes.emplace_back(items_[i].key, roles_[i]);
        }
    }
    return changes;
}

// Every call rewrites the whole label. The text about a draw therefore lasts until the next change
// of roles, when SetSelected calls this without it.
void ItemSetsDialog::ShowSummary(const QString& drawn) {
    QString text = QString("Ćwiczone: %1, kontrolne: %2, zmienione role: %3.")
                       .arg(Count(ItemSet::Trained))
                       .arg(Count(ItemSet::Control))
                       .arg(Changes().size());
    summary_->setText(drawn.isEmpty() ? text : text + " " + drawn);
}

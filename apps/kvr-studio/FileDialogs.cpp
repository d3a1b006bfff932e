#include "FileDialogs.h"

#include "studio/PicturePrep.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace {

constexpr int kPreviewSide = 200;
constexpr const char* kContainers = "Pliki zasobów (*.dat)";

QString Run(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
}

// The picture scaled into the preview, read as the studio reads it (turned
// upright), or why there is none.
void ShowPreview(QLabel* preview, const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        reader.setScaledSize(size.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        preview->setText(QFileInfo(path).isFile() ? "nie jest obrazkiem" : "");
    } else {
        preview->setPixmap(QPixmap::fromImage(image));
    }
}

} // namespace

QString ChoosePicture(QWidget* parent) {
    QFileDialog dialog(parent, "Obrazek");
    dialog.setObjectName("ObrazekZPliku");
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const std::string& extension : studio::PictureExtensions()) {
        patterns << "*" + QString::fromStdString(extension);
    }
    dialog.setNameFilters({"Obrazki (" + patterns.join(' ') + ")", "Wszystkie pliki (*)"});
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* preview = new QLabel(&dialog);
    preview->setObjectName("Podglad");
    preview->setFixedSize(kPreviewSide, kPreviewSide);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::Box);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { ShowPreview(preview, path); });
    dialog.resize(900, 520);
    return Run(dialog);
}

QString ChooseContainerToOpen(QWidget* parent) {
    QFileDialog dialog(parent, "Otwórz plik zasobów", QString(), kContainers);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString ChooseContainerToSave(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, "Zapisz plik zasobów", suggested, kContainers);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("dat");
    return Run(dialog);
}

QString ChooseWordList(QWidget* parent) {
    QFileDialog dialog(parent, "Lista słów", QString(),
                       "Listy słów (*.csv *.txt *.tsv);;Wszystkie pliki (*)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString ChooseFolder(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return Run(dialog);
}

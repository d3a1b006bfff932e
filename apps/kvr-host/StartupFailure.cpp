#include "StartupFailure.h"

#include "HostFiles.h"
#include "HostRun.h"
#include "TherapistMessages.h"

#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"

#include <QMessageBox>

namespace fs = std::filesystem;

namespace {

QString Path(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QString Folder(const fs::path& file) {
    return Path(file.parent_path().empty() ? fs::current_path() : fs::absolute(file).parent_path());
}

// Where a missing file was looked for: beside kvr-host and then in the
// installed folder, or only in its own folder when it was named by path.
QString SearchedText(const fs::path& file, kvr::InstalledPart part) {
    const fs::path beside = kvr::HostFolder();
    const fs::path installed = kvr::InstalledFolder(beside, part);
    const fs::path folder =
        file.parent_path().empty() ? fs::current_path() : fs::absolute(file).parent_path();
    if (folder != beside && folder != installed) {
        return "Szukano go w folderze: " + Path(folder);
    }
    return QString("Szukano go w folderach: %1 i %2").arg(Path(beside), Path(installed));
}

QString ModuleText(const fs::path& module) {
    if (!fs::exists(module)) {
        return QString("Nie można uruchomić programu: brak modułu ćwiczeń %1.\n%2\n\n"
                       "Zainstaluj program ponownie albo wskaż moduł opcją --module.")
            .arg(Path(module.filename()), SearchedText(module, kvr::InstalledPart::Libraries));
    }
    return QString("Nie można uruchomić programu: modułu ćwiczeń %1 (w folderze %2) nie da się użyć. Jest "
                   "uszkodzony albo pochodzi z innej wersji programu.\n\nZainstaluj program ponownie.")
        .arg(Path(module.filename()), Folder(module));
}

QString ViewsText(const fs::path& library) {
    if (!fs::exists(library)) {
        return QString("Nie można otworzyć okna programu: brak pliku %1 (biblioteki okna).\n%2\n\n"
                       "Zainstaluj program ponownie.")
            .arg(Path(library.filename()), SearchedText(library, kvr::InstalledPart::Libraries));
    }
    return QString(
               "Nie można otworzyć okna programu: pliku %1 (biblioteki okna, w folderze %2) nie da się "
               "użyć. Jest uszkodzony albo pochodzi z innej wersji programu.\n\nZainstaluj program ponownie.")
        .arg(Path(library.filename()), Folder(library));
}

QString ContainerText() {
    const fs::path container = ContainerPath();
    if (!fs::exists(container)) {
        return QString("Moduł ćwiczeń nie może rozpocząć pracy: brak pliku zasobów %1.\n%2\n\nSkopiuj plik "
                       "zasobów do folderu programu %3 albo zainstaluj program ponownie.")
            .arg(Path(container.filename()), SearchedText(container, kvr::InstalledPart::Data),
                 Path(kvr::HostFolder()));
    }
    return QString(
               "Moduł ćwiczeń nie może rozpocząć pracy: pliku zasobów %1 (w folderze %2) nie da się otworzyć "
               "albo nie zawiera on tekstu treści „Tavelkor.txt”.\n\nZastąp go działającym plikiem zasobów.")
        .arg(Path(container.filename()), Folder(container));
}

} // namespace

std::optional<QString> StartupFailureText(int status, const fs::path& file, const std::string& details,
                                          ProgramFile which) {
    if (status != kExitNoModule && status != kExitNoInit) {
        return std::nullopt;
    }
    const QString text = status == kExitNoInit         ? ContainerText()
                         : which == ProgramFile::Views ? ViewsText(file)
                                                       : ModuleText(file);
    return details.empty() ? text : text + "\n\nSzczegóły:\n" + QString::fromStdString(details).trimmed();
}

void ShowStartupFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, BoxTitle("Błąd uruchomienia"), text, QMessageBox::Ok);
    box.setObjectName("BladUruchomienia");
    box.exec();
}

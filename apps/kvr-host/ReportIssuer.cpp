/*
 * Keeps the issuer's two names in an INI file, read and written through QSettings under the same
 * two keys. An empty path stands for no file: UsersFile() returns it when there is no
 * configuration folder, Read() then gives empty names and Save() gives false.
 */
#include "ReportIssuer.h"

#include "HostFiles.h"
#include "Utf8.h"

#include "platform/core/FileSystem.h"

#include <QSettings>

#include <sys/stat.h>

namespace {

QString Path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

} // namespace

ReportIssuer ReportIssuer::Read(const std::filesystem::path& file) {
    if (file.empty()) {
        return {};
    }
    const QSettings settings(Path(file), QSettings::IniFormat);
    return {Utf8(settings.value("raport/placowka").toString()),
            Utf8(settings.value("raport/terapeuta").toString())};
}

bool ReportIssuer::Save(const std::filesystem::path& file) const {
    if (file.empty()) {
        return false;
    }
    kvr::CreatePrivateDirs(file.parent_path());
    QSettings settings(Path(file), QSettings::IniFormat);
    settings.setValue("raport/placowka", Utf8(clinic));
    settings.setValue("raport/terapeuta", Utf8(therapist));
    // Written now, not when settings is destroyed, so that chmod finds the file and status() tells
    // how the writing went.
    settings.sync();
    chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return settings.status() == QSettings::NoError;
}

std::filesystem::path ReportIssuer::UsersFile() {
    const std::optional<std::filesystem::path> folder = ConfigFolder();
    return folder ? *folder / "kvr-host.conf" : std::filesystem::path();
}

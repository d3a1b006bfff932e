#include "studio/WorkAutosave.h"

#include "studio/StudioError.h"

#include "platform/core/FileSystem.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace studio {
namespace {

constexpr const char* kExtension = ".kvrwork";

fs::path LockOf(const fs::path& copy) {
    return copy.string() + ".lock";
}

// A container's copy: named by its path, so that it is found again.
std::string NameFor(const fs::path& workFile) {
    std::error_code ec;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(workFile, ec), ec);
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()), QCryptographicHash::Sha1);
    return "plik-" + hash.toHex().left(16).toStdString() + kExtension;
}

std::optional<ArchivedWork> ReadCopy(const fs::path& path) {
    try {
        return ReadWorkArchive(path);
    } catch (const StudioError&) {
        return std::nullopt;
    }
}

} // namespace

WorkAutosave::WorkAutosave(fs::path folder) : folder_(std::move(folder)) {}

bool WorkAutosave::Hold(const fs::path& path) {
    // The copies may hold a family's photos and voices: only their owner
    // may enter the folder, whatever the umask.
    kvr::CreatePrivateDirs(folder_);
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(LockOf(path).string()));
    lock->setStaleLockTime(0); // stale only when its studio has gone
    if (!lock->tryLock(0)) {
        return false;
    }
    lock_ = std::move(lock);
    path_ = path;
    return true;
}

fs::path WorkAutosave::NewWorkPath() const {
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(8);
    return folder_ / ("nowa-" + stamp.toStdString() + "-" + unique.toStdString() + kExtension);
}

std::optional<ArchivedWork> WorkAutosave::TakeFor(const fs::path& workFile) {
    lock_.reset();
    path_.clear();
    if (workFile.empty() || !Hold(folder_ / NameFor(workFile))) {
        Hold(NewWorkPath());
        return std::nullopt;
    }
    std::error_code ec;
    const bool newer = fs::last_write_time(path_, ec) > fs::last_write_time(workFile, ec);
    std::optional<ArchivedWork> copy = fs::exists(path_) && newer ? ReadCopy(path_) : std::nullopt;
    return copy && copy->unsaved ? copy : std::nullopt;
}

std::optional<ArchivedWork> WorkAutosave::TakeNewest() {
    std::vector<std::pair<fs::file_time_type, fs::path>> copies;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.path().extension() == kExtension) {
            copies.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    std::sort(copies.rbegin(), copies.rend());
    for (const auto& [time, path] : copies) {
        lock_.reset();
        path_.clear();
        if (Hold(path)) {
            if (std::optional<ArchivedWork> copy = ReadCopy(path); copy && !copy->work.items.empty()) {
                return copy;
            }
        }
    }
    lock_.reset();
    path_.clear();
    return std::nullopt;
}

void WorkAutosave::MoveTo(const fs::path& workFile) {
    const fs::path before = path_;
    TakeFor(workFile);
    std::error_code ec;
    if (!before.empty() && before != path_) {
        fs::remove(before, ec);
    }
}

void WorkAutosave::Write(const ArchivedWork& archived) {
    if (path_.empty() && !Hold(NewWorkPath())) {
        throw StudioError("nie można zapisać kopii pracy w " + folder_.string());
    }
    if (archived.work.items.empty() && archived.file.empty()) {
        std::error_code ec;
        fs::remove(path_, ec);
        return;
    }
    WriteWorkArchive(archived, path_);
}

} // namespace studio

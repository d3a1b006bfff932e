#include "FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace kvr {
namespace {

std::filesystem::path& ExecutableOverride() {
    static std::filesystem::path path;
    return path;
}

std::optional<std::filesystem::path> EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

bool EndsWithNoCase(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          const auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                          };
                          return lower(a) == lower(b);
                      });
}

} // namespace

std::filesystem::path HostExecutablePath() {
    if (!ExecutableOverride().empty()) {
        return ExecutableOverride();
    }
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

void SetHostExecutablePath(const std::filesystem::path& path) {
    ExecutableOverride() = path;
}

std::filesystem::path HostFolder() {
    return HostExecutablePath().parent_path();
}

std::optional<std::filesystem::path> AppDataFolder() {
    if (auto appData = EnvPath("APPDATA")) {
        return appData;
    }
    if (auto xdg = EnvPath("XDG_DATA_HOME")) {
        return xdg;
    }
    if (auto home = EnvPath("HOME")) {
        return *home / ".local" / "share";
    }
    return std::nullopt;
}

bool DirectoryExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool CreateDir(const std::filesystem::path& path) {
    return mkdir(path.c_str(), 0700) == 0;
}

bool CreatePrivateDirs(const std::filesystem::path& path) {
    if (DirectoryExists(path) || path.empty()) {
        return DirectoryExists(path);
    }
    if (path.has_parent_path() && path.parent_path() != path) {
        CreatePrivateDirs(path.parent_path());
    }
    return CreateDir(path) || DirectoryExists(path);
}

bool DeleteFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    return close(fd) == 0 && written;
}

int CreateExclusive(const std::filesystem::path& path, unsigned mode) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), kFlags, static_cast<mode_t>(mode));
    if (fd < 0 && errno == EEXIST && unlink(path.c_str()) == 0) {
        fd = open(path.c_str(), kFlags, static_cast<mode_t>(mode));
    }
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool CommitReplacement(int fd, const std::filesystem::path& written, const std::filesystem::path& target) {
    const bool synced = fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (synced && closed && std::rename(written.c_str(), target.c_str()) == 0) {
        return true;
    }
    unlink(written.c_str());
    return false;
}

std::vector<FoundFile> FindFiles(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<FoundFile> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        if (name.starts_with('.') || !it->is_regular_file(statError) || !EndsWithNoCase(name, extension)) {
            continue;
        }
        const auto time = it->last_write_time(statError);
        if (!statError) {
            found.push_back({it->path().filename(), FileTimeToDateTime(time)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

} // namespace kvr

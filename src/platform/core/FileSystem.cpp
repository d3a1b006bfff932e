#include "FileSystem.h"

#include <algorithm>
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
    std::error_code ec;
    return std::filesystem::create_directory(path, ec);
}

bool DeleteFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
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

#include "ExportFile.h"

#include "PolishQuotes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool Flushed(const fs::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return synced;
}

} // namespace

bool WriteAtomically(const fs::path& file, const std::function<bool(const fs::path& temporary)>& write,
                     std::string& error) {
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    if (!write(temporary) || !Flushed(temporary) || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = "nie można zapisać pliku " + Quoted(file.string());
        return false;
    }
    return true;
}

bool WriteTextAtomically(const fs::path& file, const std::string& text, std::string& error) {
    return WriteAtomically(
        file,
        [&text](const fs::path& temporary) {
            std::FILE* out = std::fopen(temporary.c_str(), "wb");
            if (out == nullptr) {
                return false;
            }
            const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
            return std::fclose(out) == 0 && written;
        },
        error);
}

std::string CsvQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string FileNameOf(const std::string& patient) {
    std::string name = patient;
    for (char& c : name) {
        if (std::string_view(R"(/\:*?"<>|)").find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return name;
}

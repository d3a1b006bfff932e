#include "ExportFile.h"

#include "PolishQuotes.h"

#include "platform/core/FileSystem.h"

#include <unistd.h>

#include <string_view>

namespace fs = std::filesystem;

bool WriteAtomically(const fs::path& file, const std::function<bool(int fd)>& write, std::string& error) {
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    const int fd = kvr::CreateExclusive(temporary);
    bool written = fd >= 0 && write(fd);
    if (fd >= 0 && !written) {
        close(fd);
        unlink(temporary.c_str());
    }
    written = written && kvr::CommitReplacement(fd, temporary, file);
    if (!written) {
        error = "nie można zapisać pliku " + Quoted(file.string());
    }
    return written;
}

bool WriteTextAtomically(const fs::path& file, const std::string& text, std::string& error) {
    return WriteAtomically(
        file, [&text](int fd) { return kvr::WriteAll(fd, text); }, error);
}

std::string CsvQuoted(const std::string& text) {
    std::string quoted =
        text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos ? "\""
                                                                                                  : "\"'";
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

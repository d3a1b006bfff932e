#include "TestSupport.h"

#include "platform/core/Cp1250.h"
#include "platform/core/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kvrtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvr-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        old_ = old;
    }
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (old_) {
        setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

ScopedManualClock::ScopedManualClock(TDateTime start) : clock(start) {
    kvr::InstallClock(&clock);
}

ScopedManualClock::~ScopedManualClock() {
    kvr::InstallClock(nullptr);
}

ScopedMessages::ScopedMessages() {
    kvr::InstallMessageSink(&recorder);
}

ScopedMessages::~ScopedMessages() {
    kvr::InstallMessageSink(nullptr);
}

std::string BasicContent(int levels, int perLevel) {
    std::string text = "PODSTAWOWE\n";
    int picture = 0;
    for (int level = 0; level < levels; ++level) {
        for (int i = 1; i <= perLevel; ++i) {
            text += std::to_string(i) + ". p" + std::to_string(++picture) + "\n";
        }
    }
    return text;
}

std::string ProbeContent() {
    std::string text = "PODSTAWOWE\n";
    for (int level = 0; level < 2; ++level) {
        int number = 0;
        for (const char* stem : {"t", "c"}) {
            for (int i = 1; i <= 5; ++i) {
                text += std::to_string(++number) + ". " + stem + std::to_string(level * 5 + i) + "\n";
            }
        }
        for (int i = 1; i <= 2; ++i) {
            text += std::to_string(++number) + ". n" + std::to_string(level * 2 + i) + "\n";
        }
    }
    return text;
}

std::vector<std::string> LogMessages(const std::filesystem::path& folder) {
    std::vector<std::string> messages;
    for (const kvr::FoundFile& file : kvr::FindFiles(folder, ".log")) {
        const std::string text = kvr::cp1250::ToUtf8(ReadBytes(folder / file.name));
        for (std::size_t at = text.find(" > "); at != std::string::npos; at = text.find(" > ", at)) {
            at += 3;
            messages.push_back(text.substr(at, text.find('\r', at) - at));
        }
    }
    return messages;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace kvrtest

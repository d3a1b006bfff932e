#pragma once

#include "platform/core/Clock.h"
#include "platform/core/MessageService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvrtest {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nothing, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A manual clock installed for one scope.
class ScopedManualClock {
public:
    explicit ScopedManualClock(TDateTime start);
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
    ~ScopedManualClock();
    kvr::ManualClock clock;
};

// A message recorder installed for one scope.
class ScopedMessages {
public:
    ScopedMessages();
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;
    ~ScopedMessages();
    MessageRecorder recorder;
};

// A basic-set content text (UTF-8): `levels` levels of `perLevel` items
// numbered 1..perLevel, every item its own picture p1, p2, ...
std::string BasicContent(int levels, int perLevel);
// Basic content of two levels of twelve words for item sets: five to be
// trained (t1 … t10), five control words (c1 … c10) and two of neither set
// (n1 … n4) a level.
std::string ProbeContent();

std::string ReadBytes(const std::filesystem::path& path);
// The messages of the day files in a log folder (the text after " > ", in
// UTF-8; the further lines of a message left out).
std::vector<std::string> LogMessages(const std::filesystem::path& folder);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace kvrtest

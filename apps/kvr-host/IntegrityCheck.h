#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// SQLite's integrity check of a database file, on a thread and a connection
// of its own (only reading, beside the program's own connection), so that a
// large file is checked while the program goes on. Destroying it stops a
// check still running.
class IntegrityCheck {
public:
    struct Outcome {
        bool damaged = false;
        std::string text; // SQLite's own words on the damage (its first line)
    };

    explicit IntegrityCheck(const std::filesystem::path& file);
    ~IntegrityCheck();
    IntegrityCheck(const IntegrityCheck&) = delete;
    IntegrityCheck& operator=(const IntegrityCheck&) = delete;

    // The outcome once the check has ended, waiting for it at most `wait`.
    // A check that could not run (the file could not be opened or read but
    // for damage) is an outcome without damage: the program's own connection
    // meets such a file itself.
    std::optional<Outcome> WaitFor(std::chrono::milliseconds wait);
    // Waits for the end of the check.
    Outcome Wait();

private:
    void Run(const std::filesystem::path& file);

    std::mutex mutex_;
    std::condition_variable ended_;
    std::optional<Outcome> outcome_;
    std::atomic<bool> stop_{false}; // read by SQLite's progress handler on the check's thread
    std::thread thread_;
};

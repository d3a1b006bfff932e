/*
 * Runs SQLite's integrity_check on a thread that the constructor starts, through a connection
 * opened and closed on that thread. The outcome is built locally and published once under the
 * mutex; waiting calls wake on the condition variable and return copies. The destructor raises the
 * stop flag, which the progress handler polls, and then joins.
 */
#include "IntegrityCheck.h"

#include <sqlite3.h>

namespace {

// SQLite asks this every so many steps of the check; non-zero stops it.
int Stopped(void* stop) {
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// The low byte of an extended result code is its primary code, so SQLITE_CORRUPT_INDEX (779 & 0xff
// = 11) counts as SQLITE_CORRUPT.
bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

std::string FirstLine(const char* text) {
    const std::string all = text != nullptr ? text : "";
    return all.substr(0, all.find('\n'));
}

} // namespace

// thread_ is declared last, so the mutex, flag and condition exist before Run uses them; the path
// is captured by copy because the caller's may be gone by then.
IntegrityCheck::IntegrityCheck(const std::filesystem::path& file) : thread_([this, file] { Run(file); }) {}

IntegrityCheck::~IntegrityCheck() {
    stop_ = true;
    thread_.join();
}

void IntegrityCheck::Run(const std::filesystem::path& file) {
    constexpr int kStepsBetweenLooks = 10000;
    Outcome outcome;
    sqlite3* db = nullptr;
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_progress_handler(db, kStepsBetweenLooks, &Stopped, &stop_);
        code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    }
    // Its first row is "ok", or the first of the damages it found.
    if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        outcome.damaged = first == nullptr || std::string(first) != "ok";
        outcome.text = FirstLine(first);
    } else if (IsDamage(code)) {
        outcome.damaged = true;
        outcome.text = FirstLine(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
    // Finalizing comes before closing, since sqlite3_close refuses a connection with a live
    // statement; both accept null after a failed open.
    sqlite3_finalize(check);
    sqlite3_close(db);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        outcome_ = std::move(outcome);
    }
    ended_.notify_all();
}

std::optional<IntegrityCheck::Outcome> IntegrityCheck::WaitFor(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait_for(lock, wait, [this] { return outcome_.has_value(); });
    return outcome_;
}

IntegrityCheck::Outcome IntegrityCheck::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return outcome_.has_value(); });
    return *outcome_;
}

#include "log/Log.h"

#include "platform/core/DateTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Formatting.h"
#include "platform/core/SysUtils.h"

namespace {

constexpr double kKeepDays = 92.0;

std::filesystem::path LogFolder(const AnsiString& logName) {
    return LogBaseFolder() / "Log" / logName.ToUtf8();
}

std::filesystem::path DayFile(const AnsiString& logName, TDateTime day) {
    const AnsiString date = StringReplace(DateToStr(day), "/", "-", ReplaceFlags::ReplaceAll);
    return LogFolder(logName) / (date.ToUtf8() + ".log");
}

AnsiString Rewritten(const AnsiString& logName, const AnsiString& message) {
    const AnsiString joined = StringReplace(message, "; ", ";", ReplaceFlags::ReplaceAll);
    const AnsiString moduleCode = logName.SubString(5, logName.Length());
    return StringReplace(joined, moduleCode.View(), "", ReplaceFlags::ReplaceAll | ReplaceFlags::IgnoreCase);
}

// The file is written as in text mode on the module's home platform: every
// line feed becomes CR LF.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

} // namespace

std::filesystem::path LogBaseFolder() {
    if (auto appData = kvr::AppDataFolder()) {
        return *appData / "Dravo" / "Kelvorium";
    }
    return kvr::HostFolder();
}

void PrepareLogFolder(const AnsiString& logName) {
    const std::filesystem::path log = LogBaseFolder() / "Log";
    if (!kvr::DirectoryExists(log)) {
        kvr::CreateDir(log);
    }
    const std::filesystem::path folder = log / logName.ToUtf8();
    if (!kvr::DirectoryExists(folder)) {
        kvr::CreateDir(folder);
    }
}

void PurgeOldLogs(const AnsiString& logName) {
    const std::filesystem::path folder = LogFolder(logName);
    const double today = Date();
    for (const kvr::FoundFile& file : kvr::FindFiles(folder, ".log")) {
        if (today - file.lastWrite > kKeepDays) {
            kvr::DeleteFile(folder / file.name);
        }
    }
}

void WriteLog(const AnsiString& logName, const AnsiString& message) {
    const TDateTime now = Now();
    if (!kvr::DirectoryExists(LogFolder(logName))) {
        return;
    }
    const AnsiString line = TimeToStr(now) + " > " + Rewritten(logName, message) + "\n";
    kvr::AppendToFile(DayFile(logName, now), WithCrLf(line.View()));
}

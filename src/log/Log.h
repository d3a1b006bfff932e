#pragma once

#include "platform/core/AnsiString.h"

#include <filesystem>

// The module's plain-text log: one file per day under the user's
// application-data folder. Logging never reports an error and never stops
// the module: whatever cannot be created, written or deleted is passed over.

// $APPDATA-like folder + "Dravo/Kelvorium", or the host's folder when the user
// has no application-data folder.
std::filesystem::path LogBaseFolder();

// Creates <base>/Log, then <base>/Log/<logName>, one level each.
void PrepareLogFolder(const AnsiString& logName);

// Deletes the day files of the log last written more than 92 days before
// today's midnight.
void PurgeOldLogs(const AnsiString& logName);

// Appends "time > message" to today's file, with CR LF line ends and the
// message's cp1250 bytes. "; " becomes ";" and the log name without its first
// four characters is removed (ignoring case) before writing.
void WriteLog(const AnsiString& logName, const AnsiString& message);

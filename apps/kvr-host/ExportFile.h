#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The files kvr-host writes for the therapist (CSV, PDF): written whole
// beside their place and renamed over it, so that a reader never sees half a
// file and a write that fails leaves what was there before, and no other file.
// The file beside is made exclusively (a link placed under its name is never
// followed) and, like what it becomes, is readable by its owner only: the
// files hold a patient's health data.

// `write` writes the new file through the descriptor it is given (and leaves
// it open); false with the reason (Polish) in `error` when it or the rename
// fails.
bool WriteAtomically(const std::filesystem::path& file, const std::function<bool(int fd)>& write,
                     std::string& error);
bool WriteTextAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

// A CSV text field (RFC 4180): quoted, its quotes doubled. A text that a
// spreadsheet would run as a formula (one starting with "=", "+", "-", "@",
// a tab or a carriage return) gets a leading "'", which spreadsheets show as
// text; never use it for numbers.
std::string CsvQuoted(const std::string& text);

// The patient's name as a file name any file system takes: "/\\:*?\"<>|" become "_".
std::string FileNameOf(const std::string& patient);

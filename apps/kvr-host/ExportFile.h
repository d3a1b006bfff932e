#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The files kvr-host writes for the therapist (CSV, PDF): written whole
// beside their place and renamed over it, so that a reader never sees half a
// file and a write that fails leaves what was there before, and no other file.

// `write` writes the temporary file it is given; false with the reason
// (Polish) in `error` when it or the rename fails.
bool WriteAtomically(const std::filesystem::path& file,
                     const std::function<bool(const std::filesystem::path& temporary)>& write,
                     std::string& error);
bool WriteTextAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

// A CSV field (RFC 4180): quoted, its quotes doubled.
std::string CsvQuoted(const std::string& text);

// The patient's name as a file name any file system takes: "/\\:*?\"<>|" become "_".
std::string FileNameOf(const std::string& patient);

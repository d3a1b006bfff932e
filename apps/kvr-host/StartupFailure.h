#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

// The program's file that could not be used with kExitNoModule: the exercise
// module, or the library of the therapist's views (HostViews.h).
enum class ProgramFile { Module, Views };

// What the therapist reads, in Polish, when kvr-host could not start with
// the exit status `status`: the file at `file` (the module, or the views'
// library as `which` says) could not be loaded, or the module could not
// initialise without its container. It names the missing file and the folder
// it was looked for in, and ends with `details` (what went to standard
// error). Nothing for a status that is no such failure.
std::optional<QString> StartupFailureText(int status, const std::filesystem::path& file,
                                          const std::string& details,
                                          ProgramFile which = ProgramFile::Module);

// Shows the text in a message box: started from a desktop entry, kvr-host
// has no terminal a therapist would see.
void ShowStartupFailure(const QString& text);

#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

// What the therapist reads, in Polish, when kvr-host could not start with
// the exit status `status`: the module at `module` could not be loaded, or
// it could not initialise without its container. It names the missing file
// and the folder it was looked for in, and ends with `details` (what went to
// standard error). Nothing for a status that is no such failure.
std::optional<QString> StartupFailureText(int status, const std::filesystem::path& module,
                                          const std::string& details);

// Shows the text in a message box: started from a desktop entry, kvr-host
// has no terminal a therapist would see.
void ShowStartupFailure(const QString& text);

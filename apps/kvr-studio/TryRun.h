#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

// Try: kvr-host on a container for a test patient, in a folder of its own
// holding the program, the module, the platform libraries and the container
// (as kvr_Tavelkor.dat), with an application-data folder and a state folder
// of its own, so the installed container and the real patients (and results
// waiting for their database) are never touched.
struct TryFolder {
    QString program;                 // the copied kvr-host
    QProcessEnvironment environment; // APPDATA and XDG_STATE_HOME set to the folder's own
    QStringList arguments;           // the test patient and the settings of the try
};

// Fills `folder` (made anew) from `programs`; `settings` are the panel's
// NAME=VALUE the try starts with (kvr-host's --set). Throws
// studio::StudioError when a program or library is missing.
TryFolder PrepareTry(const std::filesystem::path& programs, const std::filesystem::path& folder,
                     const std::filesystem::path& container, const std::vector<std::string>& settings);
// Prepares the folder and starts kvr-host there, not waiting for it.
void StartTry(const std::filesystem::path& programs, const std::filesystem::path& folder,
              const std::filesystem::path& container, const std::vector<std::string>& settings);

#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <filesystem>

// Try: kvr-host on a container for a test patient, in a folder of its own
// holding the program, the module, the platform libraries and the container
// (as kvr_Tavelkor.dat), with an application-data folder and a state folder
// of its own, so the installed container and the real patients (and results
// waiting for their database) are never touched.
struct TryFolder {
    QString program;                 // the copied kvr-host
    QProcessEnvironment environment; // APPDATA and XDG_STATE_HOME set to the folder's own
    QString patient;                 // the test patient's name
};

// Fills `folder` (made anew) from `programs`. Throws studio::StudioError
// when a program or library is missing.
TryFolder PrepareTry(const std::filesystem::path& programs, const std::filesystem::path& folder,
                     const std::filesystem::path& container);
// Prepares the folder and starts kvr-host there, not waiting for it.
void StartTry(const std::filesystem::path& programs, const std::filesystem::path& folder,
              const std::filesystem::path& container);

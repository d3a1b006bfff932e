#pragma once

#include "HostOptions.h"

#include <filesystem>
#include <string>

class HostSession;
class ModuleSettings;
class PatientStore;

// The therapist's views (his window with the history and the answers, the
// report) live in a library of the program's own, loaded the first time one
// is needed: a patient's training starts without the libraries only they use
// (Qt Charts, printing and PDF). The library comes from the same build as
// the program; its entry point hands over these functions.
struct HostViews {
    // Shows the therapist's window and runs until it is closed; the exit status.
    int (*runWindow)(HostSession& session, const HostOptions& options);
    // Writes a picture of the therapist's window as it shows the session's
    // current patient; false when it could not be written.
    bool (*grabWindow)(HostSession& session, const std::filesystem::path& file);
    // Writes the report on the patient's period as PDF; false with the reason
    // (Polish) in `error`.
    bool (*writeReport)(PatientStore& store, long long patient, const ReportRequest& report,
                        const ModuleSettings& settings, std::string& error);
};

inline constexpr const char* kHostViewsLibrary = "kvr_hostviews.so";
inline constexpr const char* kHostViewsEntry = "kvr_HostViews";
// Changes with HostViews, so that a library of another build is refused.
inline constexpr int kHostViewsVersion = 1;
using HostViewsEntryFn = const HostViews* (*)(int version);

// The views, loaded once (beside kvr-host, else in the installed library
// folder, as its run path says); nothing, with the reason in `error`, when
// the library cannot be loaded or is of another build.
const HostViews* LoadHostViews(std::string& error);
// True once LoadHostViews has failed.
bool HostViewsFailed();
// Where a message about the library points: beside kvr-host, else in the
// installed library folder.
std::filesystem::path HostViewsPath();

#pragma once

#include "HostOptions.h"

#include <ostream>

// kvr-host's exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNoInit = 1; // the module's InitializeScriptForms returned -1
inline constexpr int kExitBadOptions =
    2;                                  // bad options, a setting the panel refuses, a refused item-sets file
inline constexpr int kExitNoModule = 3; // the module cannot be loaded or lacks an export
inline constexpr int kExitNoDatabase = 4;        // a command on a patient's data (--export…, --report,
                                                 // --item-sets…): no database or patient, or no file
inline constexpr int kExitNoPlaceForResults = 5; // neither the database nor a file can keep results

// Everything kvr-host does for a parsed command line; its exit status.
int RunHost(const HostOptions& options, std::ostream& out, std::ostream& err);

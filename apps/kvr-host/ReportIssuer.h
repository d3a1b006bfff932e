#pragma once

#include <filesystem>
#include <string>

// Who issues a patient's report: the clinic and the therapist (UTF-8), as
// the therapist typed them in the window ("Placówka", "Terapeuta"), kept in
// the user's configuration, kvr-host.conf in the program's folder below
// $XDG_CONFIG_HOME; so --report signs with them too.
struct ReportIssuer {
    std::string clinic;
    std::string therapist;
    bool operator==(const ReportIssuer&) const = default;

    // From `file` (empty fields without one).
    static ReportIssuer Read(const std::filesystem::path& file);
    // Into `file`, readable by its owner only; false when it cannot be written.
    bool Save(const std::filesystem::path& file) const;
    // The user's file; empty when no configuration folder is known.
    static std::filesystem::path UsersFile();
};

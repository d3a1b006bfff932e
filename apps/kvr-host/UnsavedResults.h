#pragma once

#include "PatientStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Results the database would not take, kept as JSON lines (one training a
// line) in the first of its files that takes them, until a start that can
// write that database imports them. A line carries the id of its database
// (and its file, for the message and where the id could not be read), so
// that it is imported into that database only, and its patient's id in it
// besides his name. Writers and the import lock the file, so two programs
// never lose each other's lines. Every file the program makes here is
// readable by its owner only.
class UnsavedResults {
public:
    // Nowhere to keep results.
    UnsavedResults() = default;
    // The files, the preferred first, for the database `database`.
    explicit UnsavedResults(std::vector<std::filesystem::path> files, std::filesystem::path database = {})
        : files_(std::move(files)), database_(std::move(database)) {}
    // unsaved-results.jsonl beside the database, else below the user's state
    // folder (StateFolder()).
    static UnsavedResults For(const std::filesystem::path& database);
    // The database's id, once it is known (PatientStore::Identity()).
    void SetIdentity(std::string identity) { identity_ = std::move(identity); }

    // The room one training's results take, allocated in the files before a
    // training starts, so that a disk that fills up meanwhile still takes them.
    static constexpr long long kReservedBytes = 4LL << 20;
    struct Reservation {
        std::optional<std::filesystem::path> file; // the file that holds the room, if any
        bool noRoom = false;                       // a file was refused for want of room
        std::string reason;                        // why no file holds it (Polish)
    };
    // Makes the first file that takes it (when missing) and allocates the
    // room at its end; a file system that allocates nothing ahead takes the
    // file as it is.
    Reservation Reserve() const;

    // Appends the training of the patient (his id in the database, when he
    // has one); the file that took it, nothing when none would.
    std::optional<std::filesystem::path> Keep(const std::string& patient, std::optional<long long> patientId,
                                              const FinishedTraining& training) const;

    struct Imported {
        int added = 0;                     // trainings that reached the history now
        int unreadable = 0;                // lines that are no training; they stay in their file
        int refused = 0;                   // trainings refused; they stay in their file
        std::vector<std::string> refusals; // why, naming the file and the line (Polish)
        // Trainings of other databases, by their database's file; they stay.
        std::map<std::string, int> others;
        // What the therapist is told (Polish); empty when the files held nothing.
        std::string Text() const;
    };
    // Moves every line of this database into it. A line stored is taken out
    // of its file; one whose training is there already (an import cut short)
    // is only taken out; a line whose results cannot be (a score out of its
    // range, a date that is none) is refused and stays.
    Imported Import(PatientStore& store) const;

    const std::vector<std::filesystem::path>& Files() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
    std::filesystem::path database_;
    std::string identity_;
};

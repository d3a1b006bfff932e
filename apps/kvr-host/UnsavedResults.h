#pragma once

#include "PatientStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Results the database would not take, kept as JSON lines (one training a
// line, with the patient's name and the training's uid) in the first of its
// files that takes them, until a start that can write imports them. Writers
// and the import lock the file, so two programs never lose each other's lines.
class UnsavedResults {
public:
    // Nowhere to keep results.
    UnsavedResults() = default;
    // The files, the preferred first.
    explicit UnsavedResults(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}
    // unsaved-results.jsonl beside the database, else below the user's state
    // folder ($XDG_STATE_HOME, else ~/.local/state).
    static UnsavedResults For(const std::filesystem::path& database);

    // Appends the training; the file that took it, nothing when none would.
    std::optional<std::filesystem::path> Keep(const std::string& patient,
                                              const FinishedTraining& training) const;
    // The first file that takes a line now (made, empty, when missing).
    std::optional<std::filesystem::path> Place() const;

    struct Imported {
        int added = 0;      // trainings that reached the history now
        int unreadable = 0; // lines that are no training; they stay in their file
        int refused = 0;    // trainings the database refused; they stay in their file
        // What the therapist is told (Polish); empty when the files held nothing.
        std::string Text() const;
    };
    // Moves every line into the database. A line stored is taken out of its
    // file; one whose training is there already (an import cut short) is
    // only taken out.
    Imported Import(PatientStore& store) const;

    const std::vector<std::filesystem::path>& Files() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
};

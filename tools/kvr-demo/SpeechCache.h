#pragma once

#include "RecordingList.h"

#include <filesystem>
#include <string>
#include <vector>

// Recordings made by the speech script, kept in a folder so that a rebuild
// speaks only what is new. A recording's key is a hash of the script's text,
// the versions of the programs it reports (its --version) and the
// recording's arguments: a change to any of them makes it anew, and nothing
// else does.
class SpeechCache {
public:
    // Throws DemoError when the script cannot be read or run.
    SpeechCache(std::filesystem::path script, std::filesystem::path folder);

    // The cached file of each recording, in order. Those not cached yet are
    // made first, up to `jobs` at a time; a file appears in the cache only
    // once the script has finished it. Throws DemoError when the script fails
    // (after the ones running have ended).
    std::vector<std::filesystem::path> Files(const std::vector<RecordingHow>& recordings, int jobs);

    // How many recordings the last Files call made anew.
    int MadeAnew() const { return madeAnew_; }

private:
    std::filesystem::path FileFor(const RecordingHow& how) const;

    std::filesystem::path script_;
    std::filesystem::path folder_;
    std::string keyBase_;
    int madeAnew_ = 0;
};

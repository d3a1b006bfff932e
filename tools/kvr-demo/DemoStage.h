#pragma once

#include <filesystem>

// Where the demo content comes from and where it goes.
struct StageOptions {
    std::filesystem::path source;       // content/demo: Tavelkor.txt, pictures.txt, recordings.txt
    std::filesystem::path stage;        // the folder kvr-pack packs; made anew (if it is one)
    std::filesystem::path cache;        // recordings kept between runs
    std::filesystem::path speechScript; // tools/kvr-demo/speak.sh
    int jobs = 1;                       // recordings made at a time
};

struct StageSummary {
    int pictures = 0;
    int bitmaps = 0;
    int recordings = 0;
    int spokenAnew = 0;
};

// Fills the stage folder with everything the demo container holds: the
// content text in code page 1250, a JPEG for every picture the content names,
// the control bar's bitmaps, and every recording the module asks for, spoken
// or taken from the cache. The folder holds nothing else afterwards, so the
// same sources always give the same container. A folder that holds files but
// no content text is not taken for a stage and is left alone. Throws
// DemoError.
StageSummary BuildStage(const StageOptions& options);

/*
 * Turns the demo sources into a stage folder in a fixed order. BuildStage reads the fixed
 * recordings and plans the content first, and only then empties the old stage, so a fault found
 * while planning leaves that stage as it was. The content text goes in next, then pictures, bar
 * bitmaps and recordings, whose container names pass through StagePath to become paths. Faults
 * leave as exceptions, and what was written up to then stays in the folder.
 */
#include "DemoStage.h"

#include "BarBitmaps.h"
#include "ContentPlan.h"
#include "DemoError.h"
#include "PictureList.h"
#include "PictureRenderer.h"
#include "RecordingList.h"
#include "SpeechCache.h"

#include "content/ContentLoader.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The file below the stage folder for a container name ("\" between
// folders), refusing a name that would not come back as itself.
fs::path StagePath(const fs::path& stage, const std::string& name) {
    fs::path relative;
    std::size_t start = 0;
    // The last part has no "\" after it, so min turns npos into the name's length. For "a\b" the
    // parts are "a" (start 0, end 1) and "b" (start 2, end 3), and start 4 ends the loop. The loop
    // still runs at start == size, so an empty name or one ending in "\" yields an empty part and
    // is refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('\\', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos) {
            throw DemoError("\"" + name + "\" cannot be a file name inside the container");
        }
        relative /= part;
        start = end + 1;
    }
    return stage / relative;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw DemoError("cannot write " + path.string());
    }
}

// Empties the stage folder, unless it holds something else than a stage
// (no content text at its top): a wrong path must not cost anyone a folder.
void EmptyStage(const fs::path& stage) {
    if (fs::exists(stage) && !fs::is_empty(stage) && !fs::exists(stage / kContentTextName)) {
        throw DemoError(stage.string() + " holds files but no " + kContentTextName +
                        ", so it is no stage folder of the demo content: it is left as it is");
    }
    // Recordings in the stage may be hard links into the cache: this removes their stage names,
    // while the cache keeps its own.
    fs::remove_all(stage);
}

// A hard link into the cache, or a copy where links cannot be made.
void PlaceFile(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
}

int StagePictures(const StageOptions& options, const std::vector<PlannedPicture>& pictures) {
    const std::map<std::string, PictureSpec> list = ReadPictureList(options.source / "pictures.txt");
    std::string missing;
    // Missing names are gathered before anything is drawn, so one message lists them all and
    // list.at below finds each name.
    for (const PlannedPicture& picture : pictures) {
        if (!list.contains(picture.name)) {
            missing += (missing.empty() ? "" : ", ") + picture.name;
        }
    }
    if (!missing.empty()) {
        throw DemoError("pictures.txt says nothing about the pictures " + missing);
    }
    const PictureRenderer renderer;
    for (const PlannedPicture& picture : pictures) {
        const QByteArray jpeg = PictureRenderer::Jpeg(renderer.Render(picture.name, list.at(picture.name)));
        WriteFile(StagePath(options.stage, picture.file), jpeg.toStdString());
    }
    return static_cast<int>(pictures.size());
}

int StageBarBitmaps(const StageOptions& options) {
    const std::map<std::string, QByteArray> bitmaps = DrawBarBitmaps();
    for (const auto& [name, bmp] : bitmaps) {
        WriteFile(StagePath(options.stage, name), bmp.toStdString());
    }
    return static_cast<int>(bitmaps.size());
}

int StageRecordings(const StageOptions& options, const std::vector<PlannedRecording>& recordings) {
    std::vector<RecordingHow> hows;
    for (const PlannedRecording& recording : recordings) {
        hows.push_back(recording.how);
    }
    SpeechCache cache(options.speechScript, options.cache / "wav");
    const std::vector<fs::path> files = cache.Files(hows, options.jobs);
    // Files answers in the order asked, so index i fits both lists. Recordings made alike share
    // one cache file.
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        PlaceFile(files[i], StagePath(options.stage, recordings[i].name));
    }
    return cache.MadeAnew();
}

} // namespace

StageSummary BuildStage(const StageOptions& options) {
    const std::map<std::string, RecordingHow> fixed = ReadRecordingList(options.source / "recordings.txt");
    fs::create_directories(options.cache);
    const ContentPlan plan = PlanContent(options.source / kContentTextName, fixed, options.cache);
    EmptyStage(options.stage);
    // Written before the rest because EmptyStage knows a stage by this file: if a later step
    // throws, the next run can still empty the folder.
    WriteFile(options.stage / kContentTextName, plan.contentText);
    StageSummary summary;
    summary.pictures = StagePictures(options, plan.pictures);
    summary.bitmaps = StageBarBitmaps(options);
    summary.spokenAnew = StageRecordings(options, plan.recordings);
    summary.recordings = static_cast<int>(plan.recordings.size());
    return summary;
}

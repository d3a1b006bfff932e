#include "studio/WorkArchive.h"

#include "studio/StudioError.h"

#include "content/ContainerWriter.h"
#include "content/ResDatFile.h"

#include <nlohmann/json.hpp>

namespace studio {
namespace {

constexpr const char* kWorkName = "studio\\work.json";
constexpr const char* kPicturePrefix = "studio\\picture\\";
constexpr const char* kRecordingPrefix = "studio\\recording\\";

using nlohmann::json;

json ItemJson(const StudioItem& item) {
    return {{"kind", static_cast<int>(item.kind)},
            {"level", item.level},
            {"category", item.category},
            {"word", item.word},
            {"text", item.text},
            {"alternative1", item.alternative1},
            {"alternative2", item.alternative2},
            {"correct", item.correct},
            {"picture1", item.picture1},
            {"picture2", item.picture2},
            {"question", item.question}};
}

StudioItem ItemOf(const json& j) {
    StudioItem item;
    item.kind = static_cast<ItemKind>(j.at("kind").get<int>());
    item.level = j.at("level");
    item.category = j.at("category");
    item.word = j.at("word");
    item.text = j.at("text");
    item.alternative1 = j.at("alternative1");
    item.alternative2 = j.at("alternative2");
    item.correct = j.at("correct");
    item.picture1 = j.at("picture1");
    item.picture2 = j.at("picture2");
    item.question = j.at("question");
    return item;
}

std::string Entry(RESDATFILE& archive, int index) {
    std::vector<char> bytes;
    archive.ReadEntry(index, bytes);
    return {bytes.begin(), bytes.end()};
}

} // namespace

void WriteWorkArchive(const StudioWork& work, const std::filesystem::path& path) {
    json items = json::array();
    json pictures = json::array();
    json recordings = json::array();
    ContainerWriter writer;
    for (const StudioItem& item : work.items) {
        items.push_back(ItemJson(item));
    }
    for (const auto& [key, jpeg] : work.pictures) {
        writer.Add(kPicturePrefix + std::to_string(pictures.size()), jpeg);
        pictures.push_back(key);
    }
    for (const auto& [key, wav] : work.recordings) {
        writer.Add(kRecordingPrefix + std::to_string(recordings.size()), wav);
        recordings.push_back(key);
    }
    writer.Add(kWorkName, json{{"items", items}, {"pictures", pictures}, {"recordings", recordings}}.dump());
    try {
        writer.WriteTo(path);
    } catch (const ContainerError& error) {
        throw StudioError(std::string("nie można zapisać kopii pracy (") + error.what() + ")");
    }
}

StudioWork ReadWorkArchive(const std::filesystem::path& path) {
    RESDATFILE archive(path);
    const int workIndex = archive.FindEntry(kWorkName);
    if (archive.status != 0 || workIndex < 0) {
        throw StudioError("plik " + path.string() + " nie jest kopią pracy");
    }
    StudioWork work;
    try {
        const json all = json::parse(Entry(archive, workIndex));
        for (const json& item : all.at("items")) {
            work.items.push_back(ItemOf(item));
        }
        for (std::size_t i = 0; i < all.at("pictures").size(); ++i) {
            work.pictures[all["pictures"][i]] =
                Entry(archive, archive.FindEntry(kPicturePrefix + std::to_string(i)));
        }
        for (std::size_t i = 0; i < all.at("recordings").size(); ++i) {
            work.recordings[all["recordings"][i]] =
                Entry(archive, archive.FindEntry(kRecordingPrefix + std::to_string(i)));
        }
    } catch (const json::exception&) {
        throw StudioError("kopia pracy " + path.string() + " jest uszkodzona");
    }
    return work;
}

} // namespace studio

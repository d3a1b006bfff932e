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
    const int kind = j.at("kind").get<int>();
    if (kind < static_cast<int>(ItemKind::BasicWord) || kind > static_cast<int>(ItemKind::TrueFalse)) {
        throw std::out_of_range("kind");
    }
    item.kind = static_cast<ItemKind>(kind);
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

// The entry's bytes; throws when the archive lacks it.
std::string Entry(RESDATFILE& archive, const AnsiString& name) {
    std::vector<char> bytes;
    if (!archive.ReadEntry(archive.FindEntry(name), bytes)) {
        throw std::out_of_range(name.ToUtf8());
    }
    return {bytes.begin(), bytes.end()};
}

ArchivedWork Read(RESDATFILE& archive, const std::string& name) {
    if (archive.status != 0 || archive.FindEntry(kWorkName) < 0) {
        throw StudioError("plik " + name + " nie jest kopią pracy");
    }
    ArchivedWork archived;
    StudioWork& work = archived.work;
    try {
        const json all = json::parse(Entry(archive, kWorkName));
        for (const json& item : all.at("items")) {
            work.items.push_back(ItemOf(item));
        }
        for (std::size_t i = 0; i < all.at("pictures").size(); ++i) {
            work.pictures[all["pictures"][i].get<std::string>()] =
                Entry(archive, kPicturePrefix + std::to_string(i));
        }
        for (std::size_t i = 0; i < all.at("recordings").size(); ++i) {
            work.recordings[all["recordings"][i].get<std::string>()] =
                Entry(archive, kRecordingPrefix + std::to_string(i));
        }
        // Copies written before the synthesiser's recordings were told apart have no list.
        for (const json& key : all.value("synthesised", json::array())) {
            if (work.recordings.contains(key.get<std::string>())) {
                work.synthesised.insert(key.get<std::string>());
            }
        }
        archived.file = std::filesystem::path(all.value("file", std::string()));
        archived.unsaved = all.value("unsaved", true);
    } catch (const std::exception&) {
        throw StudioError("kopia pracy " + name + " jest uszkodzona");
    }
    return archived;
}

ContainerWriter Archive(const ArchivedWork& archived) {
    const StudioWork& work = archived.work;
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
    const json all = {{"items", items},
                      {"pictures", pictures},
                      {"recordings", recordings},
                      {"synthesised", work.synthesised},
                      {"file", archived.file.string()},
                      {"unsaved", archived.unsaved}};
    writer.Add(kWorkName, all.dump(-1, ' ', false, json::error_handler_t::replace));
    return writer;
}

} // namespace

void WriteWorkArchive(const ArchivedWork& archived, const std::filesystem::path& path) {
    try {
        Archive(archived).WriteTo(path);
    } catch (const ContainerError& error) {
        throw StudioError(std::string("nie można zapisać kopii pracy (") + error.what() + ")");
    }
}

std::string WorkArchiveBytes(const ArchivedWork& archived) {
    try {
        return Archive(archived).Bytes();
    } catch (const ContainerError& error) {
        throw StudioError(std::string("nie można zapisać kopii pracy (") + error.what() + ")");
    }
}

ArchivedWork ReadWorkArchive(const std::filesystem::path& path) {
    RESDATFILE archive(path);
    return Read(archive, path.string());
}

ArchivedWork ReadWorkArchiveBytes(std::string bytes) {
    RESDATFILE archive(RESDATFILE::FromBytes{std::move(bytes)});
    return Read(archive, "w pamięci");
}

} // namespace studio

#include "AnswerJson.h"

#include <algorithm>

namespace {

int Int(const Json& json, const char* key, int fallback = 0) {
    return json.contains(key) && json[key].is_number_integer() ? json[key].get<int>() : fallback;
}

std::string String(const Json& json, const char* key) {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
}

std::vector<std::string> Strings(const Json& array) {
    std::vector<std::string> texts;
    if (array.is_array()) {
        for (const Json& text : array) {
            texts.push_back(text.is_string() ? text.get<std::string>() : std::string());
        }
    }
    return texts;
}

} // namespace

Json AnswerJson(const AnswerRow& a) {
    Json board = Json::array();
    for (const BoardPicture& picture : a.board) {
        board.push_back({{"name", picture.name}, {"slot", picture.slot}});
    }
    return {{"taskType", a.taskType},
            {"category", a.category},
            {"level", a.level},
            {"kind", a.kind},
            {"outcome", OutcomeWord(a.outcome)},
            {"correctSlot", a.correctSlot},
            {"chosenSlot", a.chosenSlot},
            {"responseMs", a.responseMs},
            {"replays", a.replays},
            {"trainingMs", a.trainingMs},
            {"device", DeviceWord(a.device)},
            {"probeSession", a.probeSession},
            {"itemSet", ItemSetWord(a.itemSet)},
            {"chosenRelation", RelationWord(a.relation)},
            {"item", a.item},
            {"words", a.words},
            {"captions", a.captions},
            {"itemPictures", a.itemPictures},
            {"board", board}};
}

AnswerRow AnswerFromJson(const Json& json) {
    AnswerRow a;
    if (!json.is_object()) {
        return a;
    }
    a.taskType = Int(json, "taskType");
    a.category = Int(json, "category");
    a.level = Int(json, "level");
    a.kind = Int(json, "kind");
    a.outcome = OutcomeFromWord(String(json, "outcome")).value_or(AnswerOutcome::Aborted);
    a.correctSlot = Int(json, "correctSlot");
    a.chosenSlot = Int(json, "chosenSlot");
    a.responseMs = Int(json, "responseMs", -1);
    a.replays = Int(json, "replays");
    a.trainingMs = Int(json, "trainingMs");
    a.device = DeviceFromWord(String(json, "device"));
    a.probeSession = std::max(0, Int(json, "probeSession"));
    a.itemSet = ItemSetFromWord(String(json, "itemSet")).value_or(ItemSet::None);
    a.relation = RelationFromWord(String(json, "chosenRelation"));
    a.item = String(json, "item");
    a.words = Strings(json.value("words", Json()));
    a.captions = Strings(json.value("captions", Json()));
    a.itemPictures = Strings(json.value("itemPictures", Json()));
    for (const Json& picture : json.value("board", Json::array())) {
        if (picture.is_object()) {
            a.board.push_back({String(picture, "name"), Int(picture, "slot")});
        }
    }
    return a;
}

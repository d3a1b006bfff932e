#include "ContentFixture.h"

namespace {

std::string Joined(std::span<const AnsiString> words) {
    std::string out;
    for (const AnsiString& word : words) {
        out += (out.empty() ? "" : ",") + word.ToUtf8();
    }
    return out;
}

} // namespace

LoadedContent::LoadedContent(const std::string& utf8Text, const std::vector<std::string>& utf8Names,
                             bool withText) {
    ContainerWriter writer;
    if (withText) {
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(utf8Text).Bytes());
    }
    for (const std::string& name : utf8Names) {
        writer.Add(AnsiString::FromUtf8(name), "data");
    }
    writer.WriteTo(dir / "content.dat");
    container = std::make_unique<RESDATFILE>(dir / "content.dat");
    pictureList = {"stale"};
    result = LoadContentText(*container, questSets, pictureList,
                             [this](const AnsiString& line) { logLines.push_back(line.ToUtf8()); });
}

std::string Summary(const SngQuest& item) {
    return "k" + std::to_string(item.kind) + " L" + std::to_string(item.level) + " c" +
           std::to_string(item.continues) + " p" + std::to_string(item.correctPosition) + " pic[" +
           Joined(item.pictureNames) + "] cap[" + Joined(item.captionWords) + "] pre[" +
           Joined(item.presentationWords) + "] ph1=" + item.phrase1.ToUtf8() +
           " ph2=" + item.phrase2.ToUtf8() + " q=" + item.question.ToUtf8() +
           " hl=" + item.highlight.ToUtf8();
}

std::vector<std::string> Utf8(std::span<const AnsiString> words) {
    std::vector<std::string> out;
    for (const AnsiString& word : words) {
        out.push_back(word.ToUtf8());
    }
    return out;
}

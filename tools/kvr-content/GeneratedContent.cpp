#include "GeneratedContent.h"

#include "platform/core/AnsiString.h"
#include "taskmodel/TaskTypes.h"

namespace {

const char* const kCategoryWords[] = {"LUDZIE", "OWOCE",   "JEDZENIE", "DOM",
                                      "KLIMAT", "ROŚLINY", "UBRANIA",  "TRANSPORT"};

// One item line of the given type; numbers run 1..9 so the levels go up.
std::string ItemLine(int type, int i) {
    const std::string n = std::to_string(i % 9 + 1);
    const std::string w = std::to_string(i);
    switch (type) {
    case 0:
        return n + ". słowo" + w + "\n";
    case 1:
        return n + ". (mały) kot" + w + " ?Gdzie_jest_kot?\n";
    case 2:
        return i % 2 == 0 ? "jabłko" + w + " " + n + ". owoc który rośnie na drzewie\n"
                          : n + ". czerwony owoc z sadu *czerwony_owoc\n";
    case 3:
        return "stół" + w + " # krzesło" + w + " " + n + ". To jest <b>stół" + w + "</b> w kuchni\n";
    case 4:
        return (i % 5 == 4 ? "~\n" : "") + n + ". Kot" + w + " miauczy głośno\n";
    default:
        return "kot" + w + " # pies " + n + ". Kot goni psa po (dużym) ogrodzie\n";
    }
}

std::string SectionStart(int type, int topic) {
    switch (type) {
    case 0:
        return "PODSTAWOWE\n";
    case 4:
        return "prawda-fałsz\n";
    case 5:
        return topic == 0 ? "STRUKTURY\n" : "\n";
    default:
        return std::string(kTaskTypes[static_cast<std::size_t>(type)].keyword) + " " + kCategoryWords[topic] +
               "\n";
    }
}

} // namespace

std::string GeneratedContentText(int items) {
    std::string text;
    int made = 0;
    for (int type = 0; type < kTaskTypeCount; ++type) {
        const int forType = items / kTaskTypeCount + (type < items % kTaskTypeCount ? 1 : 0);
        const int topics = kTaskTypes[static_cast<std::size_t>(type)].topics;
        for (int topic = 0; topic < topics; ++topic) {
            text += SectionStart(type, topic);
            const int forTopic = forType / topics + (topic < forType % topics ? 1 : 0);
            for (int i = 0; i < forTopic; ++i) {
                text += ItemLine(type, made++);
            }
        }
    }
    return AnsiString::FromUtf8(text).Bytes();
}

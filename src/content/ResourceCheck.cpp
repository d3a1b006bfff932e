#include "content/ResourceCheck.h"

#include "platform/core/SysUtils.h"

MissingResources ListMissingResources(const RESDATFILE& container, const std::vector<QuestSet>& questSets,
                                      const std::vector<AnsiString>& pictureList) {
    MissingResources missing{"Lista brakujących zasobów:"_a, 0};
    for (std::size_t i = 0; i < pictureList.size(); ++i) {
        if (container.FindEntry(pictureList[i]) < 0) {
            missing.text += "\nNr: " + IntToStr(static_cast<std::int64_t>(i + 1)) + ":\t" + pictureList[i];
            ++missing.count;
        }
    }
    for (const QuestSet& set : questSets) {
        for (std::size_t topic = 0; topic < set.size(); ++topic) {
            for (std::size_t item = 0; item < set[topic].size(); ++item) {
                const AnsiString path = QuestionRecordingFile(set[topic][item].question);
                if (container.FindEntry(path) < 0) {
                    missing.text += "\nPoziom: " + IntToStr(static_cast<std::int64_t>(topic + 1)) + "\t" +
                                    IntToStr(static_cast<std::int64_t>(item + 1)) + ":\t" + path;
                    ++missing.count;
                }
            }
        }
    }
    return missing;
}

AnsiString QuestionRecordingFile(const AnsiString& question) {
    const AnsiString underscored = StringReplace(question, " ", "_", ReplaceFlags::ReplaceAll);
    return "wav\\pytania\\" + StringReplace(underscored, "?", "", ReplaceFlags::ReplaceAll) + ".wav";
}

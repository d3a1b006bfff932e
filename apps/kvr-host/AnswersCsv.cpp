#include "AnswersCsv.h"

#include "ExportFile.h"

#include <sstream>

bool WriteAnswersCsv(const std::string& patient, const std::vector<StoredAnswer>& answers,
                     const std::filesystem::path& file, std::string& error) {
    std::ostringstream out;
    out << "patient,trainingStart,taskType,category,level,item,pictures,correctSlot,chosenSlot,outcome,"
           "responseMs,replays,device,chosenRelation\r\n";
    for (const StoredAnswer& stored : answers) {
        const AnswerRow& a = stored.answer;
        out << CsvQuoted(patient) << ',' << CsvQuoted(stored.trainingStart) << ',' << a.taskType << ','
            << a.category << ',' << a.level << ',' << CsvQuoted(a.item) << ','
            << CsvQuoted(BoardText(a.board)) << ',' << a.correctSlot << ',' << a.chosenSlot << ','
            << OutcomeWord(a.outcome) << ','
            << (a.responseMs >= 0 ? std::to_string(a.responseMs) : std::string()) << ',' << a.replays << ','
            << DeviceWord(a.device) << ',' << RelationWord(a.relation) << "\r\n";
    }
    return WriteTextAtomically(file, out.str(), error);
}

/*
 * Splits each list line at tabs into a name and the arguments that follow it. Spaces stay part of
 * a field, and the arguments are passed on without a check of their meaning.
 */
#include "RecordingList.h"

#include "ListFile.h"

std::map<std::string, RecordingHow> ReadRecordingList(const std::filesystem::path& path) {
    std::map<std::string, RecordingHow> recordings;
    for (const ListLine& line : ReadListFile(path)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Empty fields are kept: "a<tab><tab>b" gives "a", "" and "b", and a tab at the end adds
        // an empty last argument.
        while (start <= line.text.size()) {
            const std::size_t tab = std::min(line.text.find('\t', start), line.text.size());
            fields.push_back(line.text.substr(start, tab - start));
            start = tab + 1;
        }
        const std::string where = Where(path, line.number);
        if (fields.size() < 2) {
            throw DemoError(where + "a name and, after a tab, how the recording is made");
        }
        const std::string name = fields.front();
        fields.erase(fields.begin());
        if (!recordings.emplace(name, fields).second) {
            throw DemoError(where + "\"" + name + "\" is listed twice");
        }
    }
    return recordings;
}

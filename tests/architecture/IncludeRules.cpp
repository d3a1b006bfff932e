#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kvrarch {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBegin = "<!-- include-rules -->";
constexpr const char* kEnd = "<!-- /include-rules -->";
// The folders whose code the map covers; include folders are found below
// the first two.
const std::vector<std::string> kCheckedTops = {"src", "lib", "apps", "tools"};
const std::vector<std::string> kIncludeRoots = {"src", "lib"};

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(row.substr(1, row.rfind('|') - 1));
    while (std::getline(in, cell, '|')) {
        cells.push_back(Trim(cell));
    }
    return cells;
}

std::string Unquote(const std::string& cell) {
    std::string text = Trim(cell);
    if (text.size() >= 2 && text.front() == '`' && text.back() == '`') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

bool YesNo(const std::string& cell, int lineNumber) {
    if (cell == "yes") {
        return true;
    }
    if (cell == "no") {
        return false;
    }
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": \"" + cell +
                             "\" is neither yes nor no");
}

FolderRule ParseRow(const std::string& row, int lineNumber) {
    const std::vector<std::string> cells = Cells(row);
    if (cells.size() != 5) {
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": a rule has 5 cells, this row " +
                                 std::to_string(cells.size()));
    }
    FolderRule rule;
    rule.folder = Unquote(cells[0]);
    std::istringstream folders(cells[1]);
    std::string folder;
    while (std::getline(folders, folder, ',')) {
        if (!Trim(folder).empty()) {
            rule.mayInclude.insert(Unquote(folder));
        }
    }
    rule.qt = YesNo(cells[2], lineNumber);
    rule.sdl = YesNo(cells[3], lineNumber);
    rule.sql = YesNo(cells[4], lineNumber);
    return rule;
}

bool IsDivider(const std::string& row) {
    return row.find_first_not_of("|-: ") == std::string::npos;
}

// The longest rule folder that holds `path` (relative, "/"-separated), or null.
const FolderRule* RuleFor(const std::string& path, const std::vector<FolderRule>& rules) {
    const FolderRule* best = nullptr;
    for (const FolderRule& rule : rules) {
        const std::string prefix = rule.folder + "/";
        if (path.compare(0, prefix.size(), prefix) == 0 &&
            (best == nullptr || rule.folder.size() > best->folder.size())) {
            best = &rule;
        }
    }
    return best;
}

// Where a quoted include lands, relative to the tree: beside the file first,
// then below each include root. Empty when it is none of the project's.
std::string Resolve(const fs::path& tree, const fs::path& file, const std::string& include) {
    std::vector<fs::path> candidates = {file.parent_path() / include};
    for (const std::string& root : kIncludeRoots) {
        candidates.push_back(tree / root / include);
    }
    for (const fs::path& candidate : candidates) {
        if (fs::exists(candidate)) {
            return fs::relative(candidate, tree).generic_string();
        }
    }
    return {};
}

enum class Library { None, Qt, Sdl, Sql };

Library LibraryOf(const std::string& header) {
    if (header.rfind("QSql", 0) == 0 || header.rfind("QtSql/", 0) == 0 || header == "sqlite3.h" ||
        header == "libpq-fe.h") {
        return Library::Sql;
    }
    if (header.rfind("SDL", 0) == 0) {
        return Library::Sdl;
    }
    const bool qtClass =
        header.size() > 1 && header[0] == 'Q' && std::isupper(static_cast<unsigned char>(header[1]));
    if (qtClass || header.rfind("Qt", 0) == 0 || header.rfind("qt", 0) == 0) {
        return Library::Qt;
    }
    return Library::None;
}

std::string LibraryBreak(const std::string& header, const FolderRule& rule) {
    switch (LibraryOf(header)) {
    case Library::Sql:
        return rule.sql ? std::string{} : rule.folder + " may not know a database (SQL)";
    case Library::Sdl:
        return rule.sdl ? std::string{} : rule.folder + " may not include SDL";
    case Library::Qt:
        return rule.qt ? std::string{} : rule.folder + " may not include Qt";
    case Library::None:
        break;
    }
    return {};
}

std::string ProjectBreak(const fs::path& tree, const fs::path& file, const std::string& include,
                         const FolderRule& rule, const std::vector<FolderRule>& rules) {
    const std::string target = Resolve(tree, file, include);
    if (target.empty()) {
        return {};
    }
    const FolderRule* targetRule = RuleFor(target, rules);
    const std::string targetFolder =
        targetRule != nullptr ? targetRule->folder : fs::path(target).parent_path().generic_string();
    if (targetFolder == rule.folder || rule.mayInclude.count(targetFolder) > 0) {
        return {};
    }
    return rule.folder + " may not include " + targetFolder;
}

void CheckFile(const fs::path& tree, const fs::path& file, const std::vector<FolderRule>& rules,
               std::vector<Violation>& found) {
    const std::string relative = fs::relative(file, tree).generic_string();
    const FolderRule* rule = RuleFor(relative, rules);
    if (rule == nullptr) {
        found.push_back({relative, 0, "", "its folder is not in the map"});
        return;
    }
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(text, match, includeLine)) {
            continue;
        }
        const bool quoted = match[1] == "\"";
        const std::string header = match[2];
        const std::string reason =
            quoted ? ProjectBreak(tree, file, header, *rule, rules) : LibraryBreak(header, *rule);
        if (!reason.empty()) {
            found.push_back(
                {relative, lineNumber, quoted ? "\"" + header + "\"" : "<" + header + ">", reason});
        }
    }
}

} // namespace

std::vector<FolderRule> ParseIncludeRules(const std::string& markdown) {
    const auto begin = markdown.find(kBegin);
    const auto end = markdown.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        throw std::runtime_error(
            "the map has no table between \"<!-- include-rules -->\" and its end marker");
    }
    std::vector<FolderRule> rules;
    std::istringstream in(markdown.substr(begin, end - begin));
    std::string row;
    int lineNumber =
        static_cast<int>(std::count(markdown.begin(), markdown.begin() + static_cast<long>(begin), '\n'));
    bool header = true;
    while (std::getline(in, row)) {
        ++lineNumber;
        row = Trim(row);
        if (row.empty() || row.front() != '|' || IsDivider(row)) {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        rules.push_back(ParseRow(row, lineNumber));
    }
    return rules;
}

std::vector<Violation> CheckIncludes(const fs::path& tree, const std::vector<FolderRule>& rules) {
    std::vector<Violation> found;
    for (const std::string& top : kCheckedTops) {
        if (!fs::is_directory(tree / top)) {
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(tree / top)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            CheckFile(tree, file, rules, found);
        }
    }
    return found;
}

std::string Describe(const Violation& violation) {
    if (violation.line == 0) {
        return violation.file + ": " + violation.reason;
    }
    return violation.file + ":" + std::to_string(violation.line) + ": includes " + violation.include + ": " +
           violation.reason;
}

} // namespace kvrarch

#include "IncludeRules.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using kvrarch::CheckIncludes;
using kvrarch::Describe;
using kvrarch::ParseIncludeRules;
using kvrarch::Violation;

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    kvrtest::WriteBytes(path, text);
}

std::string Report(const std::vector<Violation>& found) {
    std::string text;
    for (const Violation& v : found) {
        text += Describe(v) + "\n";
    }
    return text;
}

TEST(IncludeRules, TheTreeKeepsTheMap) {
    const std::filesystem::path tree = KVR_SOURCE_DIR;
    const auto rules = ParseIncludeRules(kvrtest::ReadBytes(tree / "docs" / "ARCHITECTURE.md"));
    ASSERT_FALSE(rules.empty());
    const std::vector<Violation> found = CheckIncludes(tree, rules);
    EXPECT_TRUE(found.empty()) << Report(found);
}

// A small map of three layers: core at the bottom, ui over it, app on top.
constexpr const char* kMap = R"(# Map
<!-- include-rules -->
| Folder | May include | Qt | SDL | SQL |
|---|---|---|---|---|
| `src/core` | | no | no | no |
| `src/ui` | `src/core` | yes | yes | no |
| `src/ui/media` | `src/ui`, `src/core` | no | no | no |
| `apps/app` | `src/ui`, `src/core` | yes | no | yes |
<!-- /include-rules -->
)";

struct Row {
    const char* name;
    std::map<std::string, std::string> files;
    // What the one violation says, or "" for none.
    const char* expected;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class PlantedInclude : public testing::TestWithParam<Row> {};

TEST_P(PlantedInclude, IsFoundWithItsFileAndLine) {
    const Row& row = GetParam();
    kvrtest::TempDir tree;
    Write(tree / "src/core/A.h", "#pragma once\n");
    Write(tree / "src/ui/W.h", "#pragma once\n");
    Write(tree / "src/ui/media/M.h", "#pragma once\n");
    for (const auto& [path, text] : row.files) {
        Write(tree / path, text);
    }
    const std::vector<Violation> found = CheckIncludes(tree.path(), ParseIncludeRules(kMap));
    if (std::string(row.expected).empty()) {
        EXPECT_TRUE(found.empty()) << Report(found);
    } else {
        ASSERT_EQ(found.size(), 1U) << Report(found);
        EXPECT_EQ(Describe(found[0]), row.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlantedInclude,
    testing::Values(
        Row{"DownwardsAndBesideItself",
            {{"src/ui/W.cpp",
              "#include \"ui/W.h\"\n#include \"core/A.h\"\n#include <QWidget>\n#include <SDL.h>\n"},
             {"apps/app/Main.cpp", "#include \"Local.h\"\n#include \"ui/W.h\"\n"},
             {"apps/app/Local.h", "#include <QSqlDatabase>\n#include <vector>\n"}},
            ""},
        Row{"Upwards",
            {{"src/core/A.cpp", "// core\n#include \"ui/W.h\"\n"}},
            "src/core/A.cpp:2: includes \"ui/W.h\": src/core may not include src/ui"},
        Row{"AFolderBelowIsAFolderOfItsOwn",
            {{"src/ui/W.cpp", "#include \"ui/media/M.h\"\n"}},
            "src/ui/W.cpp:1: includes \"ui/media/M.h\": src/ui may not include src/ui/media"},
        Row{"QtInTheCore",
            {{"src/core/A.cpp", "#include <vector>\n  #  include <QString>\n"}},
            "src/core/A.cpp:2: includes <QString>: src/core may not include Qt"},
        Row{"QtThroughItsModuleFolder",
            {{"src/ui/media/M.cpp", "#include <QtGui/QImage>\n"}},
            "src/ui/media/M.cpp:1: includes <QtGui/QImage>: src/ui/media may not include Qt"},
        Row{"SdlInTheApp",
            {{"apps/app/Main.cpp", "#include <SDL2/SDL.h>\n"}},
            "apps/app/Main.cpp:1: includes <SDL2/SDL.h>: apps/app may not include SDL"},
        Row{"ADatabaseBelowTheApp",
            {{"src/ui/W.cpp", "#include <sqlite3.h>\n"}},
            "src/ui/W.cpp:1: includes <sqlite3.h>: src/ui may not know a database (SQL)"},
        Row{"AFolderTheMapDoesNotList",
            {{"src/new/N.cpp", "#include \"core/A.h\"\n"}},
            "src/new/N.cpp: its folder is not in the map"}),
    [](const testing::TestParamInfo<Row>& rowInfo) { return std::string(rowInfo.param.name); });

TEST(IncludeRules, ABrokenTableNamesItsLine) {
    const std::string broken =
        "x\n<!-- include-rules -->\n| a | b | c | d | e |\n|---|\n| `src/x` | | maybe | no | no |\n"
        "<!-- /include-rules -->\n";
    EXPECT_THROW(
        {
            try {
                ParseIncludeRules(broken);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "line 5: \"maybe\" is neither yes nor no");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(ParseIncludeRules("no table here"), std::runtime_error);
}

} // namespace

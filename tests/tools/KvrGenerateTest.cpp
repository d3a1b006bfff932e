// kvr-content generate: a large content the module's own loader reads whole.
#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

TEST(KvrGenerate, EveryItemOfEverySixTypesLoads) {
    kvrtest::TempDir dir;
    const std::string file = (dir / "large.dat").string();
    const kvrtest::ToolResult made = kvrtest::RunTool(KVR_CONTENT_TOOL, {"generate", "600", file});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const kvrtest::ToolResult dump = kvrtest::RunTool(KVR_CONTENT_TOOL, {"dump", file});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    std::istringstream lines(dump.out);
    int items = 0;
    std::set<std::string> types;
    for (std::string line; std::getline(lines, line); ++items) {
        const std::size_t at = line.find("\"type\":");
        ASSERT_NE(at, std::string::npos) << line;
        types.insert(line.substr(at + 7, 1));
    }
    EXPECT_EQ(items, 600);
    EXPECT_EQ(types.size(), 6U);
    EXPECT_EQ(kvrtest::RunTool(KVR_CONTENT_TOOL, {"generate", "0", file}).exitCode, 1);
}

} // namespace

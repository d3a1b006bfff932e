// The installed tree's folders found from the programs' folder, and a file
// taken beside the program before the installed one.
#include "platform/core/InstallLayout.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using kvr::InstalledPart;

TEST(InstallLayout, TheInstalledFoldersLieBesideTheProgramsFolder) {
    const fs::path bin = "/opt/tree/bin";
    EXPECT_EQ(kvr::InstalledFolder(bin, InstalledPart::Data), fs::path("/opt/tree/share/kelvorium"));
    const fs::path libraries = kvr::InstalledFolder(bin, InstalledPart::Libraries);
    EXPECT_EQ(libraries.filename(), "kelvorium");
    EXPECT_EQ(libraries.lexically_relative("/opt/tree").begin()->string(), "lib") << libraries;
    EXPECT_EQ(libraries, libraries.lexically_normal());
}

TEST(InstallLayout, AFileBesideTheProgramComesFirstThenTheInstalledOne) {
    const kvrtest::TempDir dir;
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    for (const InstalledPart part : {InstalledPart::Libraries, InstalledPart::Data}) {
        const fs::path installed = kvr::InstalledFolder(bin, part);
        fs::create_directories(installed);
        const struct {
            bool beside;
            bool inInstalled;
            fs::path found;
        } cases[] = {
            {false, false, bin / "file"}, // missing: named where it is looked for first
            {false, true, installed / "file"},
            {true, true, bin / "file"},
            {true, false, bin / "file"},
        };
        for (const auto& c : cases) {
            fs::remove(bin / "file");
            fs::remove(installed / "file");
            if (c.beside) {
                kvrtest::WriteBytes(bin / "file", "beside");
            }
            if (c.inInstalled) {
                kvrtest::WriteBytes(installed / "file", "installed");
            }
            EXPECT_EQ(kvr::BesideOrInstalled(bin, part, "file"), c.found) << c.beside << c.inInstalled;
        }
    }
}

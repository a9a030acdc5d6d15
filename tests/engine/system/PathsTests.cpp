/*
 * Checks how Paths turns a content name into a file path, using a temporary tree in which one file
 * exists in both folders, one only in the generated folder and one in neither. The content folder
 * wins over the generated one.
 */
#include "engine/system/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

TEST(Paths, ContentNamesStayInsideAndFallBackToWhatTheBuildMade) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("brakk-paths-" + std::to_string(::getpid()));
    fs::create_directories(root / "content" / "audio");
    fs::create_directories(root / "generated" / "audio");
    std::ofstream(root / "content" / "audio" / "both.ogg") << "source";
    std::ofstream(root / "generated" / "audio" / "both.ogg") << "made";
    std::ofstream(root / "generated" / "audio" / "made.ogg") << "made";

    Paths paths(root / "content", root / "data");
    paths.SetGeneratedFolder(root / "generated");
    EXPECT_EQ(*paths.Content("audio/both.ogg"), root / "content" / "audio" / "both.ogg");
    EXPECT_EQ(*paths.Content("audio/made.ogg"), root / "generated" / "audio" / "made.ogg");
    // A missing file names the content folder's place, where an error message expects it.
    EXPECT_EQ(*paths.Content("audio/none.ogg"), root / "content" / "audio" / "none.ogg");
    // In "audio/../../x" the first ".." only undoes "audio"; the second one leaves the root.
    for (const char* bad : {"../secret", "/etc/passwd", "audio/../../x", "", "a\\b"}) {
        EXPECT_FALSE(paths.Content(bad)) << bad;
    }
    fs::remove_all(root);
}

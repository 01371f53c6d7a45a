/*
 * Checks that ShortenPath brings a path down to forty characters or fewer by dropping folders from
 * the left. A table fixes exact results for given separators, a second test checks only the bounds
 * on very long input, and a third covers the default separator. ShortenPath rewrites the string it
 * is given, so the tests hand it a copy or a local and compare that afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ShortenPath.h"

namespace vorlith::test {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct ShortenRow {
    std::string Path;
    char Separator;
    std::string Shown;
};

TEST(ShortenPath, DropsFoldersFromTheLeftUntilTheNameFits) {
    const std::string windowsExample = "C:\\Documents and Settings\\Administrator\\My Documents\\fonts\\font1.aaf";
    // The rows sit on both sides of the limit: "C:\" plus 37 x is 3 + 37 = 40 characters and stays
    // whole, while one x more leaves only the drive. In the first row the drive and the last three
    // parts make 31 characters; keeping Administrator as well would make 45.
    const std::vector<ShortenRow> rows = {
        {windowsExample, '\\', "C:\\My Documents\\fonts\\font1.aaf"},
        {"C:\\" + Repeat("x", 37), '\\', "C:\\" + Repeat("x", 37)},
        {"C:\\" + Repeat("x", 38), '\\', "C:"},
        {"\\\\" + Repeat("a", 39), '\\', "\\" + Repeat("a", 39)},
        {"\\\\server\\share\\fonts of the game\\font1.aaf", '\\', "\\share\\fonts of the game\\font1.aaf"},
        {"/home/user/projects/vorlith/fonts/big/font1.aaf", '/', "/projects/vorlith/fonts/big/font1.aaf"},
        {"/" + Repeat("abcdefgh/", 33) + "f.aaf", '/', "/abcdefgh/abcdefgh/abcdefgh/f.aaf"},
        {"", '/', ""},
        {"/short.aaf", '/', "/short.aaf"},
        // With nothing left to drop, the end of the name shows.
        {Repeat("z", 50), '/', Repeat("z", 40)},
        {windowsExample, '/', "ministrator\\My Documents\\fonts\\font1.aaf"},
        {"/" + Repeat("y", 45), '/', Repeat("y", 40)},
        {"/home/u/" + Repeat("n", 41) + ".aaf", '/', Repeat("n", 36) + ".aaf"},
        // Characters count, not bytes.
        {"/" + Repeat("\xC3\xA4", 39), '/', "/" + Repeat("\xC3\xA4", 39)},
        {"/dir/" + Repeat("\xC3\xA4", 37), '/', "/" + Repeat("\xC3\xA4", 37)},
        {Repeat("\xC3\xA4", 45), '/', Repeat("\xC3\xA4", 40)},
    };
    for (const ShortenRow& row : rows) {
        std::string shown = row.Path;
        ShortenPath(shown, row.Separator);
        EXPECT_EQ(shown, row.Shown) << "path \"" << row.Path << "\" with '" << row.Separator << "'";
    }
}

TEST(ShortenPath, EndsForAnyLengthWithAtMostFortyCharacters) {
    for (const std::string& path :
         {Repeat("/x", 2000), Repeat("/", 700), Repeat("q", 5000), "/" + Repeat("folder/", 300) + "font.aaf"}) {
        std::string shown = path;
        ShortenPath(shown, '/');
        // size() counts bytes, which equals characters here because these inputs are plain ASCII.
        EXPECT_LE(shown.size(), 40u);
        EXPECT_FALSE(shown.empty());
    }
}

TEST(ShortenPath, UsesThePlatformSeparatorByDefault) {
#ifdef _WIN32
    EXPECT_EQ(PathSeparator, '\\');
#else
    EXPECT_EQ(PathSeparator, '/');
#endif
    // The leading separator is built as a string because adding a char to a literal would move a
    // pointer instead of joining text. The path has 48 characters, and 27 once its first folder is
    // gone.
    std::string shown = std::string(1, PathSeparator) + "aaaaaaaaaaaaaaaaaaaa" + PathSeparator +
                        "bbbbbbbbbbbbbbbbbbbb" + PathSeparator + "c.aaf";
    ShortenPath(shown);
    EXPECT_EQ(shown, PathSeparator + std::string("bbbbbbbbbbbbbbbbbbbb") + PathSeparator + "c.aaf");
}

}  // namespace
}  // namespace vorlith::test

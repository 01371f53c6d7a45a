#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cli/TranslatorFixture.h"

namespace vorlith {
namespace {

using test::CliRun;
using test::DejaVuSans;
using test::RunCli;

class CliCodeTable : public test::TranslatorTest {
protected:
    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

const std::string Vietnamese =
    "Tiếng Việt là ngôn ngữ chính thức của Việt Nam.\r\n"
    "Mọi người đều có quyền tự do ngôn luận và bày tỏ ý kiến.\n";

// Vietnamese on cp1258: a table gives every precomposed letter of the text a code of its own,
// the sample font is filled through it, coverage finds all covered, and the text written for
// the game reads back byte for byte, its line ends as they were.
TEST_F(CliCodeTable, MadeFilledCoveredAndWrittenForVietnamese) {
    const std::string text = Text("vi.txt", Vietnamese);
    const std::string table = folder.In("vi.tbl");
    CliRun run = RunCli(folder, {"--make-table", "cp1258", text, "-o", table, "--font", sample});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out.rfind("Took 12 codes of cp1258 for characters it lacks:\n", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find("U+1EBF ế"), std::string::npos) << run.Out;
    EXPECT_EQ(Bytes(table).rfind("@cp1258\n", 0), 0u);

    const std::string font = folder.In("vi.aaf");
    run = RunCli(folder, {"--fill-from", DejaVuSans, "--encoding", table, sample, font});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    run = RunCli(folder, {"--coverage", "--encoding", table, font, text});
    EXPECT_EQ(run.ExitCode, 0) << run.Out;
    EXPECT_EQ(run.Out.find("Note:"), std::string::npos) << "no letter is written as a letter and a mark";

    const std::string game = folder.In("vi.bin");
    ASSERT_EQ(RunCli(folder, {"--encode", text, "-o", game, "--encoding", table}).ExitCode, 0);
    EXPECT_NE(Bytes(game).find("\r\n"), std::string::npos);
    const std::string back = folder.In("back.txt");
    ASSERT_EQ(RunCli(folder, {"--decode", game, "-o", back, "--encoding", table}).ExitCode, 0);
    EXPECT_EQ(Bytes(back), Vietnamese);
}

// Romanian ș ț on cp1250 by a table of four lines; Esperanto on cp1252 (Ĉ ĝ ĥ ĵ ŝ ŭ).
TEST_F(CliCodeTable, GivesALanguageTheLettersItsCodePageLacks) {
    const std::string romanian = Text("ro.tbl", "@cp1250\nAA=Ș\nBA=ș\nDE=Ț\nFE=ț\n");
    const std::string text = Text("ro.txt", "Știință și țară\n");
    CliRun run = RunCli(folder, {"--fill-from", DejaVuSans, "--encoding", romanian, sample, folder.In("ro.aaf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("code 186 (0xBA) U+0219 ș  7 wide, s + U+0326"), std::string::npos) << run.Out;
    run = RunCli(folder, {"--coverage", "--encoding", romanian, folder.In("ro.aaf"), text});
    EXPECT_EQ(run.ExitCode, 0) << run.Out;

    const std::string esperanto = Text("eo.txt", "Ĉiuĵaŭde ŝi ĝuas ĥoron.\n");
    run = RunCli(folder, {"--make-table", "cp1252", esperanto, "-o", folder.In("eo.tbl")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out.rfind("Took 6 codes of cp1252", 0), 0u) << run.Out;
    run = RunCli(folder, {"--encode", esperanto, "-o", folder.In("eo.bin"), "--encoding", folder.In("eo.tbl")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
}

// A character the table cannot write is named by line and column, and nothing is written; a
// malformed table by its line.
TEST_F(CliCodeTable, RefusesWhatItCannotWrite) {
    const std::string text = Text("t.txt", "ok\nże\n");
    const std::string out = folder.In("t.bin");
    CliRun run = RunCli(folder, {"--encode", text, "-o", out, "--encoding", "cp1252"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + text +
                           ": Character not in the code page!\nLine 2, column 1: U+017C ż is not in cp1252; nothing "
                           "was written.\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    // -n leaves an existing output alone, --backup keeps it as NAME~.
    const std::string old = Text("old.bin", "old");
    run = RunCli(folder, {"-n", "--encode", Text("ok.txt", "ok\n"), "-o", old, "--encoding", "cp1252"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(Bytes(old), "old");
    run = RunCli(folder, {"--backup", "--encode", folder.In("ok.txt"), "-o", old, "--encoding", "cp1252"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Bytes(old), "ok\n");
    EXPECT_EQ(Bytes(old + "~"), "old");

    // An output that cannot be written is named once, with the system's reason.
    const std::string nowhere = folder.In("missing") + "/t.bin";
    run = RunCli(folder, {"--encode", folder.In("ok.txt"), "-o", nowhere, "--encoding", "cp1252"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + nowhere + ": Cannot write the output file!\n" + nowhere +
                           ": No such file or directory\n");

    const std::string bad = Text("bad.tbl", "41=A\n41=B\n");
    run = RunCli(folder, {"--coverage", "--encoding", bad, sample, text});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + bad +
                           ": Not a code table!\nLine 2: code 41 is given twice, on lines 1 "
                           "and 2.\n");
}

// A Hebrew line, written for the game with --visual, holds its letters in the order seen.
TEST_F(CliCodeTable, WritesHebrewInTheOrderItIsSeen) {
    const std::string text = Text("he.txt", "abc שלום\n");
    const std::string out = folder.In("he.bin");
    const CliRun run = RunCli(folder, {"--encode", text, "-o", out, "--encoding", "cp1255", "--visual"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Bytes(out), "abc \xED\xE5\xEC\xF9\n") << "ם ו ל ש in cp1255";
}

}  // namespace
}  // namespace vorlith

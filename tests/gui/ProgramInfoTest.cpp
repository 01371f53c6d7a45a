/*
 * Checks how the first command-line argument decides between an answer in text and a start of the
 * window. Ask turns a list of strings into an argv, hands it to AnswerInfoOption with a string
 * stream and gives back both the status and the text. A status of 0 means the program is done,
 * while no status and no text means the window is to start.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ui/qt/ProgramInfo.h"

namespace vorlith::test {
namespace {

struct Answer {
    std::optional<int> Status;
    std::string Out;
};

Answer Ask(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // The span below leaves this null out, so it has the same shape as argc and argv in main.
    argv.push_back(nullptr);
    std::ostringstream out;
    const std::optional<int> status = AnswerInfoOption(std::span<char* const>(argv.data(), args.size()), out);
    return {status, out.str()};
}

TEST(ProgramInfoTest, HelpIsPrintedAndEndsTheProgram) {
    const Answer help = Ask({"vorlith-fontconv-gui", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage: vorlith-fontconv-gui [FILE]\n", 0), 0U) << help.Out;
    EXPECT_NE(help.Out.find("  --version  show the version\n"), std::string::npos) << help.Out;
}

TEST(ProgramInfoTest, VersionIsTheProjectsOwn) {
    const Answer version = Ask({"vorlith-fontconv-gui", "--version", "ignored.aaf"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, std::string("vorlith-fontconv-gui ") + VORLITH_VERSION + "\n");
}

TEST(ProgramInfoTest, AFileOrNothingStartsTheWindow) {
    // In the last row --help comes after a file name and is not answered: the option counts in
    // first place only.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"vorlith-fontconv-gui"},
                                               {"vorlith-fontconv-gui", "title.aaf"},
                                               {"vorlith-fontconv-gui", "-platform", "xcb"},
                                               {"vorlith-fontconv-gui", "title.aaf", "--help"}}) {
        const Answer answer = Ask(args);
        EXPECT_FALSE(answer.Status.has_value()) << args.back();
        EXPECT_EQ(answer.Out, "") << args.back();
    }
}

}  // namespace
}  // namespace vorlith::test

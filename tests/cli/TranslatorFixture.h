#pragma once

// What the tests of the translators' tools share: the sample font and texts in a fresh
// folder, and a look into the fonts and pictures the program writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/CliHarness.h"

namespace vorlith::test {

inline const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A Thai font (Debian's fonts-tlwg-loma-ttf).
inline const std::string LomaThai = "/usr/share/fonts/truetype/tlwg/Loma.ttf";
inline const std::string PolishText = "Zażółć gęślą jaźń. Źdźbło!\nPchnąć w tę łódź jeża lub ośm skrzyń fig.\n";

class TranslatorTest : public ::testing::Test {
protected:
    TranslatorTest();

    // Work()/name holding `text`; the path.
    std::string Text(const std::string& name, const std::string& text) const;
    // The font that `path` holds, AAF or sheet by its name.
    FontModel FontAt(const std::string& path) const;

    TempFolder folder;
    std::string sample;  // a copy of samples/vorlith-sample.aaf
};

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;

    TColor At(int x, int y) const;
};

// The PNG at `path` as another program's reader sees it; 0 x 0 when it does not read it.
Picture ReadPng(const std::string& path);

// Short names that a table of cases uses for paths made in the test: "S" for the sample...
using StandIns = std::map<std::string, std::string>;
std::string Expand(const std::string& arg, const StandIns& standIns);
std::vector<std::string> Expand(const std::vector<std::string>& args, const StandIns& standIns);

}  // namespace vorlith::test

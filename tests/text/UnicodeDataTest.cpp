/*
 * Checks the look-ups of Unicode data with characters picked by hand: decomposition into base and
 * marks, the place and name of a mark, the names of controls, and scripts. Characters without an
 * answer are tried too, giving an empty result, NotAMark or Unknown.
 */
#include <gtest/gtest.h>

#include "text/UnicodeData.h"

namespace vorlith {
namespace {

TEST(UnicodeData, DecomposesIntoBaseAndMarksInOrder) {
    const struct {
        char32_t Char;
        std::u32string Parts;
    } cases[] = {
        {U'Ő', U"O\u030B"}, {U'Ž', U"Z\u030C"},       {U'Ё', U"\u0415\u0308"},       {U'ą', U"a\u0328"},
        {U'İ', U"I\u0307"}, {U'ế', U"e\u0302\u0301"}, {U'ΐ', U"\u03B9\u0308\u0301"}, {U'Ł', U"Ł"},
        {U'A', U"A"},       {U'\u2126', U"\u03A9"},  // the ohm sign is omega
    };
    for (const auto& c : cases) {
        // Printed as a number, since C++20 does not stream char32_t to a narrow stream.
        EXPECT_EQ(Decompose(c.Char), c.Parts) << static_cast<unsigned>(c.Char);
        // The base is the first part, which for a letter without a decomposition, such as Ł, is
        // the letter itself.
        EXPECT_EQ(BaseOf(c.Char), c.Parts.front());
    }
    // One step at a time: ế is ê and the acute, not e and two marks.
    const std::optional<DecompositionStep> step = DecomposeOnce(U'ế');
    ASSERT_TRUE(step);
    EXPECT_EQ(step->First, U'ê');
    EXPECT_EQ(step->Second, U'\u0301');
    EXPECT_FALSE(DecomposeOnce(U'Ł'));
}

TEST(UnicodeData, PlacesAndNamesMarks) {
    EXPECT_EQ(PlaceOf(U'\u0301'), MarkPlace::Above);
    EXPECT_EQ(PlaceOf(U'\u0323'), MarkPlace::Below);
    EXPECT_EQ(PlaceOf(U'\u0327'), MarkPlace::AttachedBelow);
    EXPECT_EQ(PlaceOf(U'\u0328'), MarkPlace::AttachedBelow);
    EXPECT_EQ(PlaceOf(U'\u031B'), MarkPlace::AttachedAbove);
    EXPECT_EQ(PlaceOf(U'a'), MarkPlace::NotAMark);
    EXPECT_TRUE(IsCombiningMark(U'\u0E31'));  // Thai MAI HAN-AKAT
    // Also a Thai vowel sign, but one that takes a place of its own in the line.
    EXPECT_FALSE(IsCombiningMark(U'\u0E32'));
    EXPECT_EQ(MarkName(U'\u030B'), "COMBINING DOUBLE ACUTE ACCENT");
    EXPECT_FALSE(MarkName(U'x'));
}

TEST(UnicodeData, NamesControls) {
    EXPECT_EQ(ControlName(U'\t'), "TAB");
    EXPECT_EQ(ControlName(U'\n'), "LF");
    EXPECT_EQ(ControlName(U'\r'), "CR");
    EXPECT_EQ(ControlName(U'\0'), "NUL");
    EXPECT_EQ(ControlName(U'\u007F'), "DEL");
    EXPECT_EQ(ControlName(U'\u0085'), "NEL");
    EXPECT_FALSE(ControlName(U'a'));
}

TEST(UnicodeData, KnowsScripts) {
    EXPECT_EQ(ScriptOf(U'ก'), "Thai");
    EXPECT_EQ(ScriptOf(U'Ж'), "Cyrillic");
    EXPECT_EQ(ScriptOf(U'ő'), "Latin");
    EXPECT_EQ(ScriptOf(U'1'), "Common");
    // A private-use character, which belongs to no script.
    EXPECT_EQ(ScriptOf(U'\U0010FFFD'), "Unknown");
}

}  // namespace
}  // namespace vorlith

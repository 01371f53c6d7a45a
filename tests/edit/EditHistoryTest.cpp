/*
 * Tests the undo history of font edits. Act runs an edit on a font and returns the difference as a
 * step, the history records it, and Undo and Redo then change the font in place. The checks
 * compare whole fonts with earlier copies, and also cover the memory bound and the mark that tells
 * whether the font is as saved. The history holds differences only, so the font passed to Undo or
 * Redo must be the one the steps were recorded from.
 */
#include "edit/EditHistory.h"

#include <gtest/gtest.h>

#include "edit/GlyphEdit.h"

namespace vorlith::test {
namespace {

FontModel SmallFont() {
    FontModel font;
    font.MaxHeight = 6;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 4;
    for (int code : {'A', 'B', 'C'}) {
        // The glyph needs its size before the outline is drawn, as drawing is cut at the glyph's
        // edges. The outlines get level 1 for 'A', 2 for 'B' and 3 for 'C', so the three glyphs
        // differ.
        font.Headers[code].Resize(5, 6);
        DrawRectangle(font.Headers[code].Glyph, {0, 0, 5, 6}, static_cast<Level>(code - 'A' + 1), RectStyle::Outline);
    }
    return font;
}

// One user action: the glyphs changed by `edit`, recorded as the flow records them.
template <typename Edit>
EditStep Act(FontModel& font, Edit edit) {
    // The edit works in place, so the state to compare with must be copied first.
    const FontModel before = font;
    edit(font);
    return DiffFonts(before, font);
}

TEST(EditHistory, UndoesAndRedoesEveryKindOfStepInOrder) {
    FontModel font = SmallFont();
    // Holds one state more than there are actions: states[0] is the untouched font and states[i]
    // the font after action i.
    std::vector<FontModel> states{font};
    EditHistory history;
    const std::vector<std::function<void(FontModel&)>> actions = {
        [](FontModel& f) { SetPixel(f.Headers['A'].Glyph, 2, 2, 9); },
        [](FontModel& f) { ResizeGlyph(f.Headers['B'], 7, 8, ColumnSide::Left); },
        [](FontModel& f) {
            // The pixel set by the first action sits in row 2 of 6 and moves to row 3. Without it
            // the outline would be the same upside down and the flip would change nothing.
            FlipTopBottom(f.Headers['A'].Glyph);
            Clear(f.Headers['C'].Glyph);
        },
        [](FontModel& f) {
            f.SpaceWidth = 9;
            f.HorzGap = 0;
        },
        [](FontModel& f) { PasteGlyphOver(f.Headers[0xC1], f.Headers['A']); },
    };
    for (const auto& action : actions) {
        EXPECT_TRUE(history.Record(Act(font, action)));
        states.push_back(font);
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_NE(history.Undo(font), nullptr);
        EXPECT_EQ(font, states[i - 1]) << "after undoing step " << i;
    }
    // One call beyond the first step: running out is reported by a null pointer, here and for Redo
    // below.
    EXPECT_EQ(history.Undo(font), nullptr);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_NE(history.Redo(font), nullptr);
        EXPECT_EQ(font, states[i]) << "after redoing step " << i;
    }
    EXPECT_EQ(history.Redo(font), nullptr);
}

TEST(EditHistory, AStepKeepsOnlyWhatChanged) {
    FontModel font = SmallFont();
    const EditStep pixel = Act(font, [](FontModel& f) { SetPixel(f.Headers['A'].Glyph, 1, 1, 9); });
    EXPECT_EQ(pixel.Codes(), std::vector<int>{'A'});
    const EditStep resize = Act(font, [](FontModel& f) { ResizeGlyph(f.Headers['A'], 30, 30, ColumnSide::Right); });
    EXPECT_LT(pixel.Bytes(), 200u);
    // The 30 x 30 glyph and the 5 x 6 one it replaces make at least 930 bytes, while the single
    // pixel above stays under 200.
    EXPECT_GE(resize.Bytes(), 30u * 30u + 5u * 6u) << "a new frame keeps both glyphs";
    EXPECT_TRUE(Act(font, [](FontModel&) {}).Empty());
    EditHistory history;
    EXPECT_FALSE(history.Record(EditStep{})) << "nothing done, nothing to undo";
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, ANewStepDropsWhatWasUndone) {
    FontModel font = SmallFont();
    EditHistory history;
    history.Record(Act(font, [](FontModel& f) { SetPixel(f.Headers['A'].Glyph, 1, 1, 9); }));
    history.Record(Act(font, [](FontModel& f) { SetPixel(f.Headers['A'].Glyph, 2, 2, 9); }));
    history.Undo(font);
    history.Record(Act(font, [](FontModel& f) { SetPixel(f.Headers['B'].Glyph, 3, 3, 9); }));
    EXPECT_FALSE(history.CanRedo());
    // The second pixel was undone before the third was recorded, so the history holds the first
    // and the third. Two undos must therefore lead back to the start.
    EXPECT_EQ(history.Steps(), 2u);
    history.Undo(font);
    history.Undo(font);
    EXPECT_EQ(font, SmallFont());
}

TEST(EditHistory, KnowsWhetherTheFontIsAsSaved) {
    FontModel font = SmallFont();
    EditHistory history;
    EXPECT_TRUE(history.AtSaved());
    history.Record(Act(font, [](FontModel& f) { SetPixel(f.Headers['A'].Glyph, 1, 1, 9); }));
    EXPECT_FALSE(history.AtSaved());
    history.Undo(font);
    EXPECT_TRUE(history.AtSaved()) << "undone back to the font as read";
    history.Redo(font);
    // The mark is set with one step done, so the state to come back to is now the font with the
    // pixel, no longer the font as read.
    history.MarkSaved();
    EXPECT_TRUE(history.AtSaved());
    history.Undo(font);
    EXPECT_FALSE(history.AtSaved()) << "the written font had the pixel";
    history.Record(Act(font, [](FontModel& f) { SetPixel(f.Headers['B'].Glyph, 1, 1, 9); }));
    history.Undo(font);
    history.Redo(font);
    // One step is done again, just as when the font was saved, but it is a different step. A mark
    // kept as a bare count of steps would wrongly match here.
    EXPECT_FALSE(history.AtSaved()) << "the written state was dropped with the redo steps";
    history.Clear();
    // Clear forgets the steps and takes the font as it now stands for the saved one.
    EXPECT_TRUE(history.AtSaved());
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, LetsTheOldestStepsGoPastItsBound) {
    FontModel font = SmallFont();
    EditHistory history(4096);
    for (int i = 0; i < 200; ++i) {
        history.Record(Act(font, [i](FontModel& f) {
            // Walks the 5 x 6 pixels again and again: i = 37 gives column 2, row 1, level 2. The
            // same pixel had level 8 at i = 7; 30 steps move the level on by 3 modulo 9, so a
            // return visit always changes it.
            SetPixel(f.Headers['A'].Glyph, i % 5, i / 5 % 6, static_cast<Level>(i % 9 + 1));
        }));
        // Checked after each step, so the bound may not be passed even for a while.
        ASSERT_LE(history.Bytes(), 4096u);
    }
    EXPECT_GT(history.Steps(), 10u);
    EXPECT_LT(history.Steps(), 200u);
    while (history.Undo(font) != nullptr) {
    }
    EXPECT_NE(font, SmallFont()) << "the steps let go are not undone";
    // Nothing is left to undo, yet this is not the saved state: that one lay before the steps that
    // were let go and can no longer be reached.
    EXPECT_FALSE(history.AtSaved());

    // One step larger than the bound is kept, as the only one.
    EditHistory tiny(16);
    // The step keeps both the 30 x 30 and the 5 x 6 glyph, far more than the 16 bytes allowed.
    tiny.Record(Act(font, [](FontModel& f) { ResizeGlyph(f.Headers['C'], 30, 30, ColumnSide::Right); }));
    EXPECT_EQ(tiny.Steps(), 1u);
    tiny.Undo(font);
    EXPECT_EQ(font.Headers['C'].Width, 5);
}

}  // namespace
}  // namespace vorlith::test

/*
 * Keeps a font's undo history as steps that hold only what changed, and moves the font back and
 * forth along them. AddGlyph and SetMetrics fill a step, or DiffFonts does it from two whole
 * fonts; Record then takes it, after the change has been applied. Undo and Redo write the kept
 * values into the font without checking it, so the font has to be in the very state the history
 * expects. Positions are counted as dropped_ + next_, which stays the same when old steps are let
 * go to keep within the budget.
 */
#include "edit/EditHistory.h"

#include <limits>
#include <utility>

namespace vorlith {

FontMetrics MetricsOf(const FontModel& font) { return {font.MaxHeight, font.HorzGap, font.VertGap, font.SpaceWidth}; }

void SetMetrics(FontModel& font, const FontMetrics& metrics) {
    font.MaxHeight = metrics.MaxHeight;
    font.HorzGap = metrics.HorzGap;
    font.VertGap = metrics.VertGap;
    font.SpaceWidth = metrics.SpaceWidth;
}

// Add a code at most once to a step: Undo goes through the changes in the order they were added,
// so a second change of the same code would bring back the state between the two.
void EditStep::AddGlyph(int code, const TSHeader& before, const TSHeader& after) {
    if (before == after || code < 0 || code >= CharCount) {
        return;
    }
    GlyphChange change;
    change.Code = static_cast<std::uint8_t>(code);
    const std::span<const Level> from = before.Glyph.Levels();
    const std::span<const Level> to = after.Glyph.Levels();
    // Pixels alone can be kept only if nothing else about the frame differs, and if each index
    // fits the 16 bits of PixelChange.
    const bool sameFrame = before.Width == after.Width && before.Height == after.Height &&
                           before.Offset == after.Offset && before.Glyph.Width() == after.Glyph.Width() &&
                           before.Glyph.Height() == after.Glyph.Height() &&
                           from.size() <= std::numeric_limits<std::uint16_t>::max();
    // A changed pixel costs four bytes; where that comes to more than both glyphs, they are kept.
    std::size_t changed = 0;
    if (sameFrame) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            changed += from[i] != to[i] ? 1 : 0;
        }
    }
    // For a 10 x 10 glyph both copies take 200 bytes, so up to 50 changed pixels (50 * 4 = 200)
    // are kept singly, and from 51 on (204) both glyphs are.
    if (sameFrame && changed * sizeof(PixelChange) <= from.size() + to.size()) {
        change.Pixels.reserve(changed);
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i] != to[i]) {
                change.Pixels.push_back({static_cast<std::uint16_t>(i), from[i], to[i]});
            }
        }
    } else {
        change.Before = before;
        change.After = after;
    }
    glyphs_.push_back(std::move(change));
}

void EditStep::SetMetrics(const FontMetrics& before, const FontMetrics& after) {
    if (before == after) {
        metrics_.reset();
    } else {
        metrics_ = MetricsChange{before, after};
    }
}

std::vector<int> EditStep::Codes() const {
    std::vector<int> codes;
    codes.reserve(glyphs_.size());
    for (const GlyphChange& change : glyphs_) {
        codes.push_back(change.Code);
    }
    return codes;
}

// Record adds this figure and later subtracts it again, so it must not change while the step is in
// the history. Capacities are counted, not sizes, as they are what is allocated.
std::size_t EditStep::Bytes() const {
    std::size_t bytes = sizeof(EditStep) + glyphs_.capacity() * sizeof(GlyphChange);
    for (const GlyphChange& change : glyphs_) {
        bytes += change.Pixels.capacity() * sizeof(PixelChange);
        if (change.Before) {
            // After needs no test of its own, since AddGlyph sets it together with Before.
            bytes += change.Before->Glyph.Levels().size() + change.After->Glyph.Levels().size();
        }
    }
    return bytes;
}

void EditStep::Undo(FontModel& font) const {
    for (const GlyphChange& change : glyphs_) {
        TSHeader& header = font.Headers[change.Code];
        if (change.Before) {
            header = *change.Before;
            continue;
        }
        // The indexes are valid only while the glyph has the frame it had when the step was made.
        std::span<Level> levels = header.Glyph.Levels();
        for (const PixelChange& pixel : change.Pixels) {
            levels[pixel.Index] = pixel.Before;
        }
    }
    if (metrics_) {
        // Qualified because the member SetMetrics hides the free function here.
        vorlith::SetMetrics(font, metrics_->Before);
    }
}

void EditStep::Redo(FontModel& font) const {
    for (const GlyphChange& change : glyphs_) {
        TSHeader& header = font.Headers[change.Code];
        if (change.After) {
            header = *change.After;
            continue;
        }
        std::span<Level> levels = header.Glyph.Levels();
        for (const PixelChange& pixel : change.Pixels) {
            levels[pixel.Index] = pixel.After;
        }
    }
    if (metrics_) {
        vorlith::SetMetrics(font, metrics_->After);
    }
}

EditStep DiffFonts(const FontModel& before, const FontModel& after) {
    EditStep step;
    for (int code = 0; code < CharCount; ++code) {
        step.AddGlyph(code, before.Headers[static_cast<std::size_t>(code)],
                      after.Headers[static_cast<std::size_t>(code)]);
    }
    step.SetMetrics(MetricsOf(before), MetricsOf(after));
    return step;
}

bool EditHistory::Record(EditStep step) {
    // Leaves the history untouched, so steps that were undone can still be redone.
    if (step.Empty()) {
        return false;
    }
    // Undone steps lead on from a state that the new step replaces.
    while (steps_.size() > next_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    // A saved font that was undone past can no longer be reached.
    if (saved_ && *saved_ > dropped_ + next_) {
        // Saved at position 5, undone to 3 and then changed: position 5 would come to mean another
        // font.
        saved_.reset();
    }
    bytes_ += step.Bytes();
    steps_.push_back(std::move(step));
    ++next_;
    // The newest step stays, whatever it costs.
    while (bytes_ > budget_ && steps_.size() > 1) {
        bytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        // All steps are applied here, so the front one counts in next_. With dropped_ 0 and next_
        // 4 this gives 1 and 3: still position 4. A saved position 0 is then out of reach, as the
        // lowest is now 1.
        --next_;
        ++dropped_;
    }
    return true;
}

const EditStep* EditHistory::Undo(FontModel& font) {
    if (!CanUndo()) {
        return nullptr;
    }
    --next_;
    steps_[next_].Undo(font);
    // Points into steps_; the next step recorded drops this one, so use it before that.
    return &steps_[next_];
}

const EditStep* EditHistory::Redo(FontModel& font) {
    if (!CanRedo()) {
        return nullptr;
    }
    steps_[next_].Redo(font);
    // Gives the step just applied, and only then moves next_ past it.
    return &steps_[next_++];
}

void EditHistory::Clear() {
    steps_.clear();
    next_ = 0;
    dropped_ = 0;
    bytes_ = 0;
    // Equals dropped_ + next_, so AtSaved() holds at once.
    saved_ = 0;
}

void EditHistory::MarkSaved() { saved_ = dropped_ + next_; }

}  // namespace vorlith

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "font/FontModel.h"

namespace vorlith {

// The four metrics of a font, as one step of the history changes them.
struct FontMetrics {
    std::uint16_t MaxHeight = 0;
    std::uint16_t HorzGap = 0;
    std::uint16_t VertGap = 0;
    std::uint16_t SpaceWidth = 0;

    bool operator==(const FontMetrics&) const = default;
};

FontMetrics MetricsOf(const FontModel& font);
void SetMetrics(FontModel& font, const FontMetrics& metrics);

// One user action on a font: the glyphs it changed, before and after, and the metrics. A glyph
// whose frame stayed is kept as the pixels that changed; only a new frame keeps both glyphs.
class EditStep {
public:
    // Nothing is kept when `before` and `after` are the same.
    void AddGlyph(int code, const TSHeader& before, const TSHeader& after);
    void SetMetrics(const FontMetrics& before, const FontMetrics& after);

    bool Empty() const { return glyphs_.empty() && !metrics_; }
    // The codes whose glyph this step changes, in order.
    std::vector<int> Codes() const;
    // What the step holds in memory, for the history's bound.
    std::size_t Bytes() const;

    void Undo(FontModel& font) const;
    void Redo(FontModel& font) const;

private:
    struct PixelChange {
        std::uint16_t Index;
        Level Before;
        Level After;
    };
    struct GlyphChange {
        std::uint8_t Code = 0;
        std::vector<PixelChange> Pixels;
        // Both frames, when the frame changed or most pixels did.
        std::optional<TSHeader> Before;
        std::optional<TSHeader> After;
    };
    struct MetricsChange {
        FontMetrics Before;
        FontMetrics After;
    };

    std::vector<GlyphChange> glyphs_;
    std::optional<MetricsChange> metrics_;
};

// The step that turns `before` into `after`: every glyph that differs, and the metrics.
EditStep DiffFonts(const FontModel& before, const FontModel& after);

// The undo history of a font: any number of steps, within a bound in bytes; past it the oldest
// steps are let go. It knows which step the font was last read or written at.
class EditHistory {
public:
    static constexpr std::size_t DefaultBudget = std::size_t{64} * 1024 * 1024;

    explicit EditHistory(std::size_t budgetBytes = DefaultBudget) : budget_(budgetBytes) {}

    // Records a step that is already applied to the font; the steps undone before it are
    // dropped. An empty step records nothing and returns false.
    bool Record(EditStep step);
    bool CanUndo() const { return next_ > 0; }
    bool CanRedo() const { return next_ < steps_.size(); }
    // The step undone or redone, applied to `font`; null when there is none.
    const EditStep* Undo(FontModel& font);
    const EditStep* Redo(FontModel& font);

    // A font read anew: no steps, and the font as read is the saved one.
    void Clear();
    // The font as it is now was written.
    void MarkSaved();
    // Whether the font is as it was last read or written.
    bool AtSaved() const { return saved_ && *saved_ == dropped_ + next_; }

    std::size_t Steps() const { return steps_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    std::size_t budget_;
    std::deque<EditStep> steps_;
    // Steps [0, next_) are applied, [next_, size) undone.
    std::size_t next_ = 0;
    // How many steps were let go at the front, so that positions stay comparable.
    std::size_t dropped_ = 0;
    std::size_t bytes_ = 0;
    // The position (dropped_ + next_) of the saved font; none when no undo can reach it.
    std::optional<std::size_t> saved_ = 0;
};

}  // namespace vorlith

#include "text/GlyphCompose.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "sheet/SheetFormat.h"
#include "text/Coverage.h"
#include "text/InkLevels.h"

namespace vorlith {

namespace {

bool RowIsBlank(const TGlyph& glyph, int row) {
    const auto levels = glyph[static_cast<std::size_t>(row)];
    return std::all_of(levels.begin(), levels.end(), [](Level level) { return level == 0; });
}

// Rows first to last (inclusive) of `glyph`, cropped to their ink's columns.
struct Cropped {
    TGlyph Ink;
    int Left = 0;
};
std::optional<Cropped> CropRows(const TGlyph& glyph, int first, int last) {
    int left = std::numeric_limits<int>::max();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int r = first; r <= last; ++r) {
        for (int k = 0; k < glyph.Width(); ++k) {
            if (glyph[r][k] > 0) {
                left = std::min(left, k);
                right = std::max(right, k);
                top = top < 0 ? r : top;
                bottom = r;
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    Cropped out{TGlyph(static_cast<std::uint16_t>(right - left + 1), static_cast<std::uint16_t>(bottom - top + 1)),
                left};
    for (int r = top; r <= bottom; ++r) {
        for (int k = left; k <= right; ++k) {
            out.Ink[r - top][k - left] = glyph[r][k];
        }
    }
    return out;
}

int Centre2(const InkBox& box) { return box.Left + box.Right; }

// The mark of `carrier` (a glyph in line rows) whose base letter is `base`: above or below the
// letter, parted from it by blank rows, or else the rows beyond the base letter's ink.
std::optional<MarkInk> MarkOf(const TGlyph& carrier, const TGlyph& base, MarkPlace place) {
    const std::optional<InkBox> whole = InkBoxOf(carrier);
    const std::optional<InkBox> letter = InkBoxOf(base);
    if (!whole || !letter) {
        return std::nullopt;
    }
    const bool above = place == MarkPlace::Above;
    const int step = above ? 1 : -1;
    const int outer = above ? whole->Top : whole->Bottom;
    // From the outer edge inwards to the first blank row, then the blank rows to the letter.
    int r = outer;
    while (r >= whole->Top && r <= whole->Bottom && !RowIsBlank(carrier, r)) {
        r += step;
    }
    int markEnd = r - step;
    int gap = 0;
    while (r >= whole->Top && r <= whole->Bottom && RowIsBlank(carrier, r)) {
        r += step;
        ++gap;
    }
    const bool parted = gap > 0 && r >= whole->Top && r <= whole->Bottom;
    if (!parted) {
        // Joined to the letter: what lies beyond the base letter's ink.
        markEnd = above ? letter->Top - 1 : letter->Bottom + 1;
        gap = 0;
        if (above ? markEnd < outer : markEnd > outer) {
            return std::nullopt;
        }
    }
    const int first = std::min(outer, markEnd);
    const int last = std::max(outer, markEnd);
    std::optional<Cropped> cropped = CropRows(carrier, first, last);
    if (!cropped) {
        return std::nullopt;
    }
    MarkInk mark;
    mark.Place = place;
    mark.Gap = gap;
    mark.Offset2 = 2 * cropped->Left + (cropped->Ink.Width() - 1) - Centre2(*letter);
    mark.Ink = std::move(cropped->Ink);
    return mark;
}

int RowDifference(const std::vector<std::vector<Level>>& rows, int a, int b) {
    int sum = 0;
    for (std::size_t k = 0; k < rows[a].size(); ++k) {
        sum += std::abs(int(rows[a][k]) - int(rows[b][k]));
    }
    return sum;
}

// Drops `count` rows between `top` and `last` (exclusive of the letter's top and bottom rows),
// each time the one most like its neighbours, nearest the middle among equals; the rows above
// move down, so the letter keeps its baseline and gets shorter from the top.
bool DropRows(std::vector<std::vector<Level>>& rows, int top, int last, int count) {
    for (int n = 0; n < count; ++n) {
        const int from = top + 1;
        const int to = last - 1;
        if (from > to) {
            return false;
        }
        const int middle2 = from + to;
        int best = -1;
        int bestCost = 0;
        for (int r = from; r <= to; ++r) {
            const int cost = std::min(RowDifference(rows, r, r - 1), RowDifference(rows, r, r + 1));
            if (best < 0 || cost < bestCost ||
                (cost == bestCost && std::abs(2 * r - middle2) < std::abs(2 * best - middle2))) {
                best = r;
                bestCost = cost;
            }
        }
        rows.erase(rows.begin() + best);
        rows.insert(rows.begin(), std::vector<Level>(rows.front().size(), 0));
        ++top;
    }
    return true;
}

// The mark beside the letter's top left, a blank column between them: the glyph grows to the left.
std::optional<Composed> PutBefore(const TGlyph& base, const InkBox& box, const MarkInk& mark) {
    const int markWidth = mark.Ink.Width();
    const int shift = std::max(0, markWidth + 1 - box.Left);
    if (base.Width() + shift > MaxGlyphSide) {
        return std::nullopt;
    }
    Composed out;
    out.Glyph = TGlyph(static_cast<std::uint16_t>(base.Width() + shift), base.Height());
    for (int r = 0; r < base.Height(); ++r) {
        std::copy(base[r].begin(), base[r].end(), out.Glyph[r].begin() + shift);
    }
    const int left = box.Left + shift - 1 - markWidth;
    for (int r = 0; r < mark.Ink.Height() && box.Top + r < base.Height(); ++r) {
        for (int k = 0; k < markWidth; ++k) {
            Level& level = out.Glyph[box.Top + r][left + k];
            level = std::max(level, mark.Ink[r][k]);
        }
    }
    return out;
}

}  // namespace

TGlyph InLine(const TGlyph& own, int lineHeight) {
    TGlyph glyph(own.Width(), static_cast<std::uint16_t>(lineHeight));
    const int rows = own.Height();
    for (int r = 0; r < rows; ++r) {
        const int row = lineHeight - rows + r;
        if (row >= 0) {
            std::copy(own[r].begin(), own[r].end(), glyph[row].begin());
        }
    }
    return glyph;
}

TGlyph InLine(const TSHeader& header, int lineHeight) { return InLine(header.Glyph, lineHeight); }

std::optional<InkBox> InkBoxOf(const TGlyph& glyph) {
    std::optional<InkBox> box;
    for (int r = 0; r < glyph.Height(); ++r) {
        for (int k = 0; k < glyph.Width(); ++k) {
            if (glyph[r][k] == 0) {
                continue;
            }
            if (!box) {
                box = InkBox{r, r, k, k};
            }
            box->Bottom = r;
            box->Left = std::min(box->Left, k);
            box->Right = std::max(box->Right, k);
        }
    }
    return box;
}

bool IsSoftDotted(char32_t c) { return c == U'i' || c == U'j' || c == U'\u0456' || c == U'\u0458'; }

TGlyph WithoutDot(const TGlyph& glyph, std::optional<int> smallTop) {
    TGlyph out = glyph;
    const std::optional<InkBox> box = InkBoxOf(glyph);
    if (!box) {
        return out;
    }
    int r = box->Top;
    if (smallTop && *smallTop > box->Top && *smallTop <= box->Bottom) {
        r = *smallTop;
    } else {
        while (r <= box->Bottom && !RowIsBlank(glyph, r)) {
            ++r;
        }
        if (r > box->Bottom) {
            return out;  // no dot parted from the stem
        }
    }
    for (int k = box->Top; k < r; ++k) {
        std::fill(out[k].begin(), out[k].end(), Level{0});
    }
    return out;
}

bool CanCompose(char32_t base, char32_t mark) {
    const MarkPlace place = PlaceOf(mark);
    if (place != MarkPlace::Above && place != MarkPlace::Below && place != MarkPlace::AttachedBelow) {
        return false;
    }
    // The caron of ď ť ľ Ľ is an apostrophe beside the letter; ģ's cedilla is a comma above it.
    if (mark == U'\u030C' && (base == U'd' || base == U't' || base == U'l' || base == U'L')) {
        return false;
    }
    return !(mark == U'\u0327' && base == U'g');
}

std::optional<MarkInk> MarkFromFont(const FontModel& font, const CodePage& page, char32_t mark, const TGlyph& base,
                                    const std::array<bool, CharCount>& skip) {
    const std::optional<InkBox> target = InkBoxOf(base);
    if (!target) {
        return std::nullopt;
    }
    std::optional<MarkInk> best;
    int bestDistance = 0;
    for (int code = 0; code < CharCount; ++code) {
        const std::optional<char32_t> c = page.CharOf(code);
        const std::optional<DecompositionStep> step = c ? DecomposeOnce(*c) : std::nullopt;
        if (skip[code] || !step || step->Second != mark || !CanCompose(step->First, mark) ||
            !HasGlyph(font, static_cast<std::uint8_t>(code))) {
            continue;
        }
        const std::optional<std::uint8_t> baseCode = page.CodeOf(step->First);
        if (!baseCode || skip[*baseCode] || !HasGlyph(font, *baseCode)) {
            continue;
        }
        TGlyph carrierBase = InLine(font.Headers[*baseCode], font.MaxHeight);
        if (IsSoftDotted(step->First) && PlaceOf(mark) == MarkPlace::Above) {
            carrierBase = WithoutDot(carrierBase);
        }
        const TGlyph carrier = InLine(font.Headers[code], font.MaxHeight);
        if (carrier == carrierBase) {
            continue;  // a placeholder: the letter without its mark
        }
        const std::optional<InkBox> letter = InkBoxOf(carrierBase);
        std::optional<MarkInk> found = letter ? MarkOf(carrier, carrierBase, PlaceOf(mark)) : std::nullopt;
        if (!found) {
            continue;
        }
        const int distance = std::abs(letter->Top - target->Top);
        if (!best || distance < bestDistance) {
            found->From = "from " + Utf8Of(*c);
            best = std::move(found);
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

// Rows first to last of a rendered mark, as levels cropped to their ink; edge rows of faint
// ink only are the rasteriser's smoothing, not the mark: a small line has no row to spare.
std::optional<MarkInk> MarkFromInk(const InkBitmap& ink, int first, int last, char32_t mark) {
    TGlyph levels(static_cast<std::uint16_t>(ink.Width), static_cast<std::uint16_t>(ink.Height));
    for (int r = 0; r < ink.Height; ++r) {
        for (int k = 0; k < ink.Width; ++k) {
            levels[r][k] = LevelOfCoverage(ink.At(k, r));
        }
    }
    const auto faint = [&](int r) {
        return std::all_of(levels[r].begin(), levels[r].end(), [](Level level) { return level <= FaintLevel; });
    };
    while (first < last && faint(first)) {
        ++first;
    }
    while (last > first && faint(last)) {
        --last;
    }
    std::optional<Cropped> cropped = CropRows(levels, first, last);
    if (!cropped) {
        return std::nullopt;
    }
    MarkInk out;
    out.Place = PlaceOf(mark);
    out.Gap = out.Place == MarkPlace::AttachedBelow ? 0 : 1;
    out.Right = mark == U'\u0328';
    out.Ink = std::move(cropped->Ink);
    return out;
}

}  // namespace

std::optional<MarkInk> MarkFromSource(GlyphSource& source, char32_t mark, int pixelSize) {
    if (!source.HasChar(mark)) {
        return std::nullopt;
    }
    const std::optional<InkBitmap> ink = source.Render(mark, pixelSize);
    if (!ink || ink->Width == 0 || ink->Height == 0) {
        return std::nullopt;
    }
    return MarkFromInk(*ink, 0, ink->Height - 1, mark);
}

std::optional<MarkInk> MarkFromPrecomposed(GlyphSource& source, char32_t letter, char32_t base, char32_t mark,
                                           int pixelSize) {
    const MarkPlace place = PlaceOf(mark);
    if (!source.HasChar(letter) || !source.HasChar(base) ||
        (place != MarkPlace::Above && place != MarkPlace::Below && place != MarkPlace::AttachedBelow)) {
        return std::nullopt;
    }
    const std::optional<InkBitmap> whole = source.Render(letter, pixelSize);
    const std::optional<InkBitmap> plain = source.Render(base, pixelSize);
    if (!whole || !plain || whole->Height == 0 || plain->Height == 0) {
        return std::nullopt;
    }
    // Rows counted from the whole letter's top; the base letter's rows are left out.
    const int plainTop = whole->Top - plain->Top;
    const int plainBottom = plainTop + plain->Height - 1;
    if (place == MarkPlace::Above) {
        return plainTop > 0 ? MarkFromInk(*whole, 0, std::min(plainTop, whole->Height) - 1, mark) : std::nullopt;
    }
    return plainBottom + 1 < whole->Height ? MarkFromInk(*whole, std::max(plainBottom + 1, 0), whole->Height - 1, mark)
                                           : std::nullopt;
}

std::optional<Composed> PutMark(const TGlyph& base, const MarkInk& mark, int baseline, AccentRoom room, int maxDrop) {
    const std::optional<InkBox> box = InkBoxOf(base);
    if (!box || mark.Ink.empty()) {
        return std::nullopt;
    }
    if (mark.Before) {
        return PutBefore(base, *box, mark);
    }
    const int lineHeight = base.Height();
    const int markWidth = mark.Ink.Width();
    const int markHeight = mark.Ink.Height();
    std::vector<std::vector<Level>> rows;
    rows.reserve(static_cast<std::size_t>(lineHeight));
    for (int r = 0; r < lineHeight; ++r) {
        rows.emplace_back(base[r].begin(), base[r].end());
    }

    Composed out;
    int markTop = 0;
    int letterTop = box->Top;
    if (mark.Place == MarkPlace::Above) {
        int gap = mark.Gap;
        // A top row of faint smoothing only parts the mark from the letter as a blank one does;
        // a mark that stands on its letter (a ring) stands on that row.
        const auto row = base[static_cast<std::size_t>(box->Top)];
        if (std::all_of(row.begin(), row.end(), [](Level level) { return level <= FaintLevel; })) {
            --gap;
        }
        int needed = markHeight + gap - letterTop;  // rows the line lacks above the letter
        if (needed > 0 && room == AccentRoom::Fit) {
            const int body = std::min(box->Bottom, baseline) - box->Top + 1;
            // Rather a mark that touches the letter than a letter that loses a quarter of its body.
            if (gap > 0 && 4 * needed > body) {
                needed -= gap;
                gap = 0;
            }
            if (needed > 0 &&
                (2 * needed > body || !DropRows(rows, letterTop, std::min(box->Bottom, baseline), needed))) {
                return std::nullopt;
            }
            out.DroppedRows = std::max(needed, 0);
            letterTop += out.DroppedRows;
        } else if (needed > 0 && room == AccentRoom::Rise) {
            const int body = std::min(box->Bottom, baseline) - box->Top + 1;
            const int drop = std::min(needed, maxDrop);
            if (drop > 0 && 2 * drop <= body && DropRows(rows, letterTop, std::min(box->Bottom, baseline), drop)) {
                out.DroppedRows = drop;
                letterTop += drop;
                needed -= drop;
            }
            rows.insert(rows.begin(), static_cast<std::size_t>(needed), std::vector<Level>(base.Width(), 0));
            out.RisenRows = needed;
            letterTop += needed;
        }
        markTop = letterTop - gap - markHeight;
    } else {
        markTop = box->Bottom + 1 + mark.Gap;
        if (markTop + markHeight > lineHeight && mark.Gap > 0) {
            markTop -= mark.Gap;  // touching the letter rather than cut
        }
    }

    int markLeft = mark.Right ? box->Right - markWidth + 1 : (Centre2(*box) + mark.Offset2 - (markWidth - 1)) / 2;
    // A mark wider than its letter widens the glyph on that side.
    const int padLeft = std::max(0, -markLeft);
    const int padRight = std::max(0, markLeft + markWidth - static_cast<int>(base.Width()));
    markLeft += padLeft;
    const int width = base.Width() + padLeft + padRight;
    const int height = static_cast<int>(rows.size());
    if (width > MaxGlyphSide || height > MaxGlyphSide) {
        return std::nullopt;
    }
    out.Glyph = TGlyph(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    for (int r = 0; r < height; ++r) {
        std::copy(rows[r].begin(), rows[r].end(), out.Glyph[r].begin() + padLeft);
    }
    const int shift = height - lineHeight;  // rows added above the line
    for (int r = 0; r < markHeight; ++r) {
        const int row = markTop + r + (mark.Place == MarkPlace::Above ? 0 : shift);
        bool inked = false;
        for (int k = 0; k < markWidth; ++k) {
            inked = inked || mark.Ink[r][k] > 0;
            if (row >= 0 && row < height) {
                Level& level = out.Glyph[row][markLeft + k];
                level = std::max(level, mark.Ink[r][k]);
            }
        }
        if (inked && (row < 0 || row >= height)) {
            ++out.CutRows;
        }
    }
    return out;
}

}  // namespace vorlith

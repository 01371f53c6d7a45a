/*
 * Turns mouse, keys and commands into edits of one glyph of the main window's font, and hands
 * finished edits to the main flow's history. A drag starts in MousePress, which keeps a copy of
 * the header in before_; MouseMove changes the glyph in place and shows it through Live, and
 * MouseRelease passes the copy to Commit, which records the difference as one step. Editing
 * commands do the same without the drag: copy, change, Commit. A moved or pasted area floats, kept
 * apart from the pixels under it, until the selection is dropped.
 */
#include "ui/GlyphEditFlow.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "text/Coverage.h"
#include "text/GlyphFill.h"
#include "text/UnicodeData.h"

namespace vorlith {

namespace {

// A pixel with at least this level counts as ink, as the fill measures capitals.
constexpr Level HalfInk = 5;

// Rounds down below zero too, where plain division rounds towards zero: at zoom 16 the point -1
// gives -(16 / 16) = -1, not 0, so a point just outside the picture does not count as its first
// cell.
int FloorDiv(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// The top edge of the first row of a small letter with at least half ink, in line rows.
std::optional<int> SmallLetterTop(const FontModel& font, const CodePage& page) {
    // The first letter that the page has and that shows half ink decides; an empty glyph passes on
    // to the next letter. With MaxHeight 12, a height of 8 and ink first in row 2, the result is
    // line row 12 - 8 + 2 = 6.
    for (const char32_t c : {U'x', U'z', U'v', U'w', U'u', U'n'}) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (!code) {
            continue;
        }
        const TSHeader& header = font.Headers[*code];
        for (int r = 0; r < header.Height; ++r) {
            const auto row = header.Glyph[static_cast<std::size_t>(r)];
            if (std::any_of(row.begin(), row.end(), [](Level level) { return level >= HalfInk; })) {
                return font.MaxHeight - header.Height + r;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

const std::vector<EditToolInfo>& EditTools() {
    // The keys named here are only text for the user; KeyPressed and MousePress hold the bindings,
    // so a change belongs in both places.
    static const std::vector<EditToolInfo> tools = {
        {EditTool::Pencil, "Pencil", "Pencil (P): the left button draws the level, the right button level 0"},
        {EditTool::Picker, "Pick", "Pick a level from the glyph (I, or Alt+click with any tool)"},
        {EditTool::Line, "Line", "Straight line (L)"},
        {EditTool::Rectangle, "Rectangle", "Rectangle, outline (R)"},
        {EditTool::FilledRectangle, "Filled", "Rectangle, filled (Shift+R)"},
        {EditTool::Fill, "Fill", "Flood fill of a level (F)"},
        {EditTool::Select, "Select", "Rectangular selection (S): drag it or move it with the arrow keys"},
    };
    return tools;
}

const std::vector<EditCommandInfo>& EditCommands() {
    static const std::vector<EditCommandInfo> commands = {
        {EditCommand::Undo, "Undo", "Ctrl+Z"},
        {EditCommand::Redo, "Redo", "Ctrl+Y, Ctrl+Shift+Z"},
        {EditCommand::Copy, "Copy", "Ctrl+C"},
        {EditCommand::Cut, "Cut", "Ctrl+X"},
        {EditCommand::Paste, "Paste", "Ctrl+V"},
        {EditCommand::PasteOver, "Paste over", "Ctrl+Shift+V"},
        {EditCommand::Delete, "Delete", "Delete"},
        {EditCommand::SelectAll, "Select all", "Ctrl+A"},
        {EditCommand::FlipLeftRight, "Flip left-right", "H"},
        {EditCommand::FlipTopBottom, "Flip top-bottom", "V"},
        {EditCommand::Clear, "Clear", "Ctrl+Delete"},
    };
    return commands;
}

GlyphEditFlow::GlyphEditFlow(GlyphEditView& view, MainFlow& main, std::function<const CodePage&()> page)
    : view_(view), main_(main), page_(std::move(page)) {}

// code_ starts as 'A' and only Open changes it, after a range check, so the index holds. The
// reference is into the live font: whoever needs the state before an edit must copy the header
// first.
const TSHeader& GlyphEditFlow::Header() const { return main_.Engine().Font.Headers[static_cast<std::size_t>(code_)]; }

TSHeader& GlyphEditFlow::Edited() { return main_.Engine().Font.Headers[static_cast<std::size_t>(code_)]; }

std::string GlyphEditFlow::Description() const {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "Code %d (0x%02X)", code_, code_);
    std::string description = text.data();
    if (const std::optional<char32_t> c = page_().CharOf(code_)) {
        description += " " + Utf8Of(*c);
    }
    return description + ", " + std::to_string(Header().Width) + " x " + std::to_string(Header().Height);
}

void GlyphEditFlow::Open(int code) {
    if (code < 0 || code >= CharCount) {
        return;
    }
    drag_ = Drag::None;
    floating_.reset();
    selection_.reset();
    code_ = code;
    reference_ = DefaultReference();
    Redraw();
    view_.ShowGlyphState();
}

void GlyphEditFlow::FontChanged() {
    // Live and Commit raise committing_ around their calls to the main flow. Without this return,
    // a notice coming back from those calls would end the drag and drop the selection that the
    // edit is still using.
    if (committing_) {
        return;
    }
    // Changed from outside (undone, another font): what was lifted or dragged is gone.
    drag_ = Drag::None;
    live_ = false;
    floating_.reset();
    selection_.reset();
    Redraw();
    view_.ShowGlyphState();
}

std::optional<int> GlyphEditFlow::DefaultReference() const {
    const CodePage& page = page_();
    const std::optional<char32_t> c = page.CharOf(code_);
    if (!c) {
        return std::nullopt;
    }
    // Á leads to the code of A; a character that is its own base, or whose base the page lacks,
    // gets no reference.
    const char32_t base = BaseOf(*c);
    if (base == *c) {
        return std::nullopt;
    }
    const std::optional<std::uint8_t> code = page.CodeOf(base);
    return code ? std::optional<int>(*code) : std::nullopt;
}

void GlyphEditFlow::ChooseReference(std::optional<int> code) {
    reference_ = code && *code >= 0 && *code < CharCount && *code != code_ ? code : std::nullopt;
    Redraw();
}

void GlyphEditFlow::ChooseTool(EditTool tool) {
    if (tool != EditTool::Select) {
        DropSelection();
    }
    tool_ = tool;
    view_.ShowGlyphState();
}

void GlyphEditFlow::ChooseLevel(Level level) {
    level_ = std::min<Level>(level, 9);
    view_.ShowGlyphState();
}

void GlyphEditFlow::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
    Redraw();
}

// One spare row above the higher of glyph and line keeps row -1, where the top edge is grabbed, in
// the picture even when the glyph fills the line. With LineTop -4 the picture starts at row -5.
int GlyphEditFlow::TopRow() const { return std::min(0, Guides().LineTop) - 1; }

std::pair<int, int> GlyphEditFlow::PixelAt(int x, int y) const {
    // The picture has one spare column on the left. At zoom 16, x = 20 gives 1 - 1 = column 0, and
    // PointOf puts that column's left edge at 16.
    return {FloorDiv(x, zoom_) - 1, FloorDiv(y, zoom_) + TopRow()};
}

std::pair<int, int> GlyphEditFlow::PointOf(int x, int y) const { return {(x + 1) * zoom_, (y - TopRow()) * zoom_}; }

EditGuides GlyphEditFlow::Guides() const {
    const FontModel& font = main_.Engine().Font;
    const int height = Header().Height;
    // A line row r is the glyph's row r - MaxHeight + Height.
    const int shift = height - font.MaxHeight;
    EditGuides guides;
    guides.LineTop = shift;
    guides.LineBottom = height;
    if (const std::optional<CapitalRows> capitals = MeasureCapitals(font, page_())) {
        // Baseline is the last of the capitals' Height rows, and the guide runs under it. With
        // MaxHeight 12 and a glyph 8 high the shift is -4, so baseline row 9 and capital height 9
        // give the guides 9 + 1 - 4 = 6 and 9 - 9 + 1 - 4 = -3.
        guides.Baseline = capitals->Baseline + 1 + shift;
        guides.CapitalTop = capitals->Baseline - capitals->Height + 1 + shift;
    }
    if (const std::optional<int> top = SmallLetterTop(font, page_())) {
        guides.SmallTop = *top + shift;
    }
    return guides;
}

void GlyphEditFlow::Redraw() {
    const TSHeader* reference =
        reference_ ? &main_.Engine().Font.Headers[static_cast<std::size_t>(*reference_)] : nullptr;
    picture_ = DrawGlyphEditor(Header(), reference, main_.Engine().Ramp, zoom_, TopRow(), Guides(), selection_);
    view_.RedrawGlyph();
}

void GlyphEditFlow::Live() {
    // A pixel drawn in the level it had is no change, and the title stays as it was.
    if (Header() == before_ && !live_) {
        Redraw();
        return;
    }
    // Stays set until Commit, so that a drag brought back to its start is still shown, and is
    // closed with EditingEnded at the end.
    live_ = true;
    committing_ = true;
    main_.FontEditing();
    committing_ = false;
    Redraw();
}

void GlyphEditFlow::Commit(const TSHeader& before) {
    FontModel& font = main_.Engine().Font;
    const TSHeader& after = Header();
    const bool wasLive = live_;
    live_ = false;
    if (after == before) {
        // There is nothing to record, but an edit that Live has announced to the main flow must
        // still be ended.
        if (wasLive) {
            committing_ = true;
            main_.EditingEnded();
            committing_ = false;
        }
        Redraw();
        return;
    }
    // The font already holds the changed glyph, so the old tallest height is put together from
    // `before` and the other codes. With 12 before, 9 after and 10 as the tallest other glyph it
    // is 12, where a scan of the font would give 10.
    std::uint16_t tallestBefore = before.Height;
    for (int code = 0; code < CharCount; ++code) {
        if (code != code_) {
            tallestBefore = std::max(tallestBefore, font.Headers[static_cast<std::size_t>(code)].Height);
        }
    }
    // The metrics are read on both sides of FollowTallest, so that the step carries the change of
    // the line height together with the glyph's.
    const FontMetrics metrics = MetricsOf(font);
    FollowTallest(font, tallestBefore);
    EditStep step;
    step.AddGlyph(code_, before, after);
    step.SetMetrics(metrics, MetricsOf(font));
    committing_ = true;
    main_.RecordEdit(std::move(step));
    committing_ = false;
    Redraw();
    view_.ShowGlyphState();
}

void GlyphEditFlow::MousePress(int px, int py, EditButton button, bool alt) {
    // A second button pressed during a drag is ignored, as it would overwrite before_ and the
    // drag's start.
    if (main_.Engine().State.InFileName == NotSelected || drag_ != Drag::None) {
        return;
    }
    const auto [x, y] = PixelAt(px, py);
    const TSHeader& header = Header();
    startX_ = lastX_ = x;
    startY_ = lastY_ = y;
    // The base of the whole drag: shapes are redrawn from it, resizes start from it, and Commit
    // compares with it.
    before_ = header;
    drawLevel_ = button == EditButton::Left ? level_ : Level{0};
    // The frame's right and top edges are dragged to resize it.
    if (x == header.Width && y >= 0 && y < std::max<int>(header.Height, 1)) {
        // The edges are tested before Alt and the tool, so they can be grabbed with any tool. An
        // empty side counts as one pixel, so a 0 x 0 frame still has its handles at (0, 0) and (0,
        // -1).
        DropSelection();
        // From here the start is in picture pixels, since MouseMove measures a resize finer than
        // whole glyph pixels.
        startX_ = px;
        drag_ = Drag::Width;
        return;
    }
    if (y == -1 && x >= 0 && x < std::max<int>(header.Width, 1)) {
        DropSelection();
        startY_ = py;
        drag_ = Drag::Height;
        return;
    }
    if (alt || tool_ == EditTool::Picker) {
        if (InGlyph(header.Glyph, x, y)) {
            ChooseLevel(LevelAt(header.Glyph, x, y));
        }
        return;
    }
    switch (tool_) {
        case EditTool::Pencil:
            SetPixel(Edited().Glyph, x, y, drawLevel_);
            drag_ = Drag::Draw;
            Live();
            break;
        case EditTool::Line:
        case EditTool::Rectangle:
        case EditTool::FilledRectangle:
            drag_ = Drag::Shape;
            DrawShape(x, y);
            Live();
            break;
        case EditTool::Fill:
            // A fill is complete at the press: drag_ stays None, and the step is recorded at once.
            FloodFill(Edited().Glyph, x, y, drawLevel_);
            Commit(before_);
            break;
        case EditTool::Select:
            if (selection_ && selection_->Contains(x, y)) {
                Lift();
                drag_ = Drag::MoveSelection;
            } else {
                DropSelection();
                selection_ = ClipRect(RectBetween(x, y, x, y), header.Width, header.Height);
                drag_ = Drag::Select;
                Redraw();
            }
            break;
        case EditTool::Picker:
            break;
    }
}

void GlyphEditFlow::DrawShape(int x, int y) {
    TGlyph& glyph = Edited().Glyph;
    // Each move starts again from the glyph as it was pressed, or the shapes of earlier mouse
    // positions would stay behind.
    glyph = before_.Glyph;
    if (tool_ == EditTool::Line) {
        DrawLine(glyph, startX_, startY_, x, y, drawLevel_);
    } else {
        DrawRectangle(glyph, RectBetween(startX_, startY_, x, y), drawLevel_,
                      tool_ == EditTool::FilledRectangle ? RectStyle::Filled : RectStyle::Outline);
    }
}

void GlyphEditFlow::MouseMove(int px, int py) {
    const auto [x, y] = PixelAt(px, py);
    switch (drag_) {
        case Drag::None:
            return;
        case Drag::Draw:
            if (x != lastX_ || y != lastY_) {
                // The mouse can jump several pixels between two events; a line from the last
                // position leaves no gaps.
                DrawLine(Edited().Glyph, lastX_, lastY_, x, y, drawLevel_);
                Live();
            }
            break;
        case Drag::Shape:
            if (x != lastX_ || y != lastY_) {
                DrawShape(x, y);
                Live();
            }
            break;
        case Drag::Select:
            selection_ = ClipRect(RectBetween(startX_, startY_, x, y), Header().Width, Header().Height);
            Redraw();
            break;
        case Drag::MoveSelection:
            if (x != lastX_ || y != lastY_) {
                floating_->X += x - lastX_;
                floating_->Y += y - lastY_;
                PlaceFloating();
                Live();
            }
            break;
        case Drag::Width:
        case Drag::Height: {
            // Half a zoom is added so that the edge snaps to the nearer pixel: at zoom 16, moving
            // 8 right gives 16 / 16 = 1, 7 gives 0 and -9 gives -1. For the height, upwards is
            // positive.
            const int columns = drag_ == Drag::Width ? FloorDiv(px - startX_ + zoom_ / 2, zoom_) : 0;
            const int rows = drag_ == Drag::Height ? FloorDiv(startY_ - py + zoom_ / 2, zoom_) : 0;
            // Resizing from before_ and not from the current glyph brings back what a smaller
            // frame had cut off, when the drag turns round.
            TSHeader resized = before_;
            ResizeGlyph(resized, before_.Width + columns, before_.Height + rows, side_);
            if (!(resized == Header())) {
                Edited() = std::move(resized);
                Live();
            }
            return;
        }
    }
    lastX_ = x;
    lastY_ = y;
}

void GlyphEditFlow::MouseRelease(int px, int py) {
    // The last position may not have come as a move, so it is applied while the drag is still on.
    MouseMove(px, py);
    const Drag drag = drag_;
    drag_ = Drag::None;
    switch (drag) {
        case Drag::None:
            break;
        case Drag::Select:
            if (selection_ && selection_->Empty()) {
                selection_.reset();
            }
            Redraw();
            break;
        default:
            Commit(before_);
            break;
    }
}

void GlyphEditFlow::Lift() {
    // While a piece floats, it keeps its Piece and Base: the next move goes on from them, so
    // pixels covered on the way are not picked up.
    if (floating_ || !selection_) {
        return;
    }
    Floating floating;
    floating.Piece = CopyArea(Header().Glyph, *selection_);
    floating.Base = Header().Glyph;
    ClearArea(floating.Base, *selection_);
    floating.X = selection_->X;
    floating.Y = selection_->Y;
    floating_ = std::move(floating);
}

void GlyphEditFlow::PlaceFloating() {
    TGlyph& glyph = Edited().Glyph;
    // Base goes in first, so that what the piece covered at its last place comes back.
    glyph = floating_->Base;
    PasteAt(glyph, floating_->Piece, floating_->X, floating_->Y, floating_->Mode);
    selection_ = PixelRect{floating_->X, floating_->Y, floating_->Piece.Width(), floating_->Piece.Height()};
}

void GlyphEditFlow::DropSelection() {
    const bool had = selection_.has_value();
    // The piece is already drawn into the glyph, so forgetting it leaves the pixels as they are.
    floating_.reset();
    selection_.reset();
    if (had) {
        Redraw();
    }
}

void GlyphEditFlow::Shift(int dx, int dy) {
    if (main_.Engine().State.InFileName == NotSelected) {
        return;
    }
    DropSelection();
    const TSHeader before = Header();
    // The qualifier reaches the free function, which the member of the same name hides.
    vorlith::Shift(Edited().Glyph, dx, dy);
    Commit(before);
}

void GlyphEditFlow::Resize(int width, int height) {
    if (main_.Engine().State.InFileName == NotSelected || drag_ != Drag::None) {
        return;
    }
    DropSelection();
    const TSHeader before = Header();
    ResizeGlyph(Edited(), width, height, side_);
    Commit(before);
}

void GlyphEditFlow::CopySelection(bool cut) {
    ClipGlyph clip;
    if (selection_) {
        // A floating piece is copied whole, with what was pushed over the edge and without what
        // shows from under it.
        clip.Levels = floating_ ? floating_->Piece : CopyArea(Header().Glyph, *selection_);
        clip.X = selection_->X;
        clip.Y = selection_->Y;
    } else {
        clip.Levels = Header().Glyph;
        clip.Whole = true;
    }
    view_.PutOnClipboard(clip);
    if (cut) {
        Run(EditCommand::Delete);
    }
}

void GlyphEditFlow::Paste(PasteMode mode) {
    std::optional<ClipGlyph> clip = view_.TakeFromClipboard();
    if (!clip) {
        return;
    }
    DropSelection();
    const TSHeader before = Header();
    TSHeader& header = Edited();
    const TGlyph& piece = clip->Levels;
    if (clip->Whole) {
        TSHeader source;
        source.Glyph = piece;
        source.Width = piece.Width();
        source.Height = piece.Height();
        if (mode == PasteMode::Replace) {
            // Only Replace gives the frame the piece's size and clears it; with Over the old
            // pixels are still there when the piece is laid on.
            ResizeGlyph(header, piece.Width(), piece.Height(), side_);
            Clear(header.Glyph);
        }
        PasteGlyphOver(header, source);
        Commit(before);
        return;
    }
    // An area lands where it was copied from, standing on the bottom where that is outside;
    // the frame grows to hold it.
    ResizeGlyph(header, std::max(header.Width, piece.Width()), std::max(header.Height, piece.Height()),
                ColumnSide::Right);
    Floating floating;
    floating.Piece = piece;
    // Base is the glyph without the piece, so the pasted area can still be moved, or removed with
    // Delete, and what it covers comes back.
    floating.Base = header.Glyph;
    floating.Mode = mode;
    // Tested against the frame after it has grown. A 3 x 4 piece from (5, 9) does not fit a 7 x 12
    // frame, since 5 + 3 > 7, so it goes to (0, 12 - 4) = (0, 8).
    const bool fits = clip->X >= 0 && clip->Y >= 0 && clip->X + piece.Width() <= header.Width &&
                      clip->Y + piece.Height() <= header.Height;
    floating.X = fits ? clip->X : 0;
    floating.Y = fits ? clip->Y : header.Height - piece.Height();
    floating_ = std::move(floating);
    tool_ = EditTool::Select;
    PlaceFloating();
    Commit(before);
}

void GlyphEditFlow::Run(EditCommand command) {
    if (main_.Engine().State.InFileName == NotSelected || drag_ != Drag::None) {
        return;
    }
    // DropSelection changes no pixels, so this copy is still the state before the command when
    // Commit compares with it.
    const TSHeader before = Header();
    switch (command) {
        case EditCommand::Undo:
        case EditCommand::Redo:
            DropSelection();
            // The history is moved, not extended, so no Commit follows. committing_ stays false,
            // so a notice through FontChanged counts as a change from outside.
            if (command == EditCommand::Undo) {
                main_.UndoClick();
            } else {
                main_.RedoClick();
            }
            Redraw();
            view_.ShowGlyphState();
            return;
        case EditCommand::Copy:
            CopySelection(false);
            return;
        case EditCommand::Cut:
            CopySelection(true);
            return;
        case EditCommand::Paste:
            Paste(PasteMode::Replace);
            return;
        case EditCommand::PasteOver:
            Paste(PasteMode::Over);
            return;
        case EditCommand::Delete:
            if (!selection_) {
                return;
            }
            if (floating_) {
                // Base shows again what lay under the piece; clearing the area would wipe that
                // too.
                Edited().Glyph = floating_->Base;
            } else {
                ClearArea(Edited().Glyph, *selection_);
            }
            DropSelection();
            break;
        case EditCommand::SelectAll:
            DropSelection();
            tool_ = EditTool::Select;
            selection_ = PixelRect{0, 0, Header().Width, Header().Height};
            Redraw();
            view_.ShowGlyphState();
            return;
        case EditCommand::FlipLeftRight:
            DropSelection();
            FlipLeftRight(Edited().Glyph);
            break;
        case EditCommand::FlipTopBottom:
            DropSelection();
            FlipTopBottom(Edited().Glyph);
            break;
        case EditCommand::Clear:
            DropSelection();
            Clear(Edited().Glyph);
            break;
    }
    Commit(before);
}

// The result tells whether the key is one the editor uses, so it is true also for a command that
// Run turned down.
bool GlyphEditFlow::KeyPressed(const KeyPress& key) {
    if (key.Key == EditKey::Character) {
        const char c = key.Character;
        if (key.Ctrl) {
            switch (c) {
                case 'z':
                    Run(key.Shift ? EditCommand::Redo : EditCommand::Undo);
                    return true;
                case 'y':
                    Run(EditCommand::Redo);
                    return true;
                case 'c':
                    Run(EditCommand::Copy);
                    return true;
                case 'x':
                    Run(EditCommand::Cut);
                    return true;
                case 'v':
                    Run(key.Shift ? EditCommand::PasteOver : EditCommand::Paste);
                    return true;
                case 'a':
                    Run(EditCommand::SelectAll);
                    return true;
                default:
                    return false;
            }
        }
        if (key.Alt) {
            return false;
        }
        if (c >= '0' && c <= '9') {
            ChooseLevel(static_cast<Level>(c - '0'));
            return true;
        }
        switch (c) {
            case 'p':
                ChooseTool(EditTool::Pencil);
                return true;
            case 'i':
                ChooseTool(EditTool::Picker);
                return true;
            case 'l':
                ChooseTool(EditTool::Line);
                return true;
            case 'r':
                ChooseTool(key.Shift ? EditTool::FilledRectangle : EditTool::Rectangle);
                return true;
            case 'f':
                ChooseTool(EditTool::Fill);
                return true;
            case 's':
                ChooseTool(EditTool::Select);
                return true;
            case 'h':
                Run(EditCommand::FlipLeftRight);
                return true;
            case 'v':
                Run(EditCommand::FlipTopBottom);
                return true;
            default:
                return false;
        }
    }
    int dx = 0;
    int dy = 0;
    switch (key.Key) {
        case EditKey::Delete:
            Run(key.Ctrl ? EditCommand::Clear : EditCommand::Delete);
            return true;
        case EditKey::Escape:
            DropSelection();
            return true;
        case EditKey::Left:
            dx = -1;
            break;
        case EditKey::Right:
            dx = 1;
            break;
        case EditKey::Up:
            dy = -1;
            break;
        case EditKey::Down:
            dy = 1;
            break;
        case EditKey::Character:
            return false;
    }
    if (main_.Engine().State.InFileName == NotSelected || drag_ != Drag::None) {
        return true;
    }
    if (key.Ctrl) {
        Shift(dx, dy);
        return true;
    }
    // Without a selection a plain arrow is not used here, and false leaves it to the view.
    if (!selection_) {
        return false;
    }
    const TSHeader before = Header();
    // The first arrow lifts the area and later ones move the same piece; each press that changes
    // the glyph is a step of its own.
    Lift();
    floating_->X += dx;
    floating_->Y += dy;
    PlaceFloating();
    Commit(before);
    return true;
}

}  // namespace vorlith

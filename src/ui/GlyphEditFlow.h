#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit/GlyphEdit.h"
#include "text/CodePage.h"
#include "text/Preview.h"
#include "ui/GlyphEditView.h"
#include "ui/MainFlow.h"

namespace vorlith {

enum class EditTool { Pencil, Picker, Line, Rectangle, FilledRectangle, Fill, Select };

// A tool as the window offers it: its name, the key that chooses it, and the tooltip that
// names the key.
struct EditToolInfo {
    EditTool Tool;
    std::string Name;
    std::string Tip;
};
const std::vector<EditToolInfo>& EditTools();

// A command of the editor, with its key as the tooltip and the menu show it.
enum class EditCommand {
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    PasteOver,
    Delete,
    SelectAll,
    FlipLeftRight,
    FlipTopBottom,
    Clear,
};
struct EditCommandInfo {
    EditCommand Command;
    std::string Name;
    std::string Key;
};
const std::vector<EditCommandInfo>& EditCommands();

// A key as the view forwards it: a printable character (a digit, a letter in lower case), or
// one of the named keys; with the modifiers held.
enum class EditKey { Character, Left, Right, Up, Down, Delete, Escape };
struct KeyPress {
    EditKey Key = EditKey::Character;
    char Character = 0;
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
};

enum class EditButton { Left, Right };

// The guides of the line, in the glyph's rows (the top edge of a row; negative above the
// glyph's frame), the glyph standing on the line's bottom.
struct EditGuides {
    int LineTop = 0;
    int LineBottom = 0;
    std::optional<int> Baseline;
    std::optional<int> CapitalTop;
    std::optional<int> SmallTop;
};

// What the glyph editor does on each click and key: the tools, the selection, the frame, the
// clipboard, undo and redo. It edits the main window's font, and each user action is one step
// of the main flow's history. The view forwards its mouse (in its own pixels) and keys, and
// shows the picture the flow draws.
class GlyphEditFlow {
public:
    GlyphEditFlow(GlyphEditView& view, MainFlow& main, std::function<const CodePage&()> page);

    // Opens glyph `code` (0 to 255).
    void Open(int code);
    // The font was loaded anew, undone or changed elsewhere.
    void FontChanged();

    int Code() const { return code_; }
    const TSHeader& Header() const;
    // "Code 193 (0xC1) Á, 7 x 12"
    std::string Description() const;
    bool CanUndo() const { return main_.CanUndo(); }
    bool CanRedo() const { return main_.CanRedo(); }

    void ChooseTool(EditTool tool);
    EditTool Tool() const { return tool_; }
    void ChooseLevel(Level level);
    Level CurrentLevel() const { return level_; }
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // Where columns go when the width changes.
    void SetColumnSide(ColumnSide side) { side_ = side; }
    ColumnSide Side() const { return side_; }

    // The glyph shown faintly behind: the base letter of an accented letter unless another
    // code was chosen; none for nothing.
    void ChooseReference(std::optional<int> code);
    std::optional<int> Reference() const { return reference_; }

    // The mouse, in the picture's pixels.
    void MousePress(int x, int y, EditButton button, bool alt);
    void MouseMove(int x, int y);
    void MouseRelease(int x, int y);
    // True when the key did something.
    bool KeyPressed(const KeyPress& key);
    void Run(EditCommand command);
    // The frame's new size from the number fields.
    void Resize(int width, int height);
    void Shift(int dx, int dy);

    // What the view draws: the glyph at the zoom, its grid, guides, reference and selection.
    const RgbImage& Picture() const { return picture_; }
    // The glyph pixel under a point of the picture.
    std::pair<int, int> PixelAt(int x, int y) const;
    // The picture's point of a glyph pixel's top-left corner.
    std::pair<int, int> PointOf(int x, int y) const;
    EditGuides Guides() const;
    std::optional<PixelRect> Selection() const { return selection_; }

    static constexpr int MinZoom = 4;
    static constexpr int MaxZoom = 32;

private:
    enum class Drag { None, Draw, Shape, Select, MoveSelection, Width, Height };
    struct Floating {
        TGlyph Piece;
        TGlyph Base;
        int X = 0;
        int Y = 0;
        PasteMode Mode = PasteMode::Replace;
    };

    TSHeader& Edited();
    // The glyph changed from `before` and the change is one step: recorded, shown.
    void Commit(const TSHeader& before);
    // The glyph changes while a drag goes on: shown, not yet recorded.
    void Live();
    void Redraw();
    void DrawShape(int x, int y);
    void Lift();
    void PlaceFloating();
    void DropSelection();
    void Paste(PasteMode mode);
    void CopySelection(bool cut);
    std::optional<int> DefaultReference() const;
    int TopRow() const;

    GlyphEditView& view_;
    MainFlow& main_;
    std::function<const CodePage&()> page_;

    int code_ = 'A';
    EditTool tool_ = EditTool::Pencil;
    Level level_ = 9;
    int zoom_ = 16;
    ColumnSide side_ = ColumnSide::Right;
    std::optional<int> reference_;

    Drag drag_ = Drag::None;
    TSHeader before_;
    Level drawLevel_ = 0;
    int startX_ = 0;
    int startY_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    std::optional<PixelRect> selection_;
    std::optional<Floating> floating_;
    // The flow itself is changing the font: the notice that comes back is no change from outside.
    bool committing_ = false;
    // The drag under way has shown a change that is not recorded yet.
    bool live_ = false;
    RgbImage picture_;
};

// The picture of `header` at `zoom` pixels a glyph pixel, in the ramp's colours, the glyph's
// pixel (x, y) at the picture's ((x + 1) * zoom, (y - top + 1) * zoom).
RgbImage DrawGlyphEditor(const TSHeader& header, const TSHeader* reference, const LevelRamp& ramp, int zoom, int top,
                         const EditGuides& guides, const std::optional<PixelRect>& selection);

}  // namespace vorlith

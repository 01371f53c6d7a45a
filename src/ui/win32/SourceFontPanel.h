#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/GlyphGridContent.h"
#include "ui/SourceFontFlow.h"
#include "ui/TranslateFlow.h"
#include "ui/win32/GlyphGrid.h"
#include "ui/win32/Win32.h"
#include "ui/win32/WindowFont.h"

namespace vorlith::win32 {

// Another font or sheet beside the Translate window's grid, on the Win32 API: its grid, the
// code page it was made for, and the copying of its glyphs into the loaded font; a view of
// SourceFontFlow. Its controls are the Translate window's children, which hands it their
// notes and gives it its place.
class SourceFontPanel final : public SourceFontView {
public:
    // `changed` is told when the panel comes or goes, or its grid moves into the font's place.
    SourceFontPanel(HWND parent, DialogHost& host, MainFlow& main, const TranslateFlow& translate,
                    std::function<void()> changed);

    // The button of the window's bar that opens the other font.
    HWND SourceB() const { return sourceB_; }
    HWND NameLabel() const { return nameLabel_; }
    HWND CloseB() const { return closeB_; }
    HWND PageBox() const { return pageBox_; }
    HWND PlaceBox() const { return placeBox_; }
    GlyphGrid& Grid() { return *grid_; }
    HWND SelectionLabel() const { return selectionLabel_; }
    HWND CopyByBox() const { return copyByBox_; }
    HWND CopySelectedB() const { return copySelectedB_; }
    HWND CopyMissingB() const { return copyMissingB_; }
    HWND CopiedText() const { return copiedText_; }
    SourceFontFlow& Flow() { return flow_; }

    // Whether the panel stands beside the font's grid or in its place, and takes room at all.
    bool Open() const { return flow_.HasSource(); }
    bool InPlace() const { return Open() && flow_.Place() == SourcePlace::InPlace; }
    // Shows the panel's controls while the window has a font and the other font is open.
    void ShowFor(bool loaded);
    void SetDpi(UINT dpi, HFONT font);
    void ZoomChanged();
    // The loaded font changed: the grid follows where the level colours did.
    void FontChanged();
    // Lays the panel out in `area`, in the window's client pixels.
    void Place(const RECT& area, UINT dpi, const WindowFont& font);
    // A control's note; false when it is none of the panel's.
    bool OnCommand(HWND control, int code);

    void ShowSource(const std::string& name) override;
    void RedrawSourceGrid() override;
    void ShowSourceSelection(const std::string& description, bool canCopy) override;
    void ShowSourcePlace(SourcePlace place) override;
    void ShowCopied(const std::string& listing) override;

private:
    std::function<void()> changed_;
    SourceFontFlow flow_;
    SourceGridContent content_;
    bool loaded_ = false;
    // The colours the grid was last drawn in, so that a stroke in the font does not redraw it.
    std::array<TColor, LevelCount> colours_{};

    HWND sourceB_ = nullptr;
    HWND nameLabel_ = nullptr;
    HWND closeB_ = nullptr;
    HWND pageBox_ = nullptr;
    HWND placeBox_ = nullptr;
    std::unique_ptr<GlyphGrid> grid_;
    HWND selectionLabel_ = nullptr;
    HWND copyByBox_ = nullptr;
    HWND copySelectedB_ = nullptr;
    HWND copyMissingB_ = nullptr;
    HWND copiedText_ = nullptr;
};

}  // namespace vorlith::win32

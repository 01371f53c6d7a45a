#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/GlyphEditFlow.h"
#include "ui/GlyphEditView.h"
#include "ui/win32/SpinEdit.h"
#include "ui/win32/Win32.h"
#include "ui/win32/WindowFont.h"

namespace vorlith::win32 {

// The glyph editor on the Win32 API, a window of its own opened from the Translate window's
// grid: the tools, the level swatches, the commands, the frame's fields and the glyph; a view of
// the shared editor flow. Modeless, owned by the Translate window; closing it hides it.
class GlyphEditor final : public GlyphEditView {
public:
    static constexpr const wchar_t* ClassName = L"VorlithFontConverterGlyphEditF";
    static constexpr const wchar_t* CanvasClassName = L"VorlithFontConverterGlyphCanvas";

    GlyphEditor(HINSTANCE instance, HWND owner, MainFlow& main, std::function<const CodePage&()> page);
    ~GlyphEditor() override;
    GlyphEditor(const GlyphEditor&) = delete;
    GlyphEditor& operator=(const GlyphEditor&) = delete;

    // Opens glyph `code` and shows the window.
    void Edit(int code);

    HWND Handle() const { return hwnd_; }
    HWND Canvas() const { return canvas_; }
    const std::vector<HWND>& ToolButtons() const { return toolButtons_; }
    const std::vector<HWND>& LevelButtons() const { return levelButtons_; }
    const std::vector<HWND>& CommandButtons() const { return commandButtons_; }
    SpinEdit& CodeEdit() { return *codeEdit_; }
    SpinEdit& WidthEdit() { return *widthEdit_; }
    SpinEdit& HeightEdit() { return *heightEdit_; }
    HWND LeftColumnsBox() const { return leftColumns_; }
    HWND DescriptionLabel() const { return description_; }
    HWND Hints() const { return hints_; }
    GlyphEditFlow& Flow() { return flow_; }

    void RedrawGlyph() override;
    void ShowGlyphState() override;
    void PutOnClipboard(const ClipGlyph& glyph) override;
    std::optional<ClipGlyph> TakeFromClipboard() override;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleCanvas(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void Layout();
    void OnCommand(HWND control, int code);
    void ResizeFromFields();
    void DrawLevel(const DRAWITEMSTRUCT& item) const;
    void PaintCanvas(HDC dc) const;
    bool OnKey(WPARAM key);
    HWND Make(const wchar_t* kind, const wchar_t* text, DWORD style, const std::wstring& hint = {});

    HINSTANCE instance_;
    MainFlow& main_;
    GlyphEditFlow flow_;
    HWND hwnd_ = nullptr;
    HWND canvas_ = nullptr;
    HWND hints_ = nullptr;
    HWND description_ = nullptr;
    HWND leftColumns_ = nullptr;
    std::vector<HWND> toolButtons_;
    std::vector<HWND> levelButtons_;
    std::vector<HWND> commandButtons_;
    std::vector<HWND> labels_;
    std::unique_ptr<SpinEdit> codeEdit_;
    std::unique_ptr<SpinEdit> widthEdit_;
    std::unique_ptr<SpinEdit> heightEdit_;
    std::unique_ptr<SpinEdit> zoomEdit_;
    std::unique_ptr<SpinEdit> referenceEdit_;
    std::unique_ptr<WindowFont> font_;
    UINT dpi_ = 96;
    int nextId_ = 401;
    // Set while the window writes into its own fields.
    bool writing_ = false;
    bool dragging_ = false;
    // The picture as a top-down 24-bit DIB: blue, green, red, rows padded to four bytes.
    std::vector<std::uint8_t> bits_;
    int bitsWidth_ = 0;
    int bitsHeight_ = 0;
};

}  // namespace vorlith::win32

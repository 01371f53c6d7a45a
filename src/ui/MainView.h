#pragma once

#include <array>
#include <string>

namespace vorlith {

// The three buttons of the main window.
enum class MainButton { OpenB, SaveB, GoB };
// The two path labels.
enum class PathLabel { OpenLabel, SaveLabel };

// The three metrics that the font properties dialog edits, as its fields hold them.
struct FontProperties {
    int SpaceWidth = 0;
    int HorzGap = 0;
    int VertGap = 0;
};

// What the conversion flow asks of a window: the toolkit's controls, told what to show.
// A view holds no step of the flow; it forwards its controls' events to MainFlow.
class MainView {
public:
    virtual ~MainView() = default;

    virtual void SetButtonEnabled(MainButton button, bool enabled) = 0;
    virtual void SetGoCaption(const std::string& caption) = 0;
    // The label shows `caption` and carries `hint` (the full path) in its tooltip; it takes
    // the size of its caption.
    virtual void ShowPath(PathLabel label, const std::string& caption, const std::string& hint) = 0;
    // The four status-bar panels, panel 0 first.
    virtual void ShowPanels(const std::array<std::string, 4>& panels) = 0;
    // Redraws the swatch strip now, from the flow's ramp.
    virtual void RepaintStrip() = 0;
    // Shows the properties dialog modally with its fields set to `values`; on "OK" returns
    // true with `values` holding what the fields then read, otherwise leaves them.
    virtual bool RunFontProperties(FontProperties& values) = 0;
    // The window's title marks a font changed since it was read or written.
    virtual void ShowChanged(bool changed) { (void)changed; }
};

inline const std::string MainTitle = "Vorlith font converter";
inline const std::string TranslateTitle = "Translate";

// The title of a window, marked while the font has changes that are not written.
std::string WindowTitle(const std::string& title, bool changed);

// The question before changes that are not written are dropped, and its three answers.
inline const std::string UnwrittenMessage = "The font has changes that are not written!";
inline const std::string UnwrittenDetail = "Write them with the output dialog and Go!, drop them, or go back.";
inline const std::string WriteAnswer = "Write...";
inline const std::string DropAnswer = "Drop changes";
inline const std::string BackAnswer = "Back";

// What the views show as the tooltips of their clickable parts.
inline const std::string StatusBarHint = "Click to change the space width and gaps (Alt+Enter)";
inline const std::string StripHint = "Left button: colour of level 9, right button: level 0 (Ctrl+9, Ctrl+0)";

}  // namespace vorlith

/*
 * Opens the real main window through the shared fixture and holds its frame, places, captions, tab
 * order, keys and status panels to exact values. Places are client coordinates at 96 dpi; the
 * scaling test sends a new dpi and expects the same places multiplied. Tables name controls by
 * their getters, so one loop serves several. Where an action opens a dialog, the answer is queued
 * on `host` first, because it is used up while the action runs.
 */
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace vorlith::win32::test {
namespace {

using MainWindowLayout = WindowTest;

TEST_F(MainWindowLayout, FixedWindowWithSystemMenuAndMinimiseBoxOnly) {
    EXPECT_EQ(TextOf(window.Handle()), L"Vorlith font converter");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_STYLE));
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    // GetClientRect gives left and top as 0, so right and bottom are the client area's width and
    // height.
    RECT client;
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, 332);
    EXPECT_EQ(client.bottom, 143);
}

TEST_F(MainWindowLayout, WindowIsCentredOnTheDesktop) {
    RECT outer;
    GetWindowRect(window.Handle(), &outer);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set first, and rcWork would then stay all zero.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // Opposite margins may differ by one pixel, because an odd remainder has no equal halves: 689
    // spare pixels split into 344 and 345. They are measured in the work area, so a taskbar shifts
    // the centre.
    EXPECT_LE(std::abs((outer.left - area.left) - (area.right - outer.right)), 1);
    EXPECT_LE(std::abs((outer.top - area.top) - (area.bottom - outer.bottom)), 1);
}

// Control points to a const getter, applied as (window.*row.Control)(), so the handle is fetched
// when the row runs. Box holds edges, not sizes: 255 to 325 is 70 wide. The label table leaves
// Box.right at 0, and its test does not read it.
struct ControlRow {
    const char* Name;
    HWND (MainWindow::*Control)() const;
    RECT Box;
    const wchar_t* Caption;
};

TEST_F(MainWindowLayout, ControlsStandAtTheirPlacesWithTheirCaptions) {
    const std::vector<ControlRow> rows = {
        {"OpenB", &MainWindow::OpenB, {255, 5, 325, 28}, L"Input file"},
        {"SaveB", &MainWindow::SaveB, {255, 37, 325, 60}, L"Output file"},
        {"GoB", &MainWindow::GoB, {256, 99, 326, 122}, L"Go!"},
        {"StatBar", &MainWindow::StatBar, {0, 127, 332, 143}, L""},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const RECT box = PlaceOf((window.*row.Control)());
        EXPECT_EQ(box.left, row.Box.left);
        EXPECT_EQ(box.top, row.Box.top);
        EXPECT_EQ(box.right, row.Box.right);
        EXPECT_EQ(box.bottom, row.Box.bottom);
        EXPECT_EQ(TextOf((window.*row.Control)()), row.Caption);
    }
}

TEST_F(MainWindowLayout, LabelsStandAtTheirPlacesAsWideAsTheirCaptions) {
    const std::vector<ControlRow> rows = {
        {"OpenLabel", &MainWindow::OpenLabel, {13, 8, 0, 21}, L"( F i l e  n o t  s e l e c t e d )"},
        {"SaveLabel", &MainWindow::SaveLabel, {13, 44, 0, 57}, L"( F i l e  n o t  s e l e c t e d )"},
        {"Label2", &MainWindow::Label2, {255, 65, 0, 78}, L"Vorlith fonts"},
        {"Label3", &MainWindow::Label3, {258, 82, 0, 95}, L"Translate..."},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.Name);
        HWND label = (window.*row.Control)();
        const RECT box = PlaceOf(label);
        EXPECT_EQ(box.left, row.Box.left);
        EXPECT_EQ(box.top, row.Box.top);
        EXPECT_EQ(box.bottom, row.Box.bottom);
        EXPECT_EQ(TextOf(label), row.Caption);
        // A fresh DC holds the system's default font, so the label's own is selected before
        // measuring; otherwise text.cx would be the width in another face. The old font goes back
        // before the DC is released.
        HDC dc = GetDC(label);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, row.Caption, static_cast<int>(wcslen(row.Caption)), &text);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        EXPECT_EQ(box.right - box.left, text.cx);
        // Nothing runs into the buttons.
        EXPECT_LE(box.right, row.Box.left < 250 ? 255 : 332);
    }
}

TEST_F(MainWindowLayout, TabGoesFromInputFileToOutputFileToGoToTheLink) {
    // GetNextDlgTabItem passes over disabled controls, so both buttons are enabled first; with
    // them disabled, the step from OpenB would land on Label3.
    EnableWindow(window.SaveB(), TRUE);
    EnableWindow(window.GoB(), TRUE);
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), window.OpenB(), FALSE), window.SaveB());
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), window.SaveB(), FALSE), window.GoB());
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), window.GoB(), FALSE), window.Label3());
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), window.Label3(), FALSE), window.OpenB());
}

// Every function without the mouse: Space on the link opens the Translate window, Alt+Enter the
// properties, Ctrl+9 and Ctrl+0 the colours of level 9 and level 0; other keys are the window's.
TEST_F(MainWindowLayout, EveryFunctionIsReachedFromTheKeyboard) {
    LoadSampleFont();
    SetFocus(window.Label3());
    SendMessageW(window.Label3(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(window.Label3(), WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_NE(window.TranslateF(), nullptr);

    // Posted rather than sent, so the click waits in the message queue until a loop dispatches it.
    // The queue found empty afterwards shows that the dialog took its script.
    host.PropertiesScripts.push_back(
        [](FontPropertiesDialog& dialog) { PostMessageW(dialog.Button2(), BM_CLICK, 0, 0); });
    EXPECT_TRUE(window.KeyPressed(VK_RETURN, true, false));
    EXPECT_TRUE(host.PropertiesScripts.empty());
    // Answers are used in order: Ctrl+9 takes the first for HighColor, Ctrl+0 the second for
    // LowColor.
    host.ColorAnswers = {RGB(0, 0, 255), RGB(0, 255, 255)};
    EXPECT_TRUE(window.KeyPressed('9', false, true));
    EXPECT_TRUE(window.KeyPressed('0', false, true));
    EXPECT_EQ(window.Flow().Engine().Ramp.HighColor, RGB(0, 0, 255));
    EXPECT_EQ(window.Flow().Engine().Ramp.LowColor, RGB(0, 255, 255));
    EXPECT_FALSE(window.KeyPressed(VK_RETURN, false, false));
    EXPECT_FALSE(window.KeyPressed('9', false, false));
}

TEST_F(MainWindowLayout, StatusBarHasFourPanelsOfTheirWidths) {
    // SB_GETPARTS returns right edges, not widths: 80, 165 and 250 mean panels 80, 85 and 85 wide.
    // Since -1 means up to the window's edge, SB_GETRECT is asked for the real figure.
    std::array<int, 4> edges{};
    ASSERT_EQ(SendMessageW(window.StatBar(), SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())), 4);
    // The last one is cut short by the window's edge; it runs to that edge.
    EXPECT_EQ(edges, (std::array<int, 4>{80, 165, 250, -1}));
    RECT last{};
    SendMessageW(window.StatBar(), SB_GETRECT, 3, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(last.right, 332);
}

LOGFONTW FaceOf(HWND control) {
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(face), &face);
    return face;
}

// Each panel's text fits inside it, with room for its borders, in the status bar's font.
void ExpectPanelTextsFit(HWND statBar, const std::vector<std::string>& panels) {
    HDC dc = GetDC(statBar);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(statBar, WM_GETFONT, 0, 0)));
    // Indexes 0 to 3 are read without a check, so `panels` must hold at least four texts.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(panels[static_cast<std::size_t>(i)]);
        RECT part{};
        SendMessageW(statBar, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&part));
        const std::wstring text = Wide(panels[static_cast<std::size_t>(i)]);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        // In a rectangle 85 wide, a text of 79 passes and one of 80 fails.
        EXPECT_LE(extent.cx + 6, part.right - part.left) << "panel is " << part.right - part.left << " wide";
        EXPECT_LE(extent.cy, part.bottom - part.top);
    }
    SelectObject(dc, old);
    ReleaseDC(statBar, dc);
}

// Five digits make the texts wider than their panels in the window's font: the panels take
// the same face at the same height, narrowed as far as the widest text needs.
TEST_F(MainWindowLayout, PanelTextsFitTheirPanelsUpToFiveDigits) {
    FontModel widest = SampleFont(65535, 65535, 65535);
    widest.MaxHeight = 65535;
    for (const FontModel& font : {SampleFont(1, 2, 5), widest, SampleFont(30, 30, 30)}) {
        LoadSampleFont(font);
        SCOPED_TRACE(Panel(1));
        ExpectPanelTextsFit(window.StatBar(), Panels());
        // A negative lfHeight is the character height. It must stay -11 in each round: narrowing
        // may change the letters' width but not their height or face.
        EXPECT_EQ(FaceOf(window.StatBar()).lfHeight, -11);
        EXPECT_EQ(std::wstring(FaceOf(window.StatBar()).lfFaceName), FaceOf(window.OpenB()).lfFaceName);
    }
}

// A monitor of 144 dpi: every place and the strip half as large again.
TEST_F(MainWindowLayout, EverythingScalesWithTheMonitor) {
    RECT outer;
    GetWindowRect(window.Handle(), &outer);
    RECT suggested{outer.left, outer.top, outer.left + 600, outer.top + 400};
    // WM_DPICHANGED carries the dpi in both halves of wParam and a suggested window rectangle in
    // lParam. That rectangle is 600 wide, yet the status bar must end at 498, which is 332 × 1.5.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window.Dpi(), 144u);
    // Each edge is the 96 dpi edge times 1.5, halves rounded up: OpenB's 255, 5, 325, 28 give
    // 382.5, 7.5, 487.5, 42 and so 383, 8, 488, 42.
    const std::vector<std::pair<HWND, RECT>> rows = {
        {window.OpenB(), {383, 8, 488, 42}},
        {window.SaveB(), {383, 56, 488, 90}},
        {window.GoB(), {384, 149, 489, 183}},
        {window.StatBar(), {0, 191, 498, 215}},
    };
    for (const auto& [control, expected] : rows) {
        const RECT box = PlaceOf(control);
        EXPECT_EQ(box.left, expected.left);
        EXPECT_EQ(box.top, expected.top);
        EXPECT_EQ(box.right, expected.right);
        EXPECT_EQ(box.bottom, expected.bottom);
    }
    EXPECT_EQ(PlaceOf(window.OpenLabel()).left, 20);
    EXPECT_EQ(PlaceOf(window.OpenLabel()).top, 12);
    // -11 × 1.5 is -16.5, which rounds away from zero to -17.
    EXPECT_EQ(FaceOf(window.OpenB()).lfHeight, -17);
    EXPECT_EQ(FaceOf(window.StatBar()).lfHeight, -17);

    const Picture shown(window.Handle());
    // The outline two pixels thick from (15, 107) to (368, 182); swatch 1 from x 30 to 47, y 150 to 167.
    EXPECT_EQ(shown.At(15, 107), RGB(0, 0, 0));
    EXPECT_EQ(shown.At(16, 108), RGB(0, 0, 0));
    // The far corner comes from scaling the edges just past it: 246 × 1.5 is 369 and 122 × 1.5 is
    // 183, so the last black pixel is (368, 182).
    EXPECT_EQ(shown.At(368, 182), RGB(0, 0, 0));
    EXPECT_NE(shown.At(17, 109), RGB(0, 0, 0));
    EXPECT_EQ(shown.At(30, 150), RGB(0, 0x1C, 0));
    EXPECT_EQ(shown.At(47, 167), RGB(0, 0x1C, 0));
    EXPECT_NE(shown.At(48, 167), RGB(0, 0x1C, 0));
    EXPECT_NE(shown.At(29, 150), RGB(0, 0x1C, 0));
}

}  // namespace
}  // namespace vorlith::win32::test

/*
 * Drives the font properties dialog with window messages and checks its layout, its number ranges
 * and what it writes to the loaded font. Tests that run it as a user would first queue a script in
 * host.PropertiesScripts, then call ClickStatusBar, which opens the dialog; the script types into
 * the fields and posts the click or close that ends it. When ClickStatusBar returns, the tests
 * compare the engine's font with what they expect.
 */
#include <functional>
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace vorlith::win32::test {
namespace {

using FontPropertiesTest = WindowTest;

// Returns before the message is handled: it waits in the thread's queue until a message loop takes
// it. A script can so queue keys and a button click in order and finish before the dialog acts on
// them.
void Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    PostMessageW(window, message, wParam, lParam);
}

TEST_F(FontPropertiesTest, DialogHasItsCaptionSizeAndNoBorderIcons) {
    HWND dialog = window.FProp().Handle();
    EXPECT_EQ(TextOf(dialog), L"Font properties");
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window.Handle());
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
    EXPECT_EQ(style & WS_SYSMENU, 0u);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 168);
    EXPECT_EQ(client.bottom, 121);
}

// One control and where it belongs. Control wraps a pointer to a member function, so calling it
// with the dialog yields the window handle. Box holds left, top, right and bottom, not a size: {2,
// 95, 72, 118} is 70 wide and 23 high.
struct PlaceRow {
    const char* Name;
    std::function<HWND(FontPropertiesDialog&)> Control;
    RECT Box;
    const wchar_t* Caption;
};

TEST_F(FontPropertiesTest, ControlsStandAtTheirPlaces) {
    const std::vector<PlaceRow> rows = {
        {"Button1", &FontPropertiesDialog::Button1, {2, 95, 72, 118}, L"OK"},
        {"Button2", &FontPropertiesDialog::Button2, {96, 95, 166, 118}, L"Cancel"},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.Name);
        HWND control = row.Control(window.FProp());
        const RECT box = PlaceOf(control);
        EXPECT_EQ(box.left, row.Box.left);
        EXPECT_EQ(box.top, row.Box.top);
        EXPECT_EQ(box.right, row.Box.right);
        EXPECT_EQ(box.bottom, row.Box.bottom);
        EXPECT_EQ(TextOf(control), row.Caption);
    }
}

// The texts stand at their places as wide as their captions, up to their fields.
TEST_F(FontPropertiesTest, TextsStandAtTheirPlacesAsWideAsTheirCaptions) {
    // Box.right is a limit here, not an expected edge: it is where the field beside the text
    // begins, 115 for SpinEdit3 and SpinEdit5 and 116 for SpinEdit4.
    const std::vector<PlaceRow> rows = {
        {"StaticText2", &FontPropertiesDialog::StaticText2, {4, 9, 115, 26}, L"Space charcter width"},
        {"StaticText3", &FontPropertiesDialog::StaticText3, {4, 39, 116, 56}, L"Horizontal gap"},
        {"StaticText4", &FontPropertiesDialog::StaticText4, {4, 69, 115, 86}, L"Vertical gap"},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.Name);
        HWND control = row.Control(window.FProp());
        const RECT box = PlaceOf(control);
        EXPECT_EQ(box.left, row.Box.left);
        EXPECT_EQ(box.top, row.Box.top);
        EXPECT_EQ(box.bottom, row.Box.bottom);
        EXPECT_LE(box.right, row.Box.right) << "runs into its field";
        EXPECT_EQ(TextOf(control), row.Caption);
        HDC dc = GetDC(control);
        // A device context from GetDC starts with the system font, so the dialog's font, asked of
        // Button1, has to be selected before measuring. The old font goes back in before the
        // context is released.
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window.FProp().Button1(), WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, row.Caption, static_cast<int>(wcslen(row.Caption)), &text);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        // The smaller of text width and room: StaticText2 has 115 - 4 = 111 pixels, so a caption
        // measuring 90 gives a label of 90, and one measuring 120 a label of 111.
        EXPECT_EQ(box.right - box.left, std::min<int>(text.cx, row.Box.right - row.Box.left));
    }
}

// Field is a pointer to a member function, called through .* on the dialog. Min and Max are both
// inclusive.
struct FieldRow {
    const char* Name;
    SpinEdit& (FontPropertiesDialog::*Field)();
    RECT Box;
    int Min;
    int Max;
};

// Field and arrows together fill the place of the spin edit.
TEST_F(FontPropertiesTest, FieldsStandAtTheirPlacesWithTheirRangesAndTwoCharacters) {
    const std::vector<FieldRow> rows = {
        {"SpinEdit3", &FontPropertiesDialog::SpinEdit3, {115, 4, 165, 26}, 1, 30},
        {"SpinEdit4", &FontPropertiesDialog::SpinEdit4, {116, 34, 166, 56}, 0, 30},
        {"SpinEdit5", &FontPropertiesDialog::SpinEdit5, {115, 64, 165, 86}, 0, 30},
    };
    for (const FieldRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SpinEdit& field = (window.FProp().*row.Field)();
        const RECT editor = PlaceOf(field.Editor());
        const RECT arrows = PlaceOf(field.Arrows());
        EXPECT_EQ(editor.left, row.Box.left);
        EXPECT_EQ(editor.top, row.Box.top);
        EXPECT_EQ(editor.bottom, row.Box.bottom);
        EXPECT_EQ(arrows.left, editor.right);
        EXPECT_EQ(arrows.right, row.Box.right);
        EXPECT_EQ(arrows.top, row.Box.top);
        EXPECT_EQ(arrows.bottom, row.Box.bottom);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(field.Arrows(), UDM_GETBUDDY, 0, 0)), field.Editor());
        // Both start at -1, which matches no expected bound, so a message that wrote nothing back
        // would fail the test.
        int low = -1;
        int high = -1;
        SendMessageW(field.Arrows(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        EXPECT_EQ(low, row.Min);
        EXPECT_EQ(high, row.Max);
        EXPECT_EQ(SendMessageW(field.Editor(), EM_GETLIMITTEXT, 0, 0), 2);
    }
}

TEST_F(FontPropertiesTest, StatusBarClickWithoutAnInputOpensNothing) {
    ClickStatusBar();
    EXPECT_FALSE(IsWindowVisible(window.FProp().Handle()));
    EXPECT_TRUE(host.PropertiesScripts.empty());
}

// What the user does in the open dialog, from the fields' texts as they opened.
struct DialogRow {
    const char* Name;
    FontModel Loaded;
    // Order is SpinEdit3, SpinEdit4, SpinEdit5, thus space width, horizontal gap, vertical gap,
    // the same as in Typed and Stored. SampleFont takes the two gaps first and the space width
    // last: SampleFont(3, 4, 0) shows 1, 3, 4.
    std::array<const wchar_t*, 3> Shown;
    // Texts typed into the three fields (null: left alone).
    std::array<const wchar_t*, 3> Typed;
    // How the dialog is left: a button, or a close by another way.
    enum class Leave { Ok, Cancel, Close, EnterThenCancel } How;
    std::array<std::uint16_t, 3> Stored;  // SpaceWidth, HorzGap, VertGap
};

TEST_F(FontPropertiesTest, DialogShowsTheMetricsLimitedAndStoresWhatOkTakes) {
    using Leave = DialogRow::Leave;
    // A loaded value is limited for display, while the font keeps it until OK: a gap of 40 shows
    // 30, and OK stores 30 but Cancel leaves 40. Typed text is limited by the time OK stores it,
    // so 99 gives 30 and -3 gives 0; text without a number gives the field's minimum, 1 for the
    // space width and 0 for the gaps.
    const std::vector<DialogRow> rows = {
        {"space width 0 shows 1", SampleFont(3, 4, 0), {L"1", L"3", L"4"}, {}, Leave::Ok, {1, 3, 4}},
        {"gap of 40 shows 30", SampleFont(40, 2, 5), {L"5", L"30", L"2"}, {}, Leave::Ok, {5, 30, 2}},
        {"cancel keeps 40", SampleFont(40, 2, 5), {L"5", L"30", L"2"}, {}, Leave::Cancel, {5, 40, 2}},
        {"typed 99 stores 30",
         SampleFont(1, 2, 5),
         {L"5", L"1", L"2"},
         {nullptr, L"99", nullptr},
         Leave::Ok,
         {5, 30, 2}},
        {"emptied fields give their minimum",
         SampleFont(1, 2, 5),
         {L"5", L"1", L"2"},
         {L"", L"", L"x"},
         Leave::Ok,
         {1, 0, 0}},
        {"typed numbers", SampleFont(1, 2, 5), {L"5", L"1", L"2"}, {L"12", L"0", L"-3"}, Leave::Ok, {12, 0, 0}},
        {"cancel after changes",
         SampleFont(1, 2, 5),
         {L"5", L"1", L"2"},
         {L"12", L"7", L"9"},
         Leave::Cancel,
         {5, 1, 2}},
        {"closed another way", SampleFont(1, 2, 5), {L"5", L"1", L"2"}, {L"12", L"7", L"9"}, Leave::Close, {5, 1, 2}},
        {"Enter is no OK",
         SampleFont(1, 2, 5),
         {L"5", L"1", L"2"},
         {L"12", nullptr, nullptr},
         Leave::EnterThenCancel,
         {5, 1, 2}},
    };
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Metrics set by the row before are a change of the font: asked about, and dropped.
        if (window.Flow().Changed()) host.ChangesAnswers.push_back(ChangesAnswer::Drop);
        LoadSampleFont(row.Loaded);
        const std::vector<std::string> before = Panels();
        std::array<std::wstring, 3> shown;
        // The script captures row and shown by reference, so it has to run within this pass of the
        // loop. It does so during ClickStatusBar, and the check for an empty queue afterwards
        // proves that it was taken.
        host.PropertiesScripts.push_back([&](FontPropertiesDialog& dialog) {
            std::array<SpinEdit*, 3> fields{&dialog.SpinEdit3(), &dialog.SpinEdit4(), &dialog.SpinEdit5()};
            for (std::size_t i = 0; i < fields.size(); ++i) {
                shown[i] = fields[i]->Text();
                if (row.Typed[i] != nullptr) SetWindowTextW(fields[i]->Editor(), row.Typed[i]);
            }
            switch (row.How) {
                case Leave::Ok:
                    Post(dialog.Button1(), BM_CLICK);
                    break;
                case Leave::Cancel:
                    Post(dialog.Button2(), BM_CLICK);
                    break;
                case Leave::Close:
                    Post(dialog.Handle(), WM_CLOSE);
                    break;
                case Leave::EnterThenCancel:
                    // The click on Cancel waits behind Enter in the queue. Were Enter taken as OK,
                    // the dialog would close first with 12 stored as the space width; the expected
                    // 5 rules that out.
                    Post(dialog.SpinEdit3().Editor(), WM_KEYDOWN, VK_RETURN, 1);
                    Post(dialog.SpinEdit3().Editor(), WM_KEYUP, VK_RETURN, 0xC0000001);
                    Post(dialog.Button2(), BM_CLICK);
                    break;
            }
        });
        ClickStatusBar();
        EXPECT_TRUE(host.PropertiesScripts.empty());
        EXPECT_FALSE(IsWindowVisible(window.FProp().Handle()));
        EXPECT_TRUE(IsWindowEnabled(window.Handle()));
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], row.Shown[i]) << "field " << i;
        const FontModel& font = window.Flow().Engine().Font;
        EXPECT_EQ(font.SpaceWidth, row.Stored[0]);
        EXPECT_EQ(font.HorzGap, row.Stored[1]);
        EXPECT_EQ(font.VertGap, row.Stored[2]);
        EXPECT_EQ(font.MaxHeight, row.Loaded.MaxHeight);
        if (row.How == Leave::Ok) {
            // The panels list the space width last, while Stored holds it first, hence the indexes
            // 1, 2, 0.
            EXPECT_EQ(Panels(),
                      (std::vector<std::string>{"Max. Height 30", "Horizontal Gap " + std::to_string(row.Stored[1]),
                                                "Vertical Gap " + std::to_string(row.Stored[2]),
                                                "Space Width " + std::to_string(row.Stored[0])}));
        } else {
            EXPECT_EQ(Panels(), before);
        }
    }
}

// Leaving a field brings its number into the range; a text that is no number stays until read.
TEST_F(FontPropertiesTest, LeavingAFieldBringsItsNumberIntoRange) {
    FontPropertiesDialog& dialog = window.FProp();
    ShowWindow(dialog.Handle(), SW_SHOW);
    SetForegroundWindow(dialog.Handle());
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> rows = {
        {L"99", L"30"}, {L"-5", L"0"}, {L"30", L"30"}, {L"7", L"7"}, {L"ab", L"ab"}};
    for (const auto& [typed, left] : rows) {
        SCOPED_TRACE(Utf8(typed));
        SetFocus(dialog.SpinEdit4().Editor());
        // Without the focus in the field, moving it to Button2 would send no notice of leaving,
        // and the comparison would mean nothing.
        ASSERT_EQ(GetFocus(), dialog.SpinEdit4().Editor());
        SetWindowTextW(dialog.SpinEdit4().Editor(), typed);
        SetFocus(dialog.Button2());
        EXPECT_EQ(dialog.SpinEdit4().Text(), left);
    }
    ShowWindow(dialog.Handle(), SW_HIDE);
}

// Two digits typed a key at a time into each field stay as typed, the caret after them.
TEST_F(FontPropertiesTest, DigitsTypedOneByOneStayAsTyped) {
    LoadSampleFont();
    host.PropertiesScripts.push_back([](FontPropertiesDialog& dialog) {
        for (SpinEdit* field : {&dialog.SpinEdit3(), &dialog.SpinEdit4(), &dialog.SpinEdit5()}) {
            // Selecting the whole text makes the first digit replace it. The caret then has to
            // stay behind the 1: were the field rewritten with the caret at its start, the 3 would
            // land in front and give 31, which OK limits to 30 instead of 13.
            Post(field->Editor(), EM_SETSEL, 0, -1);
            for (const wchar_t key : {L'1', L'3'}) Post(field->Editor(), WM_CHAR, key, 1);
        }
        Post(dialog.Button1(), BM_CLICK);
    });
    ClickStatusBar();
    const FontModel& font = window.Flow().Engine().Font;
    EXPECT_EQ(font.SpaceWidth, 13);
    EXPECT_EQ(font.HorzGap, 13);
    EXPECT_EQ(font.VertGap, 13);
}

// At 144 and 192 dpi no text is cut at its field: where the font is wider than the places
// scaled, the fields move right and the dialog grows; the buttons stay where they were.
TEST_F(FontPropertiesTest, NoTextIsCutAtAnyDpi) {
    FontPropertiesDialog& dialog = window.FProp();
    // Ending at 96 also checks the way back: a dialog grown for 192 dpi has to fit its texts again
    // at the smaller scale.
    for (const UINT dpi : {144u, 192u, 96u}) {
        SCOPED_TRACE(dpi);
        // A window of 172 by 150 at 96 dpi, scaled: 258 by 225 at 144, 344 by 300 at 192. The
        // message carries this rectangle as the suggested new place.
        RECT suggested{0, 0, MulDiv(172, static_cast<int>(dpi), 96), MulDiv(150, static_cast<int>(dpi), 96)};
        SendMessageW(dialog.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT client;
        GetClientRect(dialog.Handle(), &client);
        const std::array<std::pair<HWND, SpinEdit*>, 3> rows{{{dialog.StaticText2(), &dialog.SpinEdit3()},
                                                              {dialog.StaticText3(), &dialog.SpinEdit4()},
                                                              {dialog.StaticText4(), &dialog.SpinEdit5()}}};
        for (const auto& [text, field] : rows) {
            const RECT label = PlaceOf(text);
            HDC dc = GetDC(text);
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
            SIZE extent{};
            const std::wstring caption = TextOf(text);
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
            SelectObject(dc, old);
            ReleaseDC(text, dc);
            // All but a pixel of side bearing, as at 96 dpi.
            EXPECT_GE(label.right - label.left + MulDiv(1, static_cast<int>(dpi), 96), extent.cx) << Utf8(caption);
            EXPECT_LE(label.right, PlaceOf(field->Editor()).left) << Utf8(caption);
            EXPECT_LE(PlaceOf(field->Arrows()).right, client.right) << Utf8(caption);
        }
        EXPECT_EQ(PlaceOf(dialog.Button1()).left, MulDiv(2, static_cast<int>(dpi), 96));
    }
}

TEST_F(FontPropertiesTest, ArrowKeysStepTheFieldByOne) {
    FontPropertiesDialog& dialog = window.FProp();
    dialog.SpinEdit3().SetValue(5);
    ShowWindow(dialog.Handle(), SW_SHOW);
    SetFocus(dialog.SpinEdit3().Editor());
    // Sent straight to the editor, so the step is finished when the call returns and the text can
    // be read at once.
    SendMessageW(dialog.SpinEdit3().Editor(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(dialog.SpinEdit3().Text(), L"6");
    SendMessageW(dialog.SpinEdit3().Editor(), WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(dialog.SpinEdit3().Editor(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(dialog.SpinEdit3().Text(), L"4");
    // At the upper bound another step up changes nothing: 30 stays 30.
    dialog.SpinEdit3().SetValue(30);
    SendMessageW(dialog.SpinEdit3().Editor(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(dialog.SpinEdit3().Text(), L"30");
    ShowWindow(dialog.Handle(), SW_HIDE);
}

}  // namespace
}  // namespace vorlith::win32::test

/*
 * Drives the converter's window through clicks, chosen file names and drop messages, and reads the
 * result back from captions, hints, enabled states and panels. Work runs in one order: an input
 * opens the way to the output button, an output to Go!, and a finished conversion turns that
 * caption into Ok!. Dialogs and error boxes are recorded by the fixture's host, so a test can
 * check both what was asked of the user and what was not. The command line test at the end needs
 * no window.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "ui/ConversionState.h"
#include "ui/MainView.h"
#include "ui/ShortenPath.h"
#include "ui/win32/CommandLine.h"

// DROPFILES, what a drop carries.
#include <shlobj.h>

namespace vorlith::win32::test {
namespace {

using ConversionFlow = WindowTest;

// Strip's tool id in the window's tooltip control.
constexpr UINT_PTR StripHintId = 1;

// Works on a copy in the test's own folder, so whatever is converted from it and the names offered
// beside it stay there too.
std::string CopyOfSample(const TempDir& folder, const std::string& name) {
    const std::string copy = folder.File(name);
    WriteBytes(copy, ReadBytes(VORLITH_SAMPLE_FONT));
    // An empty sample would let a later comparison of bytes pass with nothing compared. EXPECT and
    // not ASSERT, since a fatal assertion cannot be used in a function that returns a value.
    EXPECT_FALSE(ReadBytes(copy).empty()) << VORLITH_SAMPLE_FONT;
    return copy;
}

TEST_F(ConversionFlow, StartsWithNothingChosen) {
    EXPECT_EQ(Caption(window.OpenLabel()), NotSelected);
    EXPECT_EQ(Caption(window.SaveLabel()), NotSelected);
    EXPECT_EQ(Hint(window.OpenLabel()), NotSelected);
    EXPECT_EQ(Hint(window.SaveLabel()), NotSelected);
    EXPECT_TRUE(IsWindowEnabled(window.OpenB()));
    EXPECT_FALSE(IsWindowEnabled(window.SaveB()));
    EXPECT_FALSE(IsWindowEnabled(window.GoB()));
    EXPECT_EQ(Caption(window.GoB()), "Go!");
    EXPECT_EQ(Panels(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Hint(window.StatBar()), StatusBarHint);
    EXPECT_EQ(Utf8(HintOf(window.Hints(), window.Handle(), StripHintId)), StripHint);
}

// A click that got through would leave a trace in one of three places: a save dialog run, an
// error, or a changed caption.
TEST_F(ConversionFlow, DisabledButtonsRaiseNoClick) {
    Click(window.SaveB());
    Click(window.GoB());
    EXPECT_TRUE(host.SaveRuns.empty());
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(Caption(window.GoB()), "Go!");
}

// The sample font to a sheet and the sheet back to a font, by the buttons, gives the font's
// own bytes again.
TEST_F(ConversionFlow, FontToSheetAndBackGivesTheSameBytes) {
    const std::string font = CopyOfSample(folder, "sample.aaf");
    const std::string sheet = folder.File("sample sheet.bmp");
    const std::string again = folder.File("sample again.aaf");

    ChooseInput(font);
    ASSERT_TRUE(host.Errors.empty()) << host.Errors.front().Message;
    EXPECT_TRUE(IsWindowEnabled(window.SaveB()));
    // An input alone is not enough for Go!, which waits for the output name as well.
    EXPECT_FALSE(IsWindowEnabled(window.GoB()));
    EXPECT_EQ(Panel(0), "Max. Height 12");
    ChooseOutput(sheet);
    EXPECT_TRUE(IsWindowEnabled(window.GoB()));
    Click(window.GoB());
    EXPECT_EQ(Caption(window.GoB()), "Ok!");
    EXPECT_TRUE(IsWindowEnabled(window.OpenB()));
    EXPECT_TRUE(IsWindowEnabled(window.SaveB()));
    EXPECT_TRUE(IsWindowEnabled(window.GoB()));

    // A new input drops the output chosen for the last one and takes Ok! back to Go!, so an output
    // must be chosen again before the next click.
    ChooseInput(sheet);
    EXPECT_EQ(Caption(window.GoB()), "Go!");
    EXPECT_EQ(Caption(window.SaveLabel()), NotSelected);
    ChooseOutput(again);
    Click(window.GoB());
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(ReadBytes(again), ReadBytes(font));

    ASSERT_EQ(host.OpenRuns.size(), 2u);
    EXPECT_EQ(host.OpenRuns[0].Filter, "Input file (*.aaf,*.bmp)|*.AAF;*.BMP");
    EXPECT_EQ(host.OpenRuns[0].Title, "Select input file (bitmap or font)");
    ASSERT_EQ(host.SaveRuns.size(), 2u);
    EXPECT_EQ(host.SaveRuns[0].Title, "Select output bitmap file");
    EXPECT_EQ(host.SaveRuns[0].DefaultExt, "bmp");
    EXPECT_EQ(host.SaveRuns[1].Title, "Select output font file");
    EXPECT_EQ(host.SaveRuns[1].DefaultExt, "aaf");
    // The input dialog offers the name last chosen in it; the output dialog the input's name
    // with the other extension, never a name of the other type.
    EXPECT_EQ(host.OpenRuns[1].FileName, font);
    // Cutting three letters keeps the dot: "sample sheet.bmp" is offered as "sample sheet.aaf",
    // whatever name the test then answers with.
    EXPECT_EQ(host.SaveRuns[1].FileName, sheet.substr(0, sheet.size() - 3) + "aaf");
}

// The three metrics differ, so two panels swapped would show up.
TEST_F(ConversionFlow, MetricsShowInThePanelsInTheirOrder) {
    LoadSampleFont(SampleFont(1, 2, 5));
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{"Max. Height 30", "Horizontal Gap 1", "Vertical Gap 2", "Space Width 5"}));
}

// 65535 has all 16 bits set; read as a signed 16-bit number it would show as -1.
TEST_F(ConversionFlow, MetricOf65535ShowsUnsigned) {
    LoadSampleFont(SampleFont(65535, 65535, 65535));
    EXPECT_EQ(Panels(), (std::vector<std::string>{"Max. Height 30", "Horizontal Gap 65535", "Vertical Gap 65535",
                                                  "Space Width 65535"}));
}

// Names as Windows gives them: long, with letters beyond ASCII and an ampersand, which the
// label shows as it is.
TEST_F(ConversionFlow, PathLabelShowsTheShortenedNameAndTheFullPathInItsHint) {
    const std::string folderName = "Polices de Vorlith été & 字 with a long name";
    // Goes through a wide string because a path built from narrow characters on Windows is read in
    // the ANSI code page, which would garble the UTF-8 name.
    std::filesystem::create_directories(std::filesystem::path(Wide(folder.File(folderName))));
    const std::string path = folder.File(folderName + "\\title & co.aaf");
    WriteBytes(path, WriteAaf(SampleFont()));
    ChooseInput(path);
    ASSERT_TRUE(host.Errors.empty());
    EXPECT_EQ(Hint(window.OpenLabel()), path);
    std::string shortened = path;
    ShortenPath(shortened, '\\');
    EXPECT_EQ(Caption(window.OpenLabel()), shortened);
    EXPECT_LE(Utf8(TextOf(window.OpenLabel())).size(), path.size());
    // An ampersand is no mnemonic: the label is as wide as the whole caption.
    const RECT label = PlaceOf(window.OpenLabel());
    const Picture shown(window.OpenLabel());
    EXPECT_EQ(shown.Width(), label.right - label.left);
    int ink = 0;
    // Counts the dark pixels along one row of the label, those with green below 128, as a sign
    // that text was really painted and not just stored.
    for (int x = 0; x < shown.Width(); ++x) ink += GetGValue(shown.At(x, 6)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 10) << "the label draws no caption";
}

// No picture.jpg is written here, so the complaint is about the type even with no file behind the
// name.
TEST_F(ConversionFlow, WrongTypeOfFileKeepsThePreviousInput) {
    LoadSampleFont();
    ChooseInput(folder.File("picture.jpg"));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Wrong type of file!");
    EXPECT_EQ(Hint(window.OpenLabel()), folder.File("sample.aaf"));
    EXPECT_TRUE(IsWindowEnabled(window.SaveB()));
}

// Only the input dialog resets the caption when cancelled; cancelling the output dialog leaves
// Ok!. Go! stays enabled because both earlier choices are kept.
TEST_F(ConversionFlow, CancelledInputDialogTurnsOkBackIntoGo) {
    LoadSampleFont();
    ChooseOutput(folder.File("out.bmp"));
    Click(window.GoB());
    ASSERT_EQ(Caption(window.GoB()), "Ok!");
    ChooseOutput(std::nullopt);
    EXPECT_EQ(Caption(window.GoB()), "Ok!");
    ChooseInput(std::nullopt);
    EXPECT_EQ(Caption(window.GoB()), "Go!");
    EXPECT_TRUE(IsWindowEnabled(window.GoB()));
}

// What Explorer sends when files are dropped on the window.
HDROP DropOf(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (const std::wstring& name : names) list += name + L'\0';
    // A second null ends the list: names "a" and "b" become a, null, b, null, null, five
    // characters in all.
    list += L'\0';
    // GHND gives movable memory filled with zeros, so the header fields not set below are zero.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The offset counts bytes from the start of the header, and must match where the copy below
    // puts the names, right behind it.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(drop + 1));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(ConversionFlow, FileDroppedOnTheWindowIsTakenAsTheInput) {
    const std::string font = folder.File("dropped é.aaf");
    WriteBytes(font, WriteAaf(SampleFont()));
    // SendMessageW returns only once the window has handled the drop, so the checks can follow at
    // once.
    SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({Wide(font)})), 0);
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(Hint(window.OpenLabel()), font);
    EXPECT_EQ(Panel(3), "Space Width 5");
    EXPECT_TRUE(IsWindowEnabled(window.SaveB()));
}

TEST_F(ConversionFlow, DroppedFileOfAnotherTypeIsRefusedByTheFlow) {
    SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({Wide(folder.File("notes.txt"))})), 0);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Wrong type of file!");
    EXPECT_EQ(Hint(window.OpenLabel()), NotSelected);
}

TEST_F(ConversionFlow, SeveralFilesDroppedAtOnceAreLeftAlone) {
    // Both are valid fonts, so it is their number and not their type that leaves the input
    // unchosen, and no error is shown.
    WriteBytes(folder.File("a.aaf"), WriteAaf(SampleFont()));
    WriteBytes(folder.File("b.aaf"), WriteAaf(SampleFont()));
    SendMessageW(window.Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf({Wide(folder.File("a.aaf")), Wide(folder.File("b.aaf"))})), 0);
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(Hint(window.OpenLabel()), NotSelected);
}

// No value in File means that the line names no file to open.
struct CommandLineRow {
    const wchar_t* Line;
    std::optional<std::wstring> File;
};

TEST(CommandLine, FirstArgumentBecomesAFullPath) {
    // With no buffer the call returns the size needed, terminating null included.
    std::vector<wchar_t> current(GetCurrentDirectoryW(0, nullptr), L'\0');
    GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
    std::wstring here = current.data();
    // A drive's root, such as C:\, already ends in a backslash; other folders do not.
    if (here.back() != L'\\') here += L'\\';
    // An empty quoted argument counts as none, a bare name is joined to the current folder, ".."
    // is resolved, and a second file is ignored.
    const std::vector<CommandLineRow> rows = {
        {L"vorlith-fontconv-gui.exe", std::nullopt},
        {L"vorlith-fontconv-gui.exe \"\"", std::nullopt},
        {L"vorlith-fontconv-gui.exe title.aaf", here + L"title.aaf"},
        {L"\"C:\\Program Files\\Vorlith\\vorlith-fontconv-gui.exe\" \"D:\\Fonts été\\title 2.aaf\"",
         L"D:\\Fonts été\\title 2.aaf"},
        {L"vorlith-fontconv-gui.exe D:\\fonts\\..\\sheets\\title.bmp other.aaf", L"D:\\sheets\\title.bmp"},
    };
    for (const CommandLineRow& row : rows) {
        SCOPED_TRACE(Utf8(row.Line));
        const std::optional<std::string> file = FileFromCommandLine(row.Line);
        // Stops on a mismatch, so that the expected name is never read when the row has none.
        ASSERT_EQ(file.has_value(), row.File.has_value());
        if (file) {
            EXPECT_EQ(*file, Utf8(*row.File));
        }
    }
}

}  // namespace
}  // namespace vorlith::win32::test

// The Translate window's code tables: a table file chosen beside the code pages, a table made
// for the text, and the text written for the game through either.

#include <filesystem>
#include <set>
#include <span>

#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "text/CodeTableFile.h"
#include "text/GameText.h"
#include "text/MakeCodeTable.h"
#include "ui/InputFiles.h"
#include "ui/Notices.h"
#include "ui/TranslateFlow.h"

namespace vorlith {

namespace {

// The name of the text loaded last with another extension, in its folder; empty before one.
std::string NextToText(const std::string& text, const char* extension) {
    if (text.empty()) {
        return {};
    }
    // Only the last extension is replaced, and the folder stays: "game/vi.txt" with ".tbl" gives
    // "game/vi.tbl", and "vi.v2.txt" gives "vi.v2.tbl".
    return Utf8FromPath(PathFromUtf8(text).replace_extension(extension));
}

// Writes `bytes` as every output of the program is written: a read-only file is kept, and a
// failed write leaves the file as it was; false after the error box.
bool WriteOutputFile(DialogHost& host, const std::string& path, const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The output is one piece that views `bytes` without copying it, so the string has to stay
    // alive and unchanged until the write returns.
    const std::span<const std::uint8_t> whole[] = {{data, bytes.size()}};
    WriteOptions options;
    options.RefuseReadOnly = true;
    const WriteResult written = WritePiecesSafely(PathFromUtf8(path), whole, options);
    if (!written.Ok) {
        host.ShowErrorBox(CannotWriteMessage, written.Reason);
    }
    return written.Ok;
}

}  // namespace

std::string TableChoiceLabel(const std::string& name) { return name + ": code table"; }

void TranslateFlow::ShowChoice() {
    view_.ShowCodeChoice(onTable_ ? TableChoiceLabel(page_->Name()) : page_->Name(), onTable_);
}

void TranslateFlow::UseTable(CodePage table, const std::string& path) {
    // The file becomes the name the table dialog starts from, for opening and for saving alike,
    // since both use tableDialog_.
    tableDialog_.FileName = path;
    // The copy has to come before the move, or table_ would be left with a moved-from page.
    // TableChosen sets page_ from this copy, so the table can be chosen again without reading its
    // file.
    table_ = table;
    page_ = std::move(table);
    onTable_ = true;
    // ShowChoice reads page_ and onTable_, so both are set by now; earlier, the list would show
    // the page that was left.
    ShowChoice();
    PageChanged();
}

void TranslateFlow::TableFileClick() {
    tableDialog_.Title = "Select a code table";
    const std::optional<std::string> chosen = host_.RunOpenDialog(tableDialog_);
    if (!chosen) {
        ShowChoice();
        return;
    }
    CodeTableFile read = ReadCodeTableFile(*chosen);
    if (!read.Page) {
        host_.ShowErrorBox(read.Message, read.Detail);
        ShowChoice();
        return;
    }
    // Notes do not refuse the table: they are joined one to a line, shown, and the table is then
    // used.
    if (!read.Notes.empty()) {
        std::string notes;
        for (const std::string& note : read.Notes) {
            notes += (notes.empty() ? "" : "\n") + note;
        }
        host_.ShowNoteBox("The table gives a character to two codes.", notes);
    }
    UseTable(std::move(*read.Page), *chosen);
}

void TranslateFlow::TableChosen() {
    // With no table loaded yet there is nothing to return to, so the user is asked for a file.
    if (!table_) {
        TableFileClick();
        return;
    }
    page_ = table_;
    onTable_ = true;
    Refresh();
}

void TranslateFlow::MakeTableClick() {
    if (!HasFont()) {
        return;
    }
    if (text_.empty()) {
        host_.ShowErrorBox("There is no text!", "Type or load the text of the translation first.");
        return;
    }
    // A copy, because UseTable replaces page_ further down while the closing listing still has to
    // name the codes taken from the page the table was made on.
    const CodePage base = *page_;
    // The set reduces the text to its distinct characters: "abba" asks for two codes, not four.
    const MadeCodeTable made = MakeCodeTable(base, std::set<char32_t>(text_.begin(), text_.end()), &Font());
    if (!made.Fits()) {
        host_.ShowErrorBox(TooManyCharactersMessage, TooManyCharactersDetail(base, made));
        return;
    }
    if (made.Taken.empty()) {
        host_.ShowNoteBox("No table is needed.",
                          base.Name() + " has a code of its own for every character of the text.");
        return;
    }
    tableDialog_.Title = "Save the code table as";
    if (tableDialog_.FileName.empty()) {
        tableDialog_.FileName = NextToText(textDialog_.FileName, ".tbl");
    }
    const std::optional<std::string> chosen = host_.RunSaveDialog(tableDialog_);
    if (!chosen) {
        return;
    }
    // Only a code page is passed on by its name; a table made on another table gets no base name.
    const std::optional<std::string> basePage = onTable_ ? std::nullopt : std::optional(base.Name());
    // The check runs first and short-circuits, so a refused path is never written to. Either call
    // has shown its own error box when it fails, so the return is silent.
    if (RefuseLoadedInput(*chosen) || !WriteOutputFile(host_, *chosen, FormatMadeTable(made, basePage))) {
        return;
    }
    // Read back as any table is, so that what the window sees is what the file says.
    CodeTableFile read = ReadCodeTableFile(*chosen);
    // The file is already written here; if it cannot be read back it stays on disk, and the window
    // keeps the page it had.
    if (!read.Page) {
        host_.ShowErrorBox(read.Message, read.Detail);
        return;
    }
    UseTable(std::move(*read.Page), *chosen);
    host_.ShowNoteBox("The code table is written.", TakenCodesListing(base, made));
}

bool TranslateFlow::RefuseLoadedInput(const std::string& path) {
    const ConversionState& state = main_.Engine().State;
    if (InputFiles({state.InFileName}).Include(path)) {
        // FontToSheet tells what is loaded: a font when the conversion makes a sheet, a sheet when
        // it makes a font.
        host_.ShowErrorBox(OutputIsInputMessage, "Writing it would replace the " +
                                                     std::string(state.FontToSheet ? "font" : "sheet") +
                                                     " that is loaded: choose another file.");
        return true;
    }
    return false;
}

void TranslateFlow::SaveGameTextClick() {
    if (text_.empty()) {
        host_.ShowErrorBox("There is no text!", "Type or load the text of the translation first.");
        return;
    }
    const GameTextWrite game = EncodeGameText(std::u32string_view(text_.data(), text_.size()), *page_);
    // The text is encoded before the dialog opens, so a character without a code stops the step
    // before a file name is asked for.
    if (game.Unwritable) {
        host_.ShowErrorBox(CharNotInPageMessage, UnwritableDetail(*game.Unwritable, *page_));
        return;
    }
    if (gameTextDialog_.FileName.empty()) {
        gameTextDialog_.FileName = NextToText(textDialog_.FileName, ".bin");
    }
    const std::optional<std::string> chosen = host_.RunSaveDialog(gameTextDialog_);
    if (!chosen) {
        return;
    }
    // Kept before the write is tried, so after a refusal or a failed write the dialog starts from
    // the same name. Once it is set, the name derived from the text is no longer used.
    gameTextDialog_.FileName = *chosen;
    if (RefuseLoadedInput(*chosen) || !WriteOutputFile(host_, *chosen, game.Bytes)) {
        return;
    }
    host_.ShowNoteBox("The text is written for the game.",
                      *chosen + ": " + std::to_string(game.Bytes.size()) + " bytes in " + page_->Name() + ".");
}

}  // namespace vorlith

// The translation's texts: the fuzzer's bytes as UTF-8, fed to the decoder whole and in pieces
// of fuzz-chosen sizes (as a file is read), then counted and checked against a font in one of
// the code pages. Checked: the pieces decode to exactly what the whole does, stopping at the same
// bad byte; what is decoded is the text itself again when encoded; the text reader gives the
// same characters; the counts and the coverage report agree with the characters; a code page
// takes each character it has to its code and back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "text/CodePage.h"
#include "text/Coverage.h"
#include "text/TextFile.h"
#include "text/UnicodeData.h"
#include "text/Utf8Decoder.h"

namespace {

// Names the check that failed, so that a finding says which property it broke.
#define Require(condition) \
    ((condition) ? void() : (std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition), std::abort()))

const char* const PageNames[] = {"cp874",  "cp1250", "cp1251", "cp1252",     "cp1253",     "cp1254",     "cp1255",
                                 "cp1256", "cp1257", "cp1258", "iso-8859-1", "iso-8859-2", "iso-8859-5", "iso-8859-15"};

// Every code page the system has, loaded once; each takes its characters to their codes and back.
const std::vector<vorlith::CodePage>& Pages() {
    static const std::vector<vorlith::CodePage> pages = [] {
        std::vector<vorlith::CodePage> loaded;
        for (const char* name : PageNames) {
            const std::optional<vorlith::CodePageName> found = vorlith::FindCodePage(name);
            Require(found && found->Name == name);
            vorlith::CodePageLoad load = vorlith::LoadCodePage(*found);
            if (!load.Page) continue;
            for (int code = 0; code < 256; ++code) {
                const std::optional<char32_t> c = load.Page->CharOf(code);
                if (c) Require(load.Page->CodeOf(*c) == code);
            }
            loaded.push_back(*load.Page);
        }
        Require(!loaded.empty());
        return loaded;
    }();
    return pages;
}

bool SameError(const std::optional<vorlith::Utf8Error>& a, const std::optional<vorlith::Utf8Error>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->Line == b->Line && a->ByteOffset == b->ByteOffset && a->Byte == b->Byte);
}

// UTF-16 as a Windows editor saves it, judged by the first 512 bytes: its mark, or the high
// bytes of Latin, Greek or Cyrillic (zeros and other controls but the tab and line ends) in
// three places of four on one side and one of four at most on the other.
bool IsUtf16(const std::vector<std::uint8_t>& text) {
    if (text.size() >= 2 && ((text[0] == 0xFF && text[1] == 0xFE) || (text[0] == 0xFE && text[1] == 0xFF))) {
        return true;
    }
    const std::size_t pairs = std::min<std::size_t>(text.size(), 512) / 2;
    if (pairs == 0) return false;
    std::size_t high[2] = {0, 0};
    for (std::size_t i = 0; i < 2 * pairs; ++i) {
        const std::uint8_t b = text[i];
        high[i % 2] += b < 0x20 && b != '\t' && b != '\n' && b != '\r' ? 1 : 0;
    }
    const auto most = [&](std::size_t n) { return 4 * n >= 3 * pairs; };
    const auto few = [&](std::size_t n) { return 4 * n <= pairs; };
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < 2 * pairs; ++i) zeros[i % 2] += text[i] == 0 ? 1 : 0;
    return (most(high[0]) && few(high[1])) || (most(high[1]) && few(high[0])) ||
           ((zeros[0] == pairs) != (zeros[1] == pairs));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<vorlith::CodePage>& pages = Pages();
    FuzzedDataProvider in(data, size);
    const vorlith::CodePage& page = pages[in.ConsumeIntegralInRange<std::size_t>(0, pages.size() - 1)];
    std::uint64_t pieces = in.ConsumeIntegral<std::uint64_t>();
    vorlith::FontModel font;
    for (int word = 0; word < 4; ++word) {
        const std::uint64_t drawn = in.ConsumeIntegral<std::uint64_t>();
        for (int bit = 0; bit < 64; ++bit) {
            if ((drawn >> bit) & 1) font.Headers[word * 64 + bit].Resize(1, 1);
        }
    }
    const std::string name = in.ConsumeRandomLengthString(20);
    const std::vector<std::uint8_t> text = in.ConsumeRemainingBytes<std::uint8_t>();

    // A name the user may give: a known one names a page that is found again by its own name.
    if (const std::optional<vorlith::CodePageName> found = vorlith::FindCodePage(name)) {
        const std::optional<vorlith::CodePageName> again = vorlith::FindCodePage(found->Name);
        Require(again && again->Name == found->Name && again->System.PosixName == found->System.PosixName);
    }

    vorlith::Utf8Decoder whole;
    std::vector<char32_t> chars;
    const bool wholeValid = whole.Feed(text, chars);
    const bool wholeEnds = whole.Finish();
    Require(wholeValid || !wholeEnds);

    // The same text in pieces of 0 to 15 bytes; after a bad byte nothing more is taken.
    vorlith::Utf8Decoder pieced;
    std::vector<char32_t> piecedChars;
    vorlith::CharCounts counts;
    bool piecedValid = true;
    bool lastEmpty = false;
    for (std::size_t at = 0; at < text.size();) {
        // Empty pieces too, but never two in a row, so that the text is always taken to its end.
        std::size_t length = std::min<std::size_t>(pieces & 15, text.size() - at);
        pieces = pieces >> 4 | pieces << 60;
        if (length == 0 && lastEmpty) length = 1;
        lastEmpty = length == 0;
        const std::size_t before = piecedChars.size();
        const bool valid = pieced.Feed(std::span<const std::uint8_t>(text).subspan(at, length), piecedChars);
        Require(piecedValid || (!valid && piecedChars.size() == before));
        if (piecedValid) piecedValid = valid;
        counts.Add(std::span<const char32_t>(piecedChars).subspan(before));
        at += length;
    }
    const bool piecedEnds = pieced.Finish();
    Require(piecedChars == chars && piecedValid == wholeValid && piecedEnds == wholeEnds);
    Require(SameError(pieced.Error(), whole.Error()));

    // What was decoded, encoded again, is where the text begins; all of it when it was valid.
    std::string encoded;
    for (const char32_t c : chars) {
        Require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
        encoded += vorlith::Utf8Of(c);
    }
    const auto sameByte = [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; };
    Require(encoded.size() <= text.size() && std::equal(encoded.begin(), encoded.end(), text.begin(), sameByte));
    Require(!wholeEnds || encoded.size() == text.size());
    if (whole.Error()) {
        // The bad byte is the first of the sequence that went wrong, on the line it stands on.
        const vorlith::Utf8Error& error = *whole.Error();
        Require(error.ByteOffset == encoded.size() && error.ByteOffset < text.size() &&
                text[error.ByteOffset] == error.Byte);
        Require(error.Line ==
                1 + static_cast<std::uint64_t>(
                        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(error.ByteOffset), '\n')));
    }

    // The text reader refuses UTF-16 (a byte order mark of it, or a zero in every other byte of
    // the start and in no byte between) and hands on nothing of it; else it drops a byte order
    // mark at the start and reports the same error.
    std::vector<char32_t> read;
    const vorlith::TextRead result = vorlith::ReadUtf8Text(text, [&](std::span<const char32_t> some) {
        read.insert(read.end(), some.begin(), some.end());
        return true;
    });
    if (IsUtf16(text)) {
        Require(result.Kind == vorlith::TextReadKind::Utf16 && read.empty());
        return 0;
    }
    const std::size_t mark = !chars.empty() && chars.front() == 0xFEFF ? 1 : 0;
    Require(std::equal(read.begin(), read.end(), chars.begin() + static_cast<std::ptrdiff_t>(mark), chars.end()));
    Require(read.size() + mark == chars.size());
    Require((result.Kind == vorlith::TextReadKind::Done) == wholeEnds);
    Require(wholeEnds || (result.Kind == vorlith::TextReadKind::NotUtf8 && SameError(result.Error, whole.Error())));

    // The counts are the characters' own, line ends left out; the report agrees with them, as
    // the game gets them: a letter that the code page writes as a letter and marks is counted as
    // those.
    std::map<char32_t, std::uint64_t> expected;
    for (const char32_t c : chars) {
        if (c != U'\n' && c != U'\r') ++expected[c];
    }
    const std::map<char32_t, std::uint64_t> counted = counts.Counts();
    Require(counted == expected);
    std::map<char32_t, std::uint64_t> written;
    std::uint64_t uses = 0;
    std::vector<char32_t> decomposed;
    for (const auto& [c, n] : expected) {
        const std::optional<std::u32string> writing = page.CodeOf(c) ? std::nullopt : page.WritingOf(c);
        if (writing) decomposed.push_back(c);
        for (const char32_t part : writing.value_or(std::u32string(1, c))) {
            Require(!writing || page.CodeOf(part));
            written[part] += n;
            uses += n;
        }
    }
    const vorlith::CoverageReport report = vorlith::CheckCoverage(font, page, counts);
    Require(report.DistinctChars == written.size() && report.Uses == uses && report.Decomposed == decomposed);
    std::size_t empty = 0;
    for (const auto& [c, n] : written) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (code && !vorlith::HasGlyph(font, *code)) ++empty;
    }
    const auto sameGlyph = [&](std::uint8_t a, std::uint8_t b) {
        const vorlith::TSHeader& first = font.Headers[a];
        const vorlith::TSHeader& second = font.Headers[b];
        return first.Width == second.Width && first.Height == second.Height && first.Glyph == second.Glyph;
    };
    std::size_t emptyListed = 0;
    std::size_t byCode = 0;
    for (std::size_t k = 0; k < report.Missing.size(); ++k) {
        const vorlith::MissingChar& missing = report.Missing[k];
        Require(written.count(missing.Char) == 1 && written.at(missing.Char) == missing.Uses);
        const std::optional<std::uint8_t> code = page.CodeOf(missing.Char);
        if (missing.Kind == vorlith::MissingKind::NotInCodePage) {
            Require(!code && byCode == 0);
            Require(k == 0 || report.Missing[k - 1].Char < missing.Char);
        } else {
            Require(code && missing.Code == code);
            Require(byCode == 0 || *report.Missing[k - 1].Code <= *code);
            ++byCode;
            if (missing.Kind == vorlith::MissingKind::EmptyGlyph) {
                Require(!vorlith::HasGlyph(font, *code));
                ++emptyListed;
            } else {
                // A look-alike has a glyph, the very glyph of another code and character, one all
                // but the same, or, for an accented capital, that of its small letter.
                Require(vorlith::HasGlyph(font, *code) && missing.LikeCode && *missing.LikeCode != *code);
                Require(vorlith::HasGlyph(font, *missing.LikeCode));
                Require(sameGlyph(*code, *missing.LikeCode) ||
                        vorlith::NearlyAlike(font.Headers[*code].Glyph, font.Headers[*missing.LikeCode].Glyph) ||
                        vorlith::SmallLetterOf(missing.Char) == missing.LikeChar);
                Require(page.CharOf(*missing.LikeCode) == missing.LikeChar && missing.LikeChar != missing.Char);
            }
        }
        Require(!vorlith::FormatMissing(missing, page.Name()).empty());
    }
    Require(emptyListed == empty);
    Require(!vorlith::FormatSummary(report, page.Name()).empty());
    return 0;
}

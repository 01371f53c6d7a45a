/*
 * Holds the help for the translators' tools as fixed text and hands it out as two C strings: the
 * usage lines, and the descriptions of the options. Each string is joined from the pieces at its
 * first request and kept in a static variable, so later calls give the same pointer, good until
 * the program ends. The pieces are joined without separators, so each has to bring its own line
 * breaks. Only the range of --weight is worked out at run time, by RangeText from WeightRange; the
 * other figures are typed in and have to be changed by hand together with the code they describe.
 */
#include "cli/TranslatorModes.h"

#include <string>

#include "ui/Limits.h"

namespace vorlith {

namespace {

// Adjacent literals join into one string, so each line needs its own line break at the end;
// without it the next command would run on in the same line. The seven spaces in front keep the
// commands in one column.
constexpr const char* UsageText =
    "       vorlith-fontconv --coverage [--encoding E] [--marks apart] FONT TEXT...\n"
    "       vorlith-fontconv --preview OUT.png [--encoding E] [--text T | --text-file F] FONT\n"
    "       vorlith-fontconv --make-table BASE [--font FONT] TEXT... -o TABLE\n"
    "       vorlith-fontconv --encode TEXT -o OUT --encoding E [--visual]\n"
    "       vorlith-fontconv --decode BYTES -o TEXT --encoding E\n";

// Follows straight after UsageText, which therefore has to end with a line break. A command that
// goes on in a further line is indented by 24 spaces (7 + 16 for the program's name + 1), which
// puts the rest under its first option.
constexpr const char* FillUsageText =
    "       vorlith-fontconv --fill-from FONT.ttf [--encoding E] [--size PX] [--codes LIST]\n"
    "                        [--baseline ROW] [--replace] [--compose yes|no]\n"
    "                        [--accents fit|rise|cut] [--weight N] [--verbose] INPUT OUTPUT\n"
    "       vorlith-fontconv --fill-from OTHER.aaf [--encoding E] [--from-encoding E2]\n"
    "                        [--codes LIST] [--replace] INPUT OUTPUT\n";

// Opens with a line break to stand apart from whatever is printed before it. Descriptions start
// after 23 characters, and their further lines are indented by as much. The 16777216 under
// --coverage is MaxStreamedTextChars (16 * 1024 * 1024) written out, and the exit status 2 is
// ExitCoverageError, so a change of either constant needs a change here. Ș stands in the literal
// as itself and not as an escape, so this file has to stay saved as UTF-8.
constexpr const char* CommonText =
    "\n"
    "For translators (FONT is an AAF font or a sheet; TEXT files are UTF-8):\n"
    "  --encoding E         the game's code page: cp874, cp1250 to cp1258 (also windows-1250),\n"
    "                       iso-8859-1, -2, -5 or -15, any case (default cp1252), or a\n"
    "                       table file of your own: XX=character a line (C0=Ș, C1=U+0219,\n"
    "                       *0A for the line break), # comments, and an optional first\n"
    "                       line @cp1250 for the codes it does not list\n"
    "  --marks apart|on     with a code page that writes letters as a letter and combining\n"
    "                       marks (cp1258, cp1255), which the game sets beside the letter:\n"
    "                       count them as those parts (apart), or as missing (on, the\n"
    "                       default), so that a table gives them codes of their own\n"
    "  --make-table BASE    a table for the TEXT files: BASE's codes, and each character\n"
    "                       they need that BASE lacks (or writes as a letter and a mark) on\n"
    "                       a code whose character they do not use, never a control, a\n"
    "                       digit or an ASCII letter; with --font FONT, codes whose glyph\n"
    "                       is empty first; written to -o TABLE\n"
    "  --encode TEXT        TEXT written as the game's bytes through --encoding, to -o OUT;\n"
    "                       a character it cannot write is named, and nothing is written\n"
    "  --visual             --encode writes each line's right-to-left runs (Hebrew) in the\n"
    "                       order they are seen, as the game sets every character left to\n"
    "                       right (the system's bidirectional algorithm: FriBidi, Uniscribe)\n"
    "  --decode BYTES       the game's bytes read through --encoding, as UTF-8, to -o TEXT\n"
    "  --coverage           list each character of the TEXT files that FONT cannot show, by\n"
    "                       code, with its uses: not in the code page, an empty glyph, or\n"
    "                       the very glyph of a letter that differs from it only by accents\n"
    "                       (\"looks like O\": a placeholder or a lost accent).\n"
    "                       Exit status 0 when all are covered, 1 when some are missing,\n"
    "                       2 on an error (an unreadable font or text, a report that cannot\n"
    "                       be written, a bad command line). A TEXT from a pipe or a device\n"
    "                       is read to 16777216 characters at most (exit status 2 past them)\n"
    "  --preview OUT.png    draw a text with FONT's glyphs and metrics into a PNG: HorzGap\n"
    "                       between characters, a space SpaceWidth wide, lines MaxHeight +\n"
    "                       VertGap apart, each glyph on the line's bottom as in its sheet\n"
    "                       cell, levels in the colours of --low and --high. A character\n"
    "                       FONT lacks is drawn as a box and named on standard error\n"
    "  --text T             the text to draw (default: every glyph of FONT)\n"
    "  --text-file F        the text to draw, from a UTF-8 file\n"
    "  --scale N            draw each pixel N x N, 1 to 16 (default 1)\n"
    "  --align top|bottom   glyphs stand on the line's bottom (default) or hang from its top\n";

// Stops just before --weight, whose line is put together from three pieces. In the examples for
// --codes, 185 and 0xB9 are one code in two notations (11 * 16 + 9), as ő and U+0151 are one
// character. An option too long for its column, such as --accents fit|rise|cut, pushes its first
// line to the right, and the lines after it return to the common column.
constexpr const char* FillText =
    "  --fill-from F.ttf    draw glyphs from a TrueType font into INPUT and write OUTPUT\n"
    "                       (each an AAF font or a sheet): MaxHeight rows, standing on the\n"
    "                       row of INPUT's capitals, levels 0 to 9, as wide as the advance;\n"
    "                       prints the codes filled. Exit status 1 when a character is not\n"
    "                       in the TrueType font (the others are filled and written)\n"
    "  --codes LIST         the codes to draw, such as 185,0xB9,160-175, or characters of\n"
    "                       the code page, such as ő,U+0151; a range leaves out, with a note,\n"
    "                       the codes that are no printable character (default: every\n"
    "                       empty code that the code page maps to a printable character)\n"
    "  --replace            also redraw codes whose glyph is not empty\n"
    "  --size PX            pixels to the em (default: capitals as tall as INPUT's)\n"
    "  --baseline ROW       the row, from the line's top, that capitals stand on\n"
    "                       (default: INPUT's capitals')\n"
    "  --compose yes|no     accented letters made of INPUT's own base letter and the\n"
    "                       mark, and letters drawn like INPUT's letters of another\n"
    "                       script (Cyrillic A) taken from them (yes, the default), or\n"
    "                       rendered whole (no)\n"
    "  --accents fit|rise|cut  marks above the line: Max. Height grown by the rows they\n"
    "                       need, capitals kept whole (rise, the default), letters\n"
    "                       shortened to keep the line (fit), or the ink cut (cut)\n";

// The rest of FillText: --weight's range comes from the fill's own.
constexpr const char* FillWeightText = "  --weight N           pixels added to the stems, ";
// Goes on in the middle of the --weight line: FillWeightText ends with a comma and a space, the
// range comes next, and this piece opens with a space before the default. Changing the start or
// the end of one piece therefore means checking the other.
constexpr const char* FillAfterWeightText =
    " (default: as INPUT's\n"
    "                       stems; 0 renders the letters as they are)\n"
    "  --verbose            name every character the TrueType font lacks\n"
    "  --fill-from OTHER.aaf  take the glyphs from another Vorlith font or sheet, each\n"
    "                       code by its character; prints each code taken and from which\n"
    "  --from-encoding E2   the other font's code page (default: the --encoding)\n";

}  // namespace

// The string belongs to the function, so a caller must not free it.
const char* TranslatorUsageText() {
    // One operand has to be a std::string, since two plain pointers cannot be added.
    static const std::string text = std::string(UsageText) + FillUsageText;
    // The pointer is into the static string; a plain local one would be destroyed on return and
    // leave it dangling.
    return text.c_str();
}

// Works as TranslatorUsageText does, with the one piece that is not fixed text set in the middle
// of the --weight line.
const char* TranslatorHelpText() {
    // Built at the first call and not at start-up, so that WeightRange is set by then, whatever
    // the order in which globals are initialised. The order of the pieces is the order of the
    // printed lines, and the three around the range must stay next to each other.
    static const std::string text =
        std::string(CommonText) + FillText + FillWeightText + RangeText(WeightRange) + FillAfterWeightText;
    return text.c_str();
}

}  // namespace vorlith

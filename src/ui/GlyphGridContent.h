#pragma once

#include <optional>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "text/CodePage.h"
#include "ui/SourceFontFlow.h"
#include "ui/TranslateFlow.h"

namespace vorlith {

// What a glyph grid shows: a font's glyphs in a code page, in level colours, at a zoom, and
// which of them are selected. The Translate window's grids draw from it, in either toolkit.
class GlyphGridContent {
public:
    virtual ~GlyphGridContent() = default;
    virtual bool HasFont() const = 0;
    virtual const FontModel& Font() const = 0;
    virtual const CodePage& Page() const = 0;
    virtual const LevelRamp& Ramp() const = 0;
    virtual int Zoom() const = 0;
    virtual bool IsSelected(int code) const = 0;
    // The glyph that Enter acts on: the one selected last.
    virtual std::optional<int> Current() const = 0;
};

// The loaded font, and its one selected glyph.
class TranslateGridContent final : public GlyphGridContent {
public:
    explicit TranslateGridContent(const TranslateFlow& flow) : flow_(flow) {}
    bool HasFont() const override { return flow_.HasFont(); }
    const FontModel& Font() const override { return flow_.Font(); }
    const CodePage& Page() const override { return flow_.Page(); }
    const LevelRamp& Ramp() const override { return flow_.Ramp(); }
    int Zoom() const override { return flow_.Zoom(); }
    bool IsSelected(int code) const override { return flow_.Selected() == code; }
    std::optional<int> Current() const override { return flow_.Selected(); }

private:
    const TranslateFlow& flow_;
};

// The other font opened beside it, at the loaded font's zoom and in its colours.
class SourceGridContent final : public GlyphGridContent {
public:
    SourceGridContent(const SourceFontFlow& source, const TranslateFlow& translate)
        : source_(source), translate_(translate) {}
    bool HasFont() const override { return source_.HasSource(); }
    const FontModel& Font() const override { return source_.Source(); }
    const CodePage& Page() const override { return source_.SourcePage(); }
    const LevelRamp& Ramp() const override { return translate_.Ramp(); }
    int Zoom() const override { return translate_.Zoom(); }
    bool IsSelected(int code) const override { return source_.IsSelected(code); }
    std::optional<int> Current() const override { return source_.Current(); }

private:
    const SourceFontFlow& source_;
    const TranslateFlow& translate_;
};

}  // namespace vorlith

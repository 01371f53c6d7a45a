#include "text/truetype/StbTrueTypeFace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "text/truetype/TrueTypeTables.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace vorlith {

struct StbTrueTypeFace::Font {
    std::vector<std::uint8_t> Bytes;
    TrueTypeLayout Layout;
    stbtt_fontinfo Info{};
};

namespace {

// stb_truetype's default flatness: how far, in pixels, the segments may stray from a curve.
constexpr float Flatness = 0.35F;
// Sizes past MaxPixelSize are refused before a coordinate could overflow an int.
constexpr int MaxPixelSize = 4096;

struct Vector {
    double X = 0;
    double Y = 0;
};

double Cross(Vector a, Vector b) { return a.X * b.Y - a.Y * b.X; }

struct ShapeFree {
    const stbtt_fontinfo* Info;
    void operator()(stbtt_vertex* vertices) const { stbtt_FreeShape(Info, vertices); }
};
using Shape = std::unique_ptr<stbtt_vertex, ShapeFree>;

// The coordinates of one point of an outline, on-curve or control, in path order.
struct PointRef {
    stbtt_vertex_type* X;
    stbtt_vertex_type* Y;
};

std::vector<std::vector<PointRef>> Contours(std::span<stbtt_vertex> shape) {
    std::vector<std::vector<PointRef>> contours;
    for (stbtt_vertex& v : shape) {
        if (v.type == STBTT_vmove || contours.empty()) {
            contours.emplace_back();
        }
        if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) {
            contours.back().push_back({&v.cx, &v.cy});
        }
        if (v.type == STBTT_vcubic) {
            contours.back().push_back({&v.cx1, &v.cy1});
        }
        contours.back().push_back({&v.x, &v.y});
    }
    return contours;
}

stbtt_vertex_type ToCoordinate(double value) {
    constexpr double Low = std::numeric_limits<stbtt_vertex_type>::min();
    constexpr double High = std::numeric_limits<stbtt_vertex_type>::max();
    return static_cast<stbtt_vertex_type>(std::lround(std::clamp(value, Low, High)));
}

// Widens every stem by `strengthX` and every bar by `strengthY` (font units), keeping the left
// and bottom edges where they are, as FT_Outline_EmboldenXY does: each point moves along the
// bisector of its two edges' outward normals, far enough that both edges move by half the
// strength, and then everything moves by that half up and to the right.
void Embolden(std::span<stbtt_vertex> shape, double strengthX, double strengthY) {
    std::vector<std::vector<PointRef>> contours = Contours(shape);
    std::vector<std::vector<Vector>> points(contours.size());
    double area = 0;
    for (std::size_t c = 0; c < contours.size(); ++c) {
        for (const PointRef& p : contours[c]) {
            points[c].push_back({double(*p.X), double(*p.Y)});
        }
        // stb_truetype ends each contour on its first point.
        if (points[c].size() > 1 && points[c].front().X == points[c].back().X &&
            points[c].front().Y == points[c].back().Y) {
            points[c].pop_back();
        }
        for (std::size_t i = 0; i < points[c].size(); ++i) {
            area += Cross(points[c][i], points[c][(i + 1) % points[c].size()]);
        }
    }
    if (area == 0) {
        return;
    }
    // TrueType draws ink on the right of each contour (clockwise outlines), PostScript on the left.
    const double side = area < 0 ? 1.0 : -1.0;
    const double halfX = strengthX / 2;
    const double halfY = strengthY / 2;
    for (std::size_t c = 0; c < contours.size(); ++c) {
        const std::vector<Vector>& from = points[c];
        const std::size_t n = from.size();
        std::vector<Vector> to(from);
        for (std::size_t i = 0; i < n; ++i) {
            const auto differs = [&](std::size_t k) { return from[k].X != from[i].X || from[k].Y != from[i].Y; };
            std::size_t prev = (i + n - 1) % n;
            while (prev != i && !differs(prev)) {
                prev = (prev + n - 1) % n;
            }
            std::size_t next = (i + 1) % n;
            while (next != i && !differs(next)) {
                next = (next + 1) % n;
            }
            Vector shift;
            if (prev != i && next != i) {
                const Vector in{from[i].X - from[prev].X, from[i].Y - from[prev].Y};
                const Vector out{from[next].X - from[i].X, from[next].Y - from[i].Y};
                const double lengthIn = std::hypot(in.X, in.Y);
                const double lengthOut = std::hypot(out.X, out.Y);
                const Vector a{in.X / lengthIn, in.Y / lengthIn};
                const Vector b{out.X / lengthOut, out.Y / lengthOut};
                const double cosine = a.X * b.X + a.Y * b.Y;
                // A turn sharper than about 160 degrees is left where it is.
                if (cosine > -0.9375) {
                    const double d = cosine + 1;
                    shift = {-side * (a.Y + b.Y), side * (a.X + b.X)};
                    // Where an edge is shorter than the shift, the shift is cut to its length.
                    const double q = side * Cross(a, b);
                    const double l = std::min(lengthIn, lengthOut);
                    shift.X *= halfX * q <= l * d ? halfX / d : l / q;
                    shift.Y *= halfY * q <= l * d ? halfY / d : l / q;
                }
            }
            to[i] = {from[i].X + halfX + shift.X, from[i].Y + halfY + shift.Y};
        }
        for (std::size_t k = 0; k < contours[c].size(); ++k) {
            const Vector& p = k < n ? to[k] : to[0];
            *contours[c][k].X = ToCoordinate(p.X);
            *contours[c][k].Y = ToCoordinate(p.Y);
        }
    }
}

}  // namespace

StbTrueTypeFace::StbTrueTypeFace(std::unique_ptr<Font> font) : font_(std::move(font)) {}

StbTrueTypeFace::~StbTrueTypeFace() = default;

TrueTypeFace::Opened StbTrueTypeFace::Open(std::vector<std::uint8_t> bytes) {
    auto font = std::make_unique<Font>();
    font->Bytes = std::move(bytes);
    TablesChecked checked = CheckTrueTypeTables(font->Bytes);
    if (!checked.Ok) {
        return {nullptr, checked.Reason};
    }
    font->Layout = checked.Layout;
    if (stbtt_InitFont(&font->Info, font->Bytes.data(), static_cast<int>(font->Layout.FontStart)) == 0 ||
        font->Info.index_map != static_cast<int>(font->Layout.CharacterMap)) {
        return {nullptr, "stb_truetype cannot read it as a font."};
    }
    return {std::unique_ptr<TrueTypeFace>(new StbTrueTypeFace(std::move(font))), {}};
}

int StbTrueTypeFace::GlyphIndex(char32_t c) const {
    if (c > 0x10FFFF) {
        return 0;
    }
    const int index = stbtt_FindGlyphIndex(&font_->Info, static_cast<int>(c));
    return index < font_->Layout.GlyphCount ? index : 0;
}

bool StbTrueTypeFace::HasChar(char32_t c) const { return GlyphIndex(c) != 0; }

std::optional<InkBitmap> StbTrueTypeFace::RenderStyled(char32_t c, int pixelSize, const GlyphStyle& style) {
    const int index = GlyphIndex(c);
    if (!style.IsValid() || pixelSize < 1 || pixelSize > MaxPixelSize || index == 0 ||
        !GlyphIsSound(font_->Bytes, font_->Layout, index)) {
        return std::nullopt;
    }
    const stbtt_fontinfo& info = font_->Info;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&info, index, &vertices);
    const Shape shape(vertices, ShapeFree{&info});

    // As FreeType does: the advance rounded to whole pixels, the emboldening added, rounded again.
    const double scale = double(pixelSize) / font_->Layout.UnitsPerEm;
    int advanceWidth = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advanceWidth, &leftBearing);
    InkBitmap ink;
    ink.Advance = static_cast<int>(
        std::floor(std::floor(advanceWidth * scale * style.HorizontalScale + 0.5) + style.Embolden + 0.5));
    if (count <= 0) {
        return ink;
    }
    const std::span<stbtt_vertex> points(vertices, static_cast<std::size_t>(count));
    const auto scaleX = static_cast<float>(scale * style.HorizontalScale);
    const auto scaleY = static_cast<float>(scale * style.VerticalScale);
    if (style.Embolden != 0) {
        Embolden(points, style.Embolden / scaleX, style.Embolden / scaleY);
    }

    int minX = std::numeric_limits<int>::max();
    int minY = minX;
    int maxX = std::numeric_limits<int>::min();
    int maxY = maxX;
    for (const std::vector<PointRef>& contour : Contours(points)) {
        for (const PointRef& p : contour) {
            minX = std::min<int>(minX, *p.X);
            maxX = std::max<int>(maxX, *p.X);
            minY = std::min<int>(minY, *p.Y);
            maxY = std::max<int>(maxY, *p.Y);
        }
    }
    // The box of whole pixels around the outline, rows counted down from the baseline.
    const auto left = static_cast<int>(std::floor(float(minX) * scaleX));
    const auto right = static_cast<int>(std::ceil(float(maxX) * scaleX));
    const auto top = static_cast<int>(std::floor(-float(maxY) * scaleY));
    const auto bottom = static_cast<int>(std::ceil(-float(minY) * scaleY));
    const int width = right - left;
    const int height = bottom - top;
    if (width > MaxBitmapSide || height > MaxBitmapSide || static_cast<long long>(width) * height > MaxBitmapPixels) {
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        return ink;
    }
    ink.Left = left;
    ink.Top = -top;
    ink.Width = width;
    ink.Height = height;
    ink.Coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt__bitmap bitmap{width, height, width, ink.Coverage.data()};
    stbtt_Rasterize(&bitmap, Flatness, vertices, count, scaleX, scaleY, 0, 0, left, top, 1, nullptr);
    return ink;
}

std::string StbTrueTypeFace::Name() const {
    const auto name = [this](int typographic, int plain) {
        std::string text = FontName(font_->Bytes, font_->Layout, typographic);
        return text.empty() ? FontName(font_->Bytes, font_->Layout, plain) : text;
    };
    const std::string family = name(16, 1);
    const std::string style = name(17, 2);
    // A style alone ("Regular") names no font.
    return family.empty() ? std::string() : style.empty() ? family : family + " " + style;
}

}  // namespace vorlith

/*
 * Measures text and draws it into the alpha channel of an RGBA picture with stb_truetype. The
 * constructor loads the typeface once; after that each call turns its pixel size into a scale,
 * reads the line code point by code point and moves a pen by whole pixels. Measure and Draw round
 * kerning and advance in the same way, so a drawn line ends where its measured width says.
 */
#include "web/StbTextRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ashfront {

namespace {

// The next code point of UTF-8 text, moving `at` past it; a broken sequence reads as U+FFFD.
int NextCodePoint(std::string_view text, std::size_t& at) {
    // The lead byte is consumed before any check, so each call moves on by at least one byte and
    // the callers' loops end.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // The number of continuation bytes that follow the lead; -1 marks a continuation byte standing
    // where a lead should be.
    const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0) return 0xFFFD;
    // Keeps the lead's payload bits. For C3 A9 the length is 1, the mask 0x1F and the start 3; the
    // next byte adds 0x29, which gives 0xE9, "é".
    int codePoint = lead & (0x3F >> length);
    for (int i = 0; i < length; ++i) {
        // The byte that breaks the sequence is not consumed: the next call reads it as a lead of
        // its own.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codePoint;
}

int Clamped(int pixelSize) { return std::clamp(pixelSize, TextRasteriser::kSmallestSize, TextRasteriser::kLargestSize); }

}  // namespace

StbTextRasteriser::StbTextRasteriser(const std::filesystem::path& typeface) {
    std::ifstream in(typeface, std::ios::binary);
    // stbtt_InitFont keeps a pointer into these bytes, so file_ must stay unchanged for as long as
    // face_ is used.
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves file_ empty, which is tested first so that stb never
    // reads from an empty buffer.
    if (file_.empty() || !stbtt_InitFont(&face_, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0)))
        throw std::runtime_error("the typeface " + typeface.string() + " cannot be read");
    stbtt_GetFontVMetrics(&face_, &ascent_, &descent_, &lineGap_);
}

float StbTextRasteriser::ScaleFor(int pixelSize) const {
    // Sizes are clamped here, on the one way to a scale, so measuring, line height and drawing
    // agree on an out-of-range size too.
    return stbtt_ScaleForMappingEmToPixels(&face_, static_cast<float>(Clamped(pixelSize)));
}

int StbTextRasteriser::Ascent(int pixelSize) const {
    return static_cast<int>(std::ceil(static_cast<float>(ascent_) * ScaleFor(pixelSize)));
}

int StbTextRasteriser::LineSkip(int pixelSize) {
    // The descent is negative in font units, so subtracting it adds its depth: 1900, -480 and a
    // gap of 0 at a scale of 0.01 make 23.8, rounded up to 24.
    return static_cast<int>(std::ceil(static_cast<float>(ascent_ - descent_ + lineGap_) * ScaleFor(pixelSize)));
}

int StbTextRasteriser::Measure(std::string_view line, int pixelSize) {
    const float scale = ScaleFor(pixelSize);
    int width = 0;
    // Glyph 0 stands for "none before", and is also what stb returns for a character the face
    // lacks, so no kerning follows such a character.
    int previous = 0;
    for (std::size_t at = 0; at < line.size();) {
        const int glyph = stbtt_FindGlyphIndex(&face_, NextCodePoint(line, at));
        width += Advance(previous, glyph, scale);
        previous = glyph;
    }
    return width;
}

void StbTextRasteriser::Draw(std::string_view line, int pixelSize, Coverage into, int left, int top) {
    const float scale = ScaleFor(pixelSize);
    const int baseline = top + Ascent(pixelSize);
    int pen = left;
    int previous = 0;
    for (std::size_t at = 0; at < line.size();) {
        const int glyph = stbtt_FindGlyphIndex(&face_, NextCodePoint(line, at));
        // The kerning with the glyph before moves the pen first; the glyph's own advance after it.
        if (previous) pen += Kerning(previous, glyph, scale);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the pen on the baseline with y downwards, so y0 is negative for
        // what rises above it.
        stbtt_GetGlyphBitmapBox(&face_, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int width = x1 - x0, height = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (width > 0 && height > 0) {
            glyph_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
            stbtt_MakeGlyphBitmap(&face_, glyph_.data(), width, height, width, scale, scale, glyph);
            const int originX = pen + x0;
            const int originY = baseline + y0;
            for (int y = 0; y < height; ++y) {
                const int row = originY + y;
                // Rows and columns outside the picture are skipped one by one, so a glyph across
                // an edge is cut there.
                if (row < 0 || row >= into.height) continue;
                for (int x = 0; x < width; ++x) {
                    const int column = originX + x;
                    if (column < 0 || column >= into.width) continue;
                    // Four bytes per pixel with alpha last: row 2, column 3 of a picture 10 wide
                    // is byte (20 + 3) * 4 + 3 = 95. The colour bytes are left alone.
                    std::uint8_t& alpha = into.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(into.width) +
                                                     static_cast<std::size_t>(column)) * 4 + 3];
                    // The larger coverage wins, so where the boxes of neighbours overlap, the
                    // empty corner of one does not erase the other.
                    alpha = std::max(alpha, glyph_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                   static_cast<std::size_t>(x)]);
                }
            }
        }
        pen += Advance(0, glyph, scale);
        previous = glyph;
    }
}

int StbTextRasteriser::Kerning(int previous, int glyph, float scale) const {
    return static_cast<int>(std::lround(static_cast<float>(stbtt_GetGlyphKernAdvance(&face_, previous, glyph)) * scale));
}

int StbTextRasteriser::Advance(int previous, int glyph, float scale) const {
    // Whole pixels per glyph, as the desktop's hinted text advances.
    int advance = 0, bearing = 0;
    // The bearing is only fetched because the call returns both; Draw gets it through the box's
    // x0.
    stbtt_GetGlyphHMetrics(&face_, glyph, &advance, &bearing);
    return (previous ? Kerning(previous, glyph, scale) : 0) + static_cast<int>(std::lround(static_cast<float>(advance) * scale));
}

}  // namespace ashfront

/*
 * Replays recorded primitives into a metafile sink and supplies the text and bitmap conversions
 * this needs. For each primitive the replay first brings the sink's background, pen, brush or font
 * up to date, then sends the drawing record. It remembers the state the sink last accepted, so
 * runs of primitives with equal state add no further state records. Text is decoded to code points
 * here, and the sink gets it with one advance for each of them.
 */
#include "platform/metafile.h"

#include <algorithm>
#include <optional>

namespace quarn {

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        // The lead byte gives the sequence length and the top bits of the character. For E2 82 AC
        // the lead leaves 2, and the two following bytes add six bits each: 0x82, then 0x20AC.
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            // A sequence cut off by the end of the text counts as malformed; the test also keeps
            // the read inside the buffer.
            if (i + k >= utf8.size()) {
                ok = false;
                break;
            }
            const unsigned char t = static_cast<unsigned char>(utf8[i + k]);
            if ((t & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (t & 0x3F);
        }
        // Well-formed bits can still give no valid character: values above 0x10FFFF, or the
        // surrogates, which belong to UTF-16 alone.
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Skipping just the lead byte lets decoding pick up at the next one. E2 82 41 gives
            // two U+FFFD and then "A", so the valid letter is not lost.
            ++i;
            continue;
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

std::u16string EncodeUtf16(const std::u32string& text) {
    std::u16string out;
    for (char32_t c : text) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // The 20 bits left after the subtraction are split in two halves. U+1F600 leaves
            // 0xF600, giving 0xD83D from the upper ten bits and 0xDE00 from the lower ten.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

char ToCodePage1252(char32_t c) {
    // In these two ranges the code page and Unicode agree, so the value is the byte. Control codes
    // 0x80 to 0x9F fail this test, are not in the table either, and end as "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The 27 characters code page 1252 puts at 0x80..0x9F.
    static const struct {
        char32_t code;
        unsigned char byte;
    } high[] = {{0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
                {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
                {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
                {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
                {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
                {0x017E, 0x9E}, {0x0178, 0x9F}};
    for (const auto& h : high)
        if (h.code == c) return static_cast<char>(h.byte);
    return '?';
}

std::vector<int> EstimatedAdvances(const Font& font, const std::u32string& text) {
    const int size = font.size > 0 ? font.size : 8;
    // A 12-point font gives 8 pixels per character and an 8-point one gives 5. The lower limit of
    // 1 keeps a 1-point font from stacking its characters on one spot.
    return std::vector<int>(text.size(), std::max(1, size * 2 / 3));
}

std::vector<unsigned char> PatternBitmapBits(const BrushPattern& pattern) {
    std::vector<unsigned char> bits;
    bits.reserve(8 * 8 * 3);
    for (int r = 7; r >= 0; --r)
        for (int c = 0; c < 8; ++c) {
            // The highest bit of a row is its leftmost pixel: a row of 0x80 has ink at the left
            // edge and paper in the other seven places.
            const Color color = ((pattern.rows[r] >> (7 - c)) & 1) ? pattern.ink : pattern.paper;
            bits.push_back(static_cast<unsigned char>(color & 0xFF));          // blue
            bits.push_back(static_cast<unsigned char>((color >> 8) & 0xFF));   // green
            bits.push_back(static_cast<unsigned char>((color >> 16) & 0xFF));  // red
        }
    return bits;
}

bool ReplayDrawing(const std::vector<DrawPrimitive>& drawing, MetafileSink& sink,
                   const TextAdvanceFunction& advances) {
    // These start empty rather than at a default, so the first use of each state is sent whatever
    // its value. They are updated after the sink accepts a change.
    std::optional<Pen> pen;
    std::optional<Brush> brush;
    std::optional<Font> font;
    std::optional<bool> inverting;
    std::optional<std::pair<bool, Color>> background;
    std::optional<Color> textColor;

    auto usePen = [&](const Pen& p) {
        // The raster operation is a separate record from the pen, so it is tracked by itself and
        // set before the pen is compared.
        if (!inverting || *inverting != (p.mode == PenMode::Invert)) {
            if (!sink.setInverting(p.mode == PenMode::Invert)) return false;
            inverting = p.mode == PenMode::Invert;
        }
        if (pen && *pen == p) return true;
        if (!sink.selectPen(p)) return false;
        pen = p;
        return true;
    };
    auto useBrush = [&](const Brush& b) {
        if (brush && *brush == b) return true;
        if (!sink.selectBrush(b)) return false;
        brush = b;
        return true;
    };
    // Hatched fills and dashed lines leave their gaps transparent, as on the screen; only a
    // text drawn with a solid brush has an opaque background.
    auto useBackground = [&](bool opaque, Color color) {
        // White stands in for the unused colour of a transparent background, so two transparent
        // requests compare equal and cause no second record.
        const std::pair<bool, Color> wanted{opaque, opaque ? color : kWhite};
        if (background && *background == wanted) return true;
        if (!sink.setTextBackground(opaque, wanted.second)) return false;
        background = wanted;
        return true;
    };

    for (const DrawPrimitive& p : drawing) {
        const auto& q = p.points;
        bool ok = true;
        switch (p.kind) {
        case DrawPrimitive::Kind::Line:
            // A line with fewer than two points fails the whole replay. The chain stops at the
            // first refused record, so nothing is drawn with the wrong state.
            ok = q.size() >= 2 && useBackground(false, kWhite) && usePen(p.pen) &&
                 sink.line(q[0], q[1]);
            break;
        case DrawPrimitive::Kind::Polygon:
            // A polygon too short to draw is passed over and the replay goes on, as is a text with
            // no position or no characters.
            if (q.size() < 2) break;
            ok = useBackground(false, kWhite) && usePen(p.pen) && useBrush(p.brush) &&
                 sink.polygon(q);
            break;
        case DrawPrimitive::Kind::Ellipse:
            ok = q.size() >= 2 && useBackground(false, kWhite) && usePen(p.pen) &&
                 useBrush(p.brush) && sink.ellipse(q[0], q[1]);
            break;
        case DrawPrimitive::Kind::Arc:
            // An arc needs four points: two corners of its box, then the start and the end. It has
            // no fill, so the brush is left alone.
            ok = q.size() >= 4 && useBackground(false, kWhite) && usePen(p.pen) &&
                 sink.arc(q[0], q[1], q[2], q[3]);
            break;
        case DrawPrimitive::Kind::Picture:
            // The section drawings recorded for metafiles hold no pictures; the writers have
            // no bitmap records.
            break;
        case DrawPrimitive::Kind::Text: {
            if (q.empty() || p.text.empty()) break;
            const std::u32string codePoints = DecodeUtf8(p.text);
            std::vector<int> adv = advances ? advances(p.font, p.text) : std::vector<int>{};
            // The sink needs one advance per code point. A measuring function that counts
            // differently, or none at all, is replaced by the estimate for the whole text.
            if (adv.size() != codePoints.size()) adv = EstimatedAdvances(p.font, codePoints);
            if (!font || !(*font == p.font)) {
                ok = sink.selectFont(p.font);
                if (ok) font = p.font;
            }
            if (ok && (!textColor || *textColor != p.font.color)) {
                ok = sink.setTextColor(p.font.color);
                if (ok) textColor = p.font.color;
            }
            // The brush of a text serves as its background, so it goes to useBackground() and is
            // not selected as a brush.
            ok = ok && useBackground(p.brush.style == BrushStyle::Solid, p.brush.color) &&
                 sink.text(q[0], codePoints, adv, p.font);
            break;
        }
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace quarn

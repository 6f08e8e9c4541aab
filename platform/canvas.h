// The drawing surface every drawing routine takes. Three implementations: a QPainter canvas on
// a QImage (screen, printer, PDF), a recording canvas (tests, metafile export) and the null
// canvas below (headless analysis). Coordinates are pixels, y downwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rgba_image.h"

namespace quarn {

/// 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
/// Normal drawing, or inverting (XOR-like: drawing the same line twice restores the picture).
enum class PenMode { Normal, Invert };
/// Hatched is vertical hatching in the brush colour (used only when no pattern is assigned).
enum class BrushStyle { Solid, Clear, Hatched };

/// An 8 x 8 two-colour pattern: row r, bit 7 is the left pixel; set bits are drawn in `ink`.
struct BrushPattern {
    std::array<std::uint8_t, 8> rows{};
    Color ink = kBlack;
    Color paper = kWhite;
    bool operator==(const BrushPattern&) const = default;
};

struct Pen {
    Color color = kBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Normal;
    bool operator==(const Pen&) const = default;
};

/// An assigned pattern stays in force over later style and colour changes: every filled shape
/// shows it, and a style other than Solid only makes text backgrounds transparent.
struct Brush {
    Color color = kWhite;
    BrushStyle style = BrushStyle::Solid;
    std::optional<BrushPattern> pattern;
    bool operator==(const Brush&) const = default;
};

struct Font {
    std::string name = "Arial";
    int size = 8;  // points
    bool bold = false;
    bool italic = false;
    Color color = kBlack;
    bool operator==(const Font&) const = default;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPen(const Pen& pen) { pen_ = pen; }
    virtual void setBrush(const Brush& brush) { brush_ = brush; }
    virtual void setFont(const Font& font) { font_ = font; }
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }

    /// Brush helpers that keep an assigned pattern in force.
    void setBrushStyle(BrushStyle style) { Brush b = brush_; b.style = style; setBrush(b); }
    void setBrushColor(Color color) { Brush b = brush_; b.color = color; setBrush(b); }
    void setPenColor(Color color) { Pen p = pen_; p.color = color; setPen(p); }
    void setPenWidth(int width) { Pen p = pen_; p.width = width; setPen(p); }
    void setPenStyle(PenStyle style) { Pen p = pen_; p.style = style; setPen(p); }
    void setPenMode(PenMode mode) { Pen p = pen_; p.mode = mode; setPen(p); }
    void setFontName(const std::string& name) { Font f = font_; f.name = name; setFont(f); }
    void setFontSize(int size) { Font f = font_; f.size = size; setFont(f); }

    void moveTo(int x, int y) { penPos_ = {x, y}; }
    /// Draws from the pen position to (x, y) and moves the pen there.
    void lineTo(int x, int y) {
        drawLine(penPos_, {x, y});
        penPos_ = {x, y};
    }
    PixelPoint penPosition() const { return penPos_; }

    virtual void drawLine(PixelPoint from, PixelPoint to) = 0;
    /// A closed polygon, filled with the brush and outlined with the pen.
    virtual void polygon(const std::vector<PixelPoint>& points) = 0;
    /// An ellipse in the bounding box (x1, y1)-(x2, y2), filled and outlined.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    /// An arc of the ellipse in the bounding box, drawn counter-clockwise from the ray towards
    /// (x3, y3) to the ray towards (x4, y4) (the classic Windows arc convention).
    virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    /// Text with its top-left corner at (x, y), in the current font; the background is filled
    /// with the brush colour unless the brush style is not Solid.
    virtual void textOut(int x, int y, const std::string& utf8) = 0;
    virtual TextExtent textExtent(const std::string& utf8) = 0;
    /// The picture stretched into the rectangle with its top-left corner at (x, y); nothing
    /// for an empty picture or a rectangle without area.
    virtual void drawPicture(const RgbaImage& picture, int x, int y, int width, int height) = 0;

protected:
    Pen pen_;
    Brush brush_;
    Font font_;
    PixelPoint penPos_;
};

/// Draws nothing; text extents follow a simple fixed-pitch estimate so layouts stay sane.
class NullCanvas : public Canvas {
public:
    void drawLine(PixelPoint, PixelPoint) override {}
    void polygon(const std::vector<PixelPoint>&) override {}
    void ellipse(int, int, int, int) override {}
    void arc(int, int, int, int, int, int, int, int) override {}
    void textOut(int, int, const std::string&) override {}
    TextExtent textExtent(const std::string& utf8) override;
    void drawPicture(const RgbaImage&, int, int, int, int) override {}
};

}  // namespace quarn

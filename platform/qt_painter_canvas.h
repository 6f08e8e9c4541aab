// A Canvas that paints with QPainter on any paint device: the report pages on the printer (or
// a PDF file through QPrinter). Measurements are made on the same device, so right-aligned and
// centred texts land where the device draws them.
#pragma once

#include <QPainter>

#include "platform/canvas.h"
#include "platform/recording_canvas.h"

class QPaintDevice;

namespace quarn {

class PainterCanvas : public Canvas {
public:
    /// Paints with a painter the caller keeps active on `device` for the canvas's life.
    PainterCanvas(QPainter& painter, QPaintDevice& device);

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void setFont(const Font& font) override;

    void drawLine(PixelPoint from, PixelPoint to) override;
    void polygon(const std::vector<PixelPoint>& points) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const std::string& utf8) override;
    TextExtent textExtent(const std::string& utf8) override;
    void drawPicture(const RgbaImage& picture, int x, int y, int width, int height) override;

private:
    QPainter& painter_;
    QPaintDevice& device_;
};

/// A recording canvas that measures texts with the real font at a reference resolution (the
/// preview's), so a page recorded here and replayed on a QtCanvas of that resolution keeps its
/// alignments.
class MeasuredRecordingCanvas : public RecordingCanvas {
public:
    explicit MeasuredRecordingCanvas(int dotsPerInch) : dpi_(dotsPerInch) {}
    TextExtent textExtent(const std::string& utf8) override;

private:
    int dpi_;
};

/// The QFont of a canvas font (point size as given).
QFont ToQFont(const Font& font);

}  // namespace quarn

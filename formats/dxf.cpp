// The drawing exchange writer: group code and value lines, CR LF line ends, over one file held
// in this unit's state between DxfBegin and DxfEnd.
#include "formats/dxf.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "model/numtext.h"

namespace quarn {

DxfIoError::DxfIoError(int errnoValue, const std::string& what)
    : std::system_error(errnoValue, std::generic_category(), what) {}

namespace {

constexpr double Tiny = 1e-5;  // ends closer than this in x (or y) count as the same

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

// The one open file. At program exit the unique_ptr still closes a file left open.
std::unique_ptr<std::FILE, FileCloser> OpenFile;
std::string OpenName;

[[noreturn]] void Fail(int err) {
    if (err == 0) err = EIO;
    OpenFile.reset();  // a failed write ends the export: never leave the file open
    throw DxfIoError(err, "Cannot write the DXF file \"" + OpenName + "\"");
}

std::FILE* Require() {
    if (!OpenFile) throw DxfIoError(EBADF, "No DXF file is open");
    return OpenFile.get();
}

void Put(std::string_view text) {
    std::FILE* f = Require();
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size() ||
        std::fwrite("\r\n", 1, 2, f) != 2 || std::ferror(f))
        Fail(errno);
}

void Pair(int code, std::string_view value) {
    Put(std::to_string(code));
    Put(value);
}

// Extents: fixed, 6 decimals, right-aligned in at least 10 characters.
std::string ExtentText(double v) {
    std::string s = FixedDecimals(v, 6);
    if (s.size() < 10) s.insert(0, 10 - s.size(), ' ');
    return s;
}

void WriteHeader(double width, double height) {
    Pair(0, "SECTION");
    Pair(2, "HEADER");
    Pair(9, "$EXTMIN");
    Pair(10, "0.0");
    Pair(20, "0.0");
    Pair(9, "$EXTMAX");
    Pair(10, ExtentText(width));
    Pair(20, ExtentText(height));
    Pair(0, "ENDSEC");

    Pair(0, "SECTION");
    Pair(2, "TABLES");
    Pair(0, "TABLE");
    Pair(2, "LTYPE");
    Pair(70, "2");

    Pair(0, "LTYPE");
    Pair(2, "CONTINUOUS");
    Pair(70, "64");
    Pair(3, "Solid line");
    Pair(72, "65");
    Pair(73, "0");
    Pair(40, "0.0");

    Pair(0, "LTYPE");
    Pair(2, "DASHED");
    Pair(70, "64");
    Pair(3, "- - - - - - - - - - - - - - - - - - - - - - -");
    Pair(72, "65");
    Pair(73, "2");
    Pair(40, "0.8");
    Pair(49, "0.4");
    Pair(49, "-0.4");

    Pair(0, "ENDTAB");
}

bool Same(double a, double b) { return std::fabs(a - b) <= Tiny; }

}  // namespace

int DxfBegin(const std::string& fileName) {
    DxfAbandon();
    errno = 0;
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f) return errno != 0 ? errno : EIO;
    OpenFile.reset(f);
    OpenName = fileName;
    WriteHeader(ViewWindow.xMax - ViewWindow.xMin, ViewWindow.yTop - ViewWindow.yBottom);
    return 0;
}

void DxfLayerTable(int count) {
    Pair(0, "TABLE");
    Pair(2, "LAYER");
    Pair(70, std::to_string(count));
}

void DxfLayer(std::string_view name, int colour, int lineType) {
    Pair(0, "LAYER");
    Pair(2, name);
    Pair(70, "64");
    Pair(62, std::to_string(colour));
    Pair(6, lineType == 0 ? "CONTINUOUS" : "DASHED");
}

void DxfBeginEntities() {
    Pair(0, "ENDTAB");
    Pair(0, "ENDSEC");
    Pair(0, "SECTION");
    Pair(2, "ENTITIES");
}

void DxfLine(std::string_view layer, double x1, double y1, double x2, double y2) {
    Require();
    ClipToView(ViewWindow, x1, y1, x2, y2);
    if (Same(x1, x2) && Same(y1, y2)) return;  // nothing left, or a point
    Pair(0, "LINE");
    Pair(8, layer);
    Pair(10, ScientificText(x1));
    Pair(20, ScientificText(y1));
    Pair(30, "0.0");
    Pair(11, ScientificText(x2));
    Pair(21, ScientificText(y2));
    Pair(31, "0.0");
}

void DxfLine(std::string_view layer, const Segment& s) { DxfLine(layer, s.x1, s.y1, s.x2, s.y2); }

void DxfEnd() {
    Pair(0, "ENDSEC");
    Pair(0, "EOF");
    // Buffered text reaches the disk only now: a full disk shows up here.
    errno = 0;
    if (std::fflush(OpenFile.get()) != 0) Fail(errno);
    errno = 0;
    if (std::fclose(OpenFile.release()) != 0) Fail(errno);
}

bool DxfIsOpen() { return static_cast<bool>(OpenFile); }

void DxfAbandon() noexcept { OpenFile.reset(); }

bool ClipToView(const ViewWindowRecord& w, double& x1, double& y1, double& x2, double& y2) {
    auto drop = [&] {
        x1 = y1 = x2 = y2 = 0.0;
        return false;
    };
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return drop();

    // Left end first; a vertical segment runs downwards.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (Same(x1, x2) && y1 < y2) std::swap(y1, y2);

    // Left and right edges.
    if (x1 < w.xMin) {
        if (x2 < w.xMin || Same(x1, x2)) return drop();  // wholly left, or vertical on the edge
        y1 = y2 + (w.xMin - x2) * (y1 - y2) / (x1 - x2);
        x1 = w.xMin;
    } else if (x1 > w.xMax) {
        return drop();  // wholly right
    }
    if (x2 > w.xMax) {
        if (Same(x1, x2)) return drop();
        y2 = y1 + (w.xMax - x1) * (y2 - y1) / (x2 - x1);
        x2 = w.xMax;
    }

    // Bottom and top edges: first end, then the second.
    if (y1 < w.yBottom || y1 > w.yTop) {
        const bool below = y1 < w.yBottom;
        const double e = below ? w.yBottom : w.yTop;
        if (below ? y2 < e : y2 > e) return drop();  // wholly below or above
        if (Same(y1, y2)) return drop();
        x1 = x2 + (e - y2) * (x1 - x2) / (y1 - y2);
        y1 = e;
    }
    if (y2 < w.yBottom || y2 > w.yTop) {
        const double e = y2 < w.yBottom ? w.yBottom : w.yTop;
        if (Same(y1, y2)) return drop();
        x2 = x1 + (e - y1) * (x2 - x1) / (y2 - y1);
        y2 = e;
    }

    x1 -= w.xMin;
    x2 -= w.xMin;
    y1 -= w.yBottom;
    y2 -= w.yBottom;
    return true;
}

}  // namespace quarn

// Reading the project file into a staging copy of the project; the copy replaces the model
// only when the whole file was read.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "model/message_quote.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/text_codec.h"
#include "model/units.h"
#include "platform/host.h"

namespace quarn {

namespace fs = std::filesystem;

namespace {

constexpr char kEscape = '\x1B';
// The zoom commands step by 1.1 (1.05 in the textured view) from 1 and the page scales lie
// between 0.5 and 2; more than seventy steps either way (1.1^72 is about 1000) leaves the
// drawing either a dot or a fragment of one gabion. Stored zooms outside read as 1.
constexpr double kMinStoredZoom = 0.001;
constexpr double kMaxStoredZoom = 1000.0;
// Far more than any project file; a larger file is not a project file.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// Everything a project file replaces.
struct ProjectState {
    WallRecord wall;
    BackfillRecord backfill;
    WaterRecord water;
    FoundationRecord foundation;
    LoadsRecord loads;
    OverallSearchRecord search;
    double zoom = 1.0, xpan = 0.0, ypan = 0.0;
    std::string projectName, chosenProductText, meshZmtText, zmtValueText;
    ProjectInfoRecord info;
    double pu05 = 0.0, pu10 = 0.0;
    std::array<int, 7> loadClasses{};
    bool selectionPresent = false;
    StandardSelectionRecord selection;
    StrongFaceRecord strongFace;
    DiaphragmRecord diaphragm;
};

ProjectState Capture() {
    ProjectState s;
    s.wall = WallData;
    s.backfill = BackfillData;
    s.water = WaterData;
    s.foundation = FoundationData;
    s.loads = LoadsData;
    s.search = OverallSearchData;
    s.zoom = Zoom;
    s.xpan = XPan;
    s.ypan = YPan;
    s.projectName = ProjectName;
    s.chosenProductText = ChosenProductText;
    s.meshZmtText = MeshZmtText;
    s.zmtValueText = ZmtValueText;
    s.info = ProjectInfo;
    s.pu05 = ProductPU05;
    s.pu10 = ProductPU10;
    s.loadClasses = LoadClassCodes;
    s.selection = StandardSelection;
    s.strongFace = StrongFaceSetup;
    s.diaphragm = DiaphragmFlags;
    return s;
}

void Commit(const ProjectState& s) {
    WallData = s.wall;
    BackfillData = s.backfill;
    WaterData = s.water;
    FoundationData = s.foundation;
    LoadsData = s.loads;
    OverallSearchData = s.search;
    Zoom = s.zoom;
    XPan = s.xpan;
    YPan = s.ypan;
    ProjectName = s.projectName;
    ChosenProductText = s.chosenProductText;
    MeshZmtText = s.meshZmtText;
    ZmtValueText = s.zmtValueText;
    ProjectInfo = s.info;
    ProductPU05 = s.pu05;
    ProductPU10 = s.pu10;
    LoadClassCodes = s.loadClasses;
    if (s.selectionPresent) StandardSelection = s.selection;
    StrongFaceSetup = s.strongFace;
    DiaphragmFlags = s.diaphragm;
}

// The staging copy as a fresh read starts it: the project reset by the model's own reset
// routines (run on the live records and undone at once), the texts of the project emptied, and
// everything the reset does not touch as it is now.
ProjectState FreshState() {
    const ProjectState live = Capture();
    ResetProject();
    Zoom = 1.0;
    XPan = 0.0;
    YPan = 0.0;
    ProjectState fresh = Capture();
    Commit(live);
    // The product texts and the project information describe the previous project; a file
    // that ends before them must not inherit them.
    fresh.chosenProductText.clear();
    fresh.meshZmtText.clear();
    fresh.zmtValueText.clear();
    fresh.info = ProjectInfoRecord{};
    // So do the product's strengths and the strong-face and diaphragm marks, which the reset
    // leaves alone: a file that ends before them gets a new project's (no product, PU05 and
    // PU10 0, no marks), so the layer checks never use another project's product strengths.
    fresh.pu05 = 0.0;
    fresh.pu10 = 0.0;
    fresh.strongFace = StrongFaceRecord{};
    fresh.diaphragm = DiaphragmRecord{};
    return fresh;
}

struct ReadError : std::runtime_error {
    ReadError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of one line, read left to right. A number never crosses the line's end.
class LineReader {
public:
    LineReader(std::string text, int lineNo) : s_(std::move(text)), n_(lineNo) {}

    /// The line has more to read (something other than blanks before its end).
    bool more() const {
        for (size_t i = p_; i < s_.size(); ++i)
            if (!IsBlank(s_[i])) return true;
        return false;
    }
    void skipOne() {
        if (p_ < s_.size()) ++p_;
    }
    double real(const char* what) {
        const std::string t = token(what);
        double v = 0.0;
        try {
            v = StrToReal(t);
        } catch (const NumberFormatError&) {
            throw ReadError(n_, std::string(what) + ": " + Quote(t) + " is not a number");
        }
        if (std::isnan(v) || v == -HUGE_VAL)
            throw ReadError(n_, std::string(what) + ": " + Quote(t) + " is not a usable number");
        return std::min(v, EmptyValue);  // beyond the marker is still "not set"
    }
    long long integer(const char* what) { return ParseInteger(token(what), n_, what); }

    static long long ParseInteger(const std::string& t, int lineNo, const char* what) {
        size_t i = 0;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const bool digits = i < t.size() &&
                            std::all_of(t.begin() + static_cast<long>(i), t.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!digits || t.size() - i > 12)
            throw ReadError(lineNo, std::string(what) + ": " + Quote(t) + " is not a whole number");
        return std::stoll(t);
    }

private:
    std::string token(const char* what) {
        while (p_ < s_.size() && IsBlank(s_[p_])) ++p_;
        if (p_ >= s_.size()) throw ReadError(n_, std::string("the line ends before the ") + what);
        const size_t b = p_;
        while (p_ < s_.size() && !IsBlank(s_[p_])) ++p_;
        return s_.substr(b, p_ - b);
    }

    std::string s_;
    size_t p_ = 0;
    int n_;
};

// The file's lines, handed out one at a time as the parser asks for them: a line ends at CR, LF
// or CR LF, and text after the last line end is one more line. Nothing is split ahead, so a
// file of nothing but line ends costs no more memory than its own bytes.
class LineSource {
public:
    explicit LineSource(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    std::string_view next() {
        const size_t b = pos_;
        const size_t e = text_.find_first_of("\r\n", b);
        if (e == std::string_view::npos) {
            pos_ = text_.size();
            return text_.substr(b);
        }
        pos_ = e + 1;
        if (text_[e] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return text_.substr(b, e - b);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool LowerEquals(const std::string& a, const char* b) {
    std::string l = a;
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l == b;
}

// Older files wrote 99999 and more for "not set".
void OldEmpty(double& v) {
    if (v >= 99999.0) v = EmptyValue;
}

class ProjectFileParser {
public:
    ProjectFileParser(std::string_view text, ProjectState& st) : lines_(text), st_(st) {
        const UnitFactors f = TechnicalToSystem(ActiveUnitSystem());
        L_ = f.length;
        F_ = f.force;
        S_ = f.stress;
        W_ = WaterUnitWeight;
    }

    void parse() {
        LineSource probe = lines_;
        const std::string_view first = probe.atEnd() ? std::string_view() : probe.next();
        older_ = first != ProjectFileHeader;
        if (!older_) {
            lines_ = probe;
            next_ = 1;
        } else if (first.substr(0, kHeaderWord.size()) == kHeaderWord) {
            // A header of a later program: its layout is not known here, so reading its lines
            // as an older file's would only give a baffling complaint about the first number.
            throw ReadError(1, "the file version " + Quote(first) + " is not known; this program reads " +
                                   ProjectFileHeader + " and older files");
        }
        try {
            readWall();
            readBackfill();
            readWater();
            readFoundation();
            readLoads();
            readTail();
        } catch (const ReadError& e) {
            // A count of 999 or more stands for none; lines of that list after it are read as
            // the next record, and the complaint about that record hides the cause.
            if (none_.line != 0 && e.line == none_.line + 1)
                throw ReadError(none_.line, "the " + none_.what + " " + std::to_string(none_.count) +
                                                " stands for none, yet line " + std::to_string(e.line) +
                                                " is not the " + none_.next + " (" + e.what() + ")");
            throw;
        }
        if (older_) blankOlderMarkers();
    }

private:
    bool atEnd() const { return lines_.atEnd(); }
    int lineNo() const { return static_cast<int>(next_) + 1; }

    // The next line, which the layout requires.
    LineReader required(const char* what) {
        if (atEnd())
            throw ReadError(lineNo(), std::string("the file ends before the ") + what);
        const size_t index = next_++;
        return LineReader(std::string(lines_.next()), static_cast<int>(index) + 1);
    }

    int count(LineReader& r, const char* what, int limit, const char* next) {
        const long long n = r.integer(what);
        none_ = {};
        if (n >= 999) {  // the format's own "none"
            none_ = {static_cast<int>(next_), what, n, next};
            return 0;
        }
        if (n < 0 || n > limit)
            throw ReadError(static_cast<int>(next_), std::string(what) + " " + std::to_string(n) +
                                                         " is outside 0.." + std::to_string(limit));
        return static_cast<int>(n);
    }

    void readWall() {
        LineReader r = required("wall line");
        WallRecord& w = st_.wall;
        w.batter = r.real("batter");
        w.rockfillUnitWeight = r.real("rockfill unit weight");
        w.porosity = r.real("porosity");
        w.baseWidth = r.real("base width");
        w.baseHeight = r.real("base height");
        w.backfillGeotextile = r.integer("backfill geotextile flag") != 0;
        w.GabionLayerCount = count(r, "gabion layer count", MaxGabionLayers, "backfill line");
        if (r.more()) {
            const double mesh = r.real("mesh");
            if (mesh < 1.0) {
                const double idx = std::round(mesh * 100.0);
                if (!(idx >= 1.0 && idx <= MeshCount))
                    throw ReadError(static_cast<int>(next_),
                                    "mesh index " + FixedDecimals(idx, 0) + " is outside 1..21");
                w.meshIndex = static_cast<int>(idx);
                w.meshStrength = MeshTable[static_cast<size_t>(w.meshIndex)].strength;
            } else {
                w.meshStrength = mesh;  // an older file's tensile strength in tf/m
                scale(w.meshStrength, F_, "mesh");
                if (w.meshStrength >= 99999.0) w.meshStrength = EmptyValue;
            }
        }
        scale(w.rockfillUnitWeight, W_, "rockfill unit weight");
        scale(w.baseWidth, L_, "base width");
        scale(w.baseHeight, L_, "base height");
        w.baseGeotextile = w.backfillGeotextile;
        if (r.more()) {
            w.baseGeotextile = r.integer("base geotextile flag") != 0;
            w.backfillGeoReduction = r.real("backfill geotextile reduction");
            w.baseGeoReduction = r.real("base geotextile reduction");
        }
        if (r.more()) {
            r.skipOne();
            if (r.more()) w.plasticCoated = r.integer("plastic-coated flag") != 0;
        }
        for (int i = 1; i <= w.GabionLayerCount; ++i) {
            LineReader g = required("gabion layer line");
            GabionLayer& l = w.GabionLayers[static_cast<size_t>(i)];
            l.width = g.real("layer width");
            l.height = g.real("layer height");
            l.offset = g.real("layer offset");
            scale(l.width, L_, "layer width");
            scale(l.height, L_, "layer height");
            scale(l.offset, L_, "layer offset");
        }
    }

    void readBackfill() {
        LineReader r = required("backfill line");
        BackfillRecord& b = st_.backfill;
        b.slope1 = r.real("first slope");
        b.length1 = r.real("first length");
        b.slope2 = r.real("second slope");
        b.unitWeight = r.real("backfill unit weight");
        b.friction = r.real("backfill friction angle");
        b.cohesion = r.real("backfill cohesion");
        b.BackfillLayerCount = count(r, "backfill soil layer count", MaxBackfillLayers, "water line");
        scale(b.length1, L_, "first length");
        scale(b.unitWeight, W_, "backfill unit weight");
        scale(b.cohesion, S_, "backfill cohesion");
        for (int i = 1; i <= b.BackfillLayerCount; ++i) {
            LineReader s = required("backfill soil layer line");
            SoilLayer& l = b.SoilLayer[static_cast<size_t>(i)];
            l.initialHeight = s.real("initial height");
            l.slope = s.real("slope");
            l.unitWeight = s.real("unit weight");
            l.cohesion = s.real("cohesion");
            l.friction = s.real("friction angle");
            scale(l.initialHeight, L_, "initial height");
            scale(l.unitWeight, W_, "unit weight");
            scale(l.cohesion, S_, "cohesion");
        }
    }

    void readWater() {
        LineReader r = required("water line");
        WaterRecord& w = st_.water;
        w.reserved = r.real("reserved value");
        w.initialHeight = r.real("water initial height");
        w.slope1 = r.real("water first slope");
        w.length1 = r.real("water first length");
        w.slope2 = r.real("water second slope");
        w.length2 = r.real("water second length");
        scale(w.initialHeight, L_, "water initial height");
        scale(w.length1, L_, "water first length");
        scale(w.length2, L_, "water second length");
    }

    void readFoundation() {
        LineReader r = required("foundation line");
        FoundationRecord& f = st_.foundation;
        f.height = r.real("foundation initial height");
        f.slope = r.real("foundation slope");
        f.unitWeight = r.real("foundation unit weight");
        f.cohesion = r.real("foundation cohesion");
        f.friction = r.real("foundation friction angle");
        f.waterHeight = r.real("foundation water table height");
        f.FoundationLayerCount = count(r, "foundation layer count", MaxFoundationLayers, "loads line");
        scale(f.height, L_, "foundation initial height");
        scale(f.unitWeight, W_, "foundation unit weight");
        scale(f.cohesion, S_, "foundation cohesion");
        scale(f.waterHeight, L_, "foundation water table height");
        if (r.more()) {
            f.maxPressure = r.real("maximum allowable pressure");
            scale(f.maxPressure, S_, "maximum allowable pressure");
        }
        if (r.more()) {
            f.length = r.real("foundation length");
            scale(f.length, L_, "foundation length");
        }
        for (int i = 1; i <= f.FoundationLayerCount; ++i) {
            LineReader s = required("foundation layer line");
            FoundationLayer& l = f.FoundationLayer[static_cast<size_t>(i)];
            l.depth = s.real("depth");
            l.unitWeight = s.real("unit weight");
            l.cohesion = s.real("cohesion");
            l.friction = s.real("friction angle");
            scale(l.depth, L_, "depth");
            scale(l.unitWeight, W_, "unit weight");
            scale(l.cohesion, S_, "cohesion");
        }
    }

    void readLoads() {
        LineReader r = required("loads line");
        LoadsRecord& l = st_.loads;
        l.backfillLoad1 = r.real("load on the first stretch");
        l.backfillLoad2 = r.real("load on the second stretch");
        l.wallLoad = r.real("load on the wall");
        l.wallLineLoad = r.real("line load on the wall");
        l.wallLineOffset = r.real("line load offset");
        l.kh = r.real("kh");
        l.kv = r.real("kv");
        l.LineLoadCount = count(r, "line load count", MaxLineLoads, "view line");
        scale(l.backfillLoad1, S_, "load on the first stretch");
        scale(l.backfillLoad2, S_, "load on the second stretch");
        scale(l.wallLoad, S_, "load on the wall");
        scale(l.wallLineLoad, F_, "line load on the wall");
        scale(l.wallLineOffset, L_, "line load offset");
        if (r.more()) {
            l.horizontalForce = r.real("horizontal force on the wall");
            scale(l.horizontalForce, F_, "horizontal force on the wall");
        }
        for (int i = 1; i <= l.LineLoadCount; ++i) {
            LineReader s = required("line load line");
            LineLoad& q = l.LineLoad[static_cast<size_t>(i)];
            q.value = s.real("line load");
            q.distance = s.real("line load distance");
            scale(q.value, F_, "line load");
            scale(q.distance, L_, "line load distance");
        }
    }

    // ---- The optional tail: each line only when the file has it ---------------------------

    bool optional(std::string& line) {
        if (atEnd()) return false;
        line = std::string(lines_.next());
        ++next_;
        return true;
    }

    void readText(std::string& target) {
        std::string line;
        if (optional(line)) target = UnescapeTextLine(line);
    }

    void readReal(double& target, const char* what) {
        std::string line;
        if (!optional(line)) return;
        try {
            const double v = StrToReal(line);
            if (std::isnan(v) || v == -HUGE_VAL) throw NumberFormatError(line);
            target = std::min(v, EmptyValue);
        } catch (const NumberFormatError&) {
            throw ReadError(static_cast<int>(next_),
                            std::string(what) + ": " + Quote(line) + " is not a number");
        }
    }

    bool readInt(long long& target, const char* what) {
        std::string line;
        if (!optional(line)) return false;
        target = LineReader::ParseInteger(Trim(line), static_cast<int>(next_), what);
        return true;
    }

    // "-1", "0", "True", "False" and any other number (non-zero is true).
    bool readBool(bool& target, const char* what) {
        std::string line;
        if (!optional(line)) return false;
        const std::string t = Trim(line);
        if (LowerEquals(t, "true")) target = true;
        else if (LowerEquals(t, "false")) target = false;
        else {
            try {
                const double v = t.empty() ? NAN : StrToReal(t);
                if (std::isnan(v)) throw NumberFormatError(t);
                target = v != 0.0;
            } catch (const NumberFormatError&) {
                throw ReadError(static_cast<int>(next_),
                                std::string(what) + ": " + Quote(t) + " is not a yes/no value");
            }
        }
        return true;
    }

    void readTail() {
        std::string line;
        if (optional(line)) {
            LineReader r(line, static_cast<int>(next_));
            st_.zoom = r.real("zoom");
            st_.xpan = r.real("horizontal pan");
            st_.ypan = r.real("vertical pan");
            // A zoom the view commands cannot reach is the default view: it would only give a
            // view window of infinities, or one that the file's four decimals cannot keep.
            if (!(st_.zoom >= kMinStoredZoom && st_.zoom <= kMaxStoredZoom)) st_.zoom = 1.0;
            if (!(std::fabs(st_.xpan) < EmptyValue)) st_.xpan = 0.0;
            if (!(std::fabs(st_.ypan) < EmptyValue)) st_.ypan = 0.0;
        }
        readText(st_.projectName);
        readText(st_.chosenProductText);
        readText(st_.meshZmtText);
        readText(st_.zmtValueText);
        for (std::string& t : st_.info.text) readText(t);
        readReal(st_.pu05, "product PU05");
        readReal(st_.pu10, "product PU10");
        for (size_t i = 0; i < st_.loadClasses.size(); ++i) {
            long long code = 0;
            if (readInt(code, "load class"))
                st_.loadClasses[i] = (code >= 1 && code <= 4) ? static_cast<int>(code)
                                                              : StandardLoadClassCodes[i];
        }
        bool selected = false;
        if (readBool(selected, "standard selection")) {
            st_.selectionPresent = true;
            st_.selection.selected = selected;
            if (selected) {
                // Ticking the box selects the first standard and approach; the stored indices
                // then choose. An index that cannot be an item selects the first.
                st_.selection.standardIndex = 0;
                st_.selection.designIndex = 0;
                long long idx = 0;
                if (readInt(idx, "standard index") && idx >= 0 && idx < 1000000)
                    st_.selection.standardIndex = static_cast<int>(idx);
                if (readInt(idx, "design approach index") && idx >= 0 && idx < 1000000)
                    st_.selection.designIndex = static_cast<int>(idx);
            }
        }
        long long product = 0;
        if (readInt(product, "strong-face product index"))
            st_.strongFace.productIndex =
                static_cast<int>(std::clamp<long long>(product, -1, 1000000));
        readBool(st_.strongFace.flags[0], "strong face used");
        readReal(st_.strongFace.zmtCalculated, "strong-face ZMT");
        readReal(st_.strongFace.zmtDouble, "strong-face ZMT doubled");
        readReal(st_.strongFace.pu10, "strong-face PU10");
        readReal(st_.strongFace.pu05, "strong-face PU05");
        for (int i = 1; i <= 20; ++i)
            readBool(st_.strongFace.flags[static_cast<size_t>(i)], "strong-face row flag");
        readBool(st_.diaphragm.flags[0], "diaphragms used");
        for (int i = 1; i <= 20; ++i)
            readBool(st_.diaphragm.flags[static_cast<size_t>(i)], "diaphragm row flag");
    }

    // Older files marked unset values with 99999 and more (after conversion here).
    void blankOlderMarkers() {
        WallRecord& w = st_.wall;
        for (double* v : {&w.batter, &w.rockfillUnitWeight, &w.porosity, &w.baseWidth,
                          &w.baseHeight, &w.meshStrength, &w.backfillGeoReduction,
                          &w.baseGeoReduction})
            OldEmpty(*v);
        for (int i = 1; i <= w.GabionLayerCount; ++i) {
            GabionLayer& g = w.GabionLayers[static_cast<size_t>(i)];
            for (double* v : {&g.width, &g.height, &g.offset}) OldEmpty(*v);
        }
        BackfillRecord& b = st_.backfill;
        for (double* v : {&b.slope1, &b.length1, &b.slope2, &b.unitWeight, &b.friction,
                          &b.cohesion})
            OldEmpty(*v);
        for (int i = 1; i <= b.BackfillLayerCount; ++i) {
            SoilLayer& s = b.SoilLayer[static_cast<size_t>(i)];
            for (double* v : {&s.initialHeight, &s.slope, &s.unitWeight, &s.cohesion, &s.friction})
                OldEmpty(*v);
        }
        WaterRecord& wa = st_.water;
        for (double* v : {&wa.initialHeight, &wa.slope1, &wa.length1, &wa.slope2, &wa.length2})
            OldEmpty(*v);
        FoundationRecord& f = st_.foundation;
        for (double* v : {&f.height, &f.slope, &f.unitWeight, &f.cohesion, &f.friction,
                          &f.waterHeight, &f.maxPressure})
            OldEmpty(*v);
        for (int i = 1; i <= f.FoundationLayerCount; ++i) {
            FoundationLayer& l = f.FoundationLayer[static_cast<size_t>(i)];
            for (double* v : {&l.depth, &l.unitWeight, &l.cohesion, &l.friction}) OldEmpty(*v);
        }
        LoadsRecord& l = st_.loads;
        for (double* v : {&l.backfillLoad1, &l.backfillLoad2, &l.wallLoad, &l.wallLineLoad,
                          &l.wallLineOffset, &l.kh, &l.kv})
            OldEmpty(*v);
        for (int i = 1; i <= l.LineLoadCount; ++i) {
            LineLoad& q = l.LineLoad[static_cast<size_t>(i)];
            OldEmpty(q.value);
            OldEmpty(q.distance);
        }
    }

    // Multiplies a value that is set by a conversion factor. A value finite on disk can leave the
    // range of a double, or cross the not-set marker, once converted (−1e308 tf/m³ in SI): that
    // value cannot be used and the file is refused rather than carry −inf into the analyses.
    void scale(double& v, double f, const char* what) {
        if (!(v < EmptyValue)) return;
        const double converted = v * f;
        if (!std::isfinite(converted) || !(std::fabs(converted) < EmptyValue))
            throw ReadError(static_cast<int>(next_),
                            std::string(what) + " is out of range in the current units");
        v = converted;
    }

    static constexpr std::string_view kHeaderWord = "QUARN";

    // The last count read, when it stood for none.
    struct NoneCount {
        int line = 0;
        std::string what;
        long long count = 0;
        std::string next;
    } none_;

    LineSource lines_;
    ProjectState& st_;
    size_t next_ = 0;
    bool older_ = false;
    double L_ = 1, F_ = 1, S_ = 1, W_ = 1;
};

std::string BaseName(const std::string& fileName) {
    return fs::path(fileName).filename().string();
}

}  // namespace

std::string UnescapeTextLine(const std::string& line) {
    if (line.empty() || line[0] != kEscape) return line;
    std::string out;
    for (size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            const char n = line[i + 1];
            if (n == '\\' || n == 'r' || n == 'n') {
                out.push_back(n == '\\' ? '\\' : n == 'r' ? '\r' : '\n');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

bool FileCanOpen(const std::string& fileName) {
    if (fileName.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fileName, ec)) return false;
    std::ifstream in(fileName, std::ios::binary);
    return in.is_open();
}

struct StagedProject {
    ProjectState state;
};

std::shared_ptr<const StagedProject> StageProjectFile(const std::string& fileName, bool report) {
    const std::string name = BaseName(fileName);
    auto refuse = [&](const std::string& message) -> std::shared_ptr<const StagedProject> {
        if (report) HostNotify(message, MessageIcon::Error);
        return nullptr;
    };
    if (!FileCanOpen(fileName)) return refuse("File " + name + " not found");
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(fileName, ec);
    if (!ec && size > kMaxFileBytes)
        return refuse("File " + name + " is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                      " MB, far larger than any project file, and was not opened.");
    std::string bytes;
    bool readOk = !ec;
    if (readOk) {
        std::ifstream in(fileName, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        readOk = !in.bad() && bytes.size() == size;
    }
    if (!readOk) return refuse("File " + name + " could not be read as a project file");
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    const std::string text = IsValidUtf8(bytes) ? std::move(bytes) : Windows1252ToUtf8(bytes);

    auto staged = std::make_shared<StagedProject>();
    staged->state = FreshState();
    try {
        ProjectFileParser parser(text, staged->state);
        parser.parse();
    } catch (const ReadError& e) {
        return refuse("File " + name + ", line " + std::to_string(e.line) + ": " + e.what() +
                      ". The project was not opened.");
    }
    return staged;
}

void CommitStagedProject(const StagedProject& project) {
    const ProjectState& staged = project.state;
    Commit(staged);
    // Results, flags and the critical circle belonged to the project that was open before.
    InvalidateResultFlags();
    const UnitFactors f = TechnicalToSystem(ActiveUnitSystem());
    CurrentLengthFactor = f.length;
    CurrentStressFactor = f.stress;
    if (staged.selectionPresent) {
        ApplyStandardSelection();
        // A stored standard that cannot apply here (no standards document, the standard
        // switched off, no approach for the case) leaves no standard selected, and its save
        // stores "no standard", which every later read takes with the standard load classes:
        // so they are what this read shows too, as if the box had been unticked.
        if (staged.selection.selected && !StandardSelection.selected) LoadClassCodes = StandardLoadClassCodes;
    } else if (!StandardSelection.selected) {
        // A file that ends before its standard selection leaves no standard selected; without
        // one the load classes are the standard ones (as unticking the box leaves them), or its
        // save, which stores "no standard", would reopen with other classes than were shown.
        LoadClassCodes = StandardLoadClassCodes;
    }
}

bool ReadProjectFile(const std::string& fileName) {
    const std::shared_ptr<const StagedProject> staged = StageProjectFile(fileName);
    if (!staged) return false;
    CommitStagedProject(*staged);
    return true;
}

}  // namespace quarn

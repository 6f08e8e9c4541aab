// Writing the project file: the model in technical units, line by line, into a temporary file
// beside the target that replaces the target only when it was written completely.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "model/project.h"
#include "model/project_file.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/save_temporaries.h"
#include "model/text_codec.h"
#include "model/units.h"
#include "platform/host.h"
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace quarn {

namespace fs = std::filesystem;

namespace {

constexpr char kEscape = '\x1B';

// R(value, factor): the 23-character scientific field and its blank. Values that are not set
// (and values no longer finite) are written as the empty marker itself.
std::string R(double value, double factor) {
    if (!(value < EmptyValue) || !std::isfinite(value)) return ScientificField(EmptyValue);
    const double v = value / factor;
    if (!std::isfinite(v) || v >= EmptyValue) return ScientificField(EmptyValue);
    return ScientificField(v);
}

std::string I2(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", n);
    return buf;
}

std::string I(int n) { return std::to_string(n); }

std::string I2Flag(bool b) { return I2(b ? 1 : 0); }

std::string BoolLine(bool b) { return b ? "-1" : "0"; }

// A count as the file holds it: never more than the list holds, 0 for the "none" of 999 and up.
int FileCount(int count, int limit) {
    if (count >= 999 || count < 0) return 0;
    return std::min(count, limit);
}

// The general float form: up to 15 significant digits, "." as separator, exponent as "E38" or
// "E-5". Independent of the C library locale.
std::string GeneralFloat(double v) {
    if (!std::isfinite(v)) v = EmptyValue;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    const size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    bool neg = false;
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
        neg = exp[0] == '-';
        exp.erase(0, 1);
    }
    const size_t nz = exp.find_first_not_of('0');
    exp = nz == std::string::npos ? "0" : exp.substr(nz);
    return mant + "E" + (neg ? "-" : "") + exp;
}

// Fixed with 4 decimals, right-aligned in 8 characters (the view line).
std::string Fixed8(double v, double fallback) {
    std::string s = FixedDecimals(std::isfinite(v) ? v : fallback, 4);
    if (s.size() < 8) s.insert(0, 8 - s.size(), ' ');
    return s;
}

std::string BaseName(const std::string& fileName) {
    return fs::path(fileName).filename().string();
}

// The mesh value of the wall line: the mesh index / 100. Two projects cannot be stored that
// way without losing their strength: a mesh index outside the table (a mesh list may name one)
// and a strength that is not its row's (an older file stored the strength itself). For those
// the strength is written in the older files' form (tf/m, 1 or more), which reads back as the
// same strength.
std::string MeshField(const UnitFactors& f) {
    const int idx = WallData.meshIndex;
    const double s = WallData.meshStrength;
    const bool validIndex = idx >= 1 && idx <= MeshCount;
    if (validIndex) {
        const double row = MeshTable[static_cast<size_t>(idx)].strength;
        if (!(s < EmptyValue) || std::fabs(s - row) <= 1e-9 * std::fabs(row))
            return ScientificField(idx / 100.0);
    }
    if (s < EmptyValue && s / f.force >= 1.0) return R(s, f.force);
    // A strength below 1 tf/m would read back as a mesh index.
    return validIndex ? ScientificField(idx / 100.0) : ScientificField(EmptyValue);
}

}  // namespace

std::string EscapeTextLine(const std::string& text) {
    const bool needs = text.find_first_of("\r\n") != std::string::npos ||
                       (!text.empty() && text[0] == kEscape);
    if (!needs) return text;
    std::string out(1, kEscape);
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out.push_back(c);
    }
    return out;
}

std::string FormatProjectFile() {
    const int system = ActiveUnitSystem();
    const UnitFactors f = TechnicalToSystem(system);
    const double L = f.length, F = f.force, S = f.stress, W = WaterUnitWeight;
    CurrentLengthFactor = L;
    CurrentStressFactor = S;

    std::string out;
    auto line = [&out](const std::string& s) {
        out += s;
        out += "\r\n";
    };

    line(ProjectFileHeader);

    const WallRecord& w = WallData;
    const int layers = FileCount(w.GabionLayerCount, MaxGabionLayers);
    line(R(w.batter, 1) + R(w.rockfillUnitWeight, W) + R(w.porosity, 1) + R(w.baseWidth, L) +
         R(w.baseHeight, L) + I2Flag(w.backfillGeotextile) + " " + I(layers) + " " +
         MeshField(f) + " " + I2Flag(w.baseGeotextile) + " " + R(w.backfillGeoReduction, 1) +
         R(w.baseGeoReduction, 1) + I2Flag(w.plasticCoated));
    for (int i = 1; i <= layers; ++i) {
        const GabionLayer& g = w.GabionLayers[static_cast<size_t>(i)];
        line(R(g.width, L) + R(g.height, L) + R(g.offset, L));
    }

    const BackfillRecord& b = BackfillData;
    const int soils = FileCount(b.BackfillLayerCount, MaxBackfillLayers);
    line(R(b.slope1, 1) + R(b.length1, L) + R(b.slope2, 1) + R(b.unitWeight, W) +
         R(b.friction, 1) + R(b.cohesion, S) + I2(soils));
    for (int i = 1; i <= soils; ++i) {
        const SoilLayer& s = b.SoilLayer[static_cast<size_t>(i)];
        line(R(s.initialHeight, L) + R(s.slope, 1) + R(s.unitWeight, W) + R(s.cohesion, S) +
             R(s.friction, 1));
    }

    const WaterRecord& wa = WaterData;
    line(R(wa.reserved, 1) + R(wa.initialHeight, L) + R(wa.slope1, 1) + R(wa.length1, L) +
         R(wa.slope2, 1) + R(wa.length2, L));

    const FoundationRecord& fd = FoundationData;
    const int flayers = FileCount(fd.FoundationLayerCount, MaxFoundationLayers);
    line(R(fd.height, L) + R(fd.slope, 1) + R(fd.unitWeight, W) + R(fd.cohesion, S) +
         R(fd.friction, 1) + R(fd.waterHeight, L) + I2(flayers) + " " + R(fd.maxPressure, S) +
         R(fd.length, L));
    for (int i = 1; i <= flayers; ++i) {
        const FoundationLayer& l = fd.FoundationLayer[static_cast<size_t>(i)];
        line(R(l.depth, L) + R(l.unitWeight, W) + R(l.cohesion, S) + R(l.friction, 1));
    }

    const LoadsRecord& ld = LoadsData;
    const int lines = FileCount(ld.LineLoadCount, MaxLineLoads);
    line(R(ld.backfillLoad1, S) + R(ld.backfillLoad2, S) + R(ld.wallLoad, S) +
         R(ld.wallLineLoad, F) + R(ld.wallLineOffset, L) + R(ld.kh, 1) + R(ld.kv, 1) +
         I2(lines) + " " + R(ld.horizontalForce, F));
    for (int i = 1; i <= lines; ++i) {
        const LineLoad& l = ld.LineLoad[static_cast<size_t>(i)];
        line(R(l.value, F) + R(l.distance, L));
    }

    line(Fixed8(Zoom, 1.0) + " " + Fixed8(XPan, 0.0) + " " + Fixed8(YPan, 0.0));

    for (const std::string* t : {&ProjectName, &ChosenProductText, &MeshZmtText, &ZmtValueText})
        line(EscapeTextLine(*t));
    for (const std::string& t : ProjectInfo.text) line(EscapeTextLine(t));

    line(GeneralFloat(ProductPU05));
    line(GeneralFloat(ProductPU10));
    for (int code : LoadClassCodes) line(I(code));

    line(BoolLine(StandardSelection.selected));
    if (StandardSelection.selected) {
        line(I(StandardSelection.standardIndex));
        line(I(StandardSelection.designIndex));
    }

    const StrongFaceRecord& sf = StrongFaceSetup;
    line(I(sf.productIndex));
    line(BoolLine(sf.flags[0]));
    line(GeneralFloat(sf.zmtCalculated));
    line(GeneralFloat(sf.zmtDouble));
    line(GeneralFloat(sf.pu10));
    line(GeneralFloat(sf.pu05));
    for (int i = 1; i <= 20; ++i) line(BoolLine(sf.flags[static_cast<size_t>(i)]));
    line(BoolLine(DiaphragmFlags.flags[0]));
    for (int i = 1; i <= 20; ++i) line(BoolLine(DiaphragmFlags.flags[static_cast<size_t>(i)]));

    // Everything but the texts is ASCII, so the whole file fits the 8-bit code page exactly
    // when the texts do. The reader takes a file that is valid UTF-8 as UTF-8, so 8-bit bytes
    // that happen to form UTF-8 ("Ã©" is C3 A9, which is "é") would come back as other texts:
    // such a file is written in UTF-8 instead.
    if (!FitsWindows1252(out)) return out;
    std::string eightBit = Utf8ToWindows1252(out);
    if (eightBit == out || !IsValidUtf8(eightBit)) return eightBit;
    return out;
}

namespace {

enum class NewFile { Written, NameTaken, NotCreated, NotWritten };

// Creates the file exclusively (O_CREAT|O_EXCL), so that an existing file of that name, or a
// link planted there, is never opened, let alone removed; takes the saves' lock on it, which
// tells a later save that it is being written (RemoveStaleSaveTemporaries); writes the bytes
// and makes sure they reached the disk. On success the file stays open in `fd`, still locked,
// until the caller has renamed it over the project; `error` is the errno value of a failure.
NewFile WriteNewFile(const fs::path& path, const std::string& bytes, int& fd, int& error) {
    fd = ::open(path.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return error == EEXIST ? NewFile::NameTaken : NewFile::NotCreated;
    }
    (void)LockSaveTemporary(fd);  // a folder without locks still gets its save
    error = 0;
    size_t done = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = EIO;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0) return NewFile::Written;
    ::close(fd);
    fd = -1;
    return NewFile::NotWritten;
}

}  // namespace

bool WriteProjectFile(const std::string& fileName, int& cancelled) {
    const std::string name = BaseName(fileName);
    std::error_code ec;
    fs::path target(fileName);
    if (cancelled == 0 && fs::exists(target, ec)) {
        if (HostAsk("Overwrite file " + name + "?", MessageIcon::Question,
                    MessageButtons::YesNo) != MessageAnswer::Yes) {
            cancelled = 1;
            return false;
        }
    }
    // Replace what a link points to, not the link itself.
    target = SaveTarget(target.string());
    const bool throughLink = target != fs::path(fileName);
    // A write-protected file is refused as every other writer of the program refuses it: the
    // rename below would replace it all the same, since only the folder's mode governs that.
    if (const int refused = ReplaceRefusal(target.string())) {
        HostNotify("File " + name + " could not be saved (" + SystemErrorText(refused) +
                       "); the file on disk was not changed.",
                   MessageIcon::Error);
        return false;
    }
    // Saves of this project that the system stopped left their temporary files here.
    RemoveStaleSaveTemporaries(target.string());

    const std::string bytes = FormatProjectFile();
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    std::string why;
    fs::path temp;
    int fd = -1;
    bool written = false;
    for (int attempt = 0; attempt < 8 && !written; ++attempt) {
        // First the process's own number, then random ones.
        const unsigned long tag = attempt == 0 ? static_cast<unsigned long>(::getpid()) : rd() % 1000000u;
        temp = dir / SaveTemporaryName(target.filename().string(), tag);
        int error = 0;
        const NewFile result = WriteNewFile(temp, bytes, fd, error);
        written = result == NewFile::Written;
        if (result == NewFile::NameTaken) {
            why = "no free name for its temporary file";
            continue;  // someone else's file: try another name
        }
        if (result == NewFile::NotCreated) {
            // The folder is the problem rather than the name: say which folder, and through
            // which link the save came to it.
            why = "no file can be created in " + dir.string() + ": " + SystemErrorText(error);
            if (throughLink) why = "it is a link to " + target.string() + ", and " + why;
        }
        if (result == NewFile::NotWritten) {
            why = "it could not be written completely: " + SystemErrorText(error);
            fs::remove(temp, ec);  // ours, created but not written
        }
        break;  // written, or the folder is the problem rather than the name
    }
    if (written) {
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
        ec.clear();
        fs::rename(temp, target, ec);
        if (ec) {
            why = ec.message();
            fs::remove(temp, ec);
            written = false;
        }
        ::close(fd);  // the lock goes with it, after the rename
    }
    if (!written) {
        const bool hadFile = fs::exists(target, ec);
        HostNotify("File " + name + " could not be saved (" + why + ")" +
                       (hadFile ? "; the file on disk was not changed." : "."),
                   MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace quarn

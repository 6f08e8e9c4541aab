// Readers other than our own for the exported pictures: emf2svg-conv (enhanced metafiles),
// LibreOffice Draw headless (Windows metafiles, to SVG and PNG) and ImageMagick's identify
// (bitmaps). Each returns false with a clear `why` when its program is missing, so a test can
// skip; scripts/setup installs them all.
#pragma once

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quarn::testing_support {

inline std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs a shell command, returns its exit status (-1 when it could not run) and its output.
inline int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
inline std::uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

/// The fields of an enhanced metafile's header record the tests compare.
struct EmfHeaderFields {
    std::int32_t bounds[4] = {};  // left, top, right, bottom in pixels
    std::int32_t frame[4] = {};   // in 0.01 mm
    std::uint32_t bytes = 0;
    std::uint32_t records = 0;
};

inline EmfHeaderFields ReadEmfHeader(const std::string& file) {
    const std::string b = ReadTextFile(file);
    EmfHeaderFields h;
    if (b.size() < 88) return h;
    for (int i = 0; i < 4; ++i) {
        h.bounds[i] = static_cast<std::int32_t>(Le32(b, 8 + 4 * i));
        h.frame[i] = static_cast<std::int32_t>(Le32(b, 24 + 4 * i));
    }
    h.bytes = Le32(b, 48);
    h.records = Le32(b, 52);
    return h;
}

/// The placeable header of a Windows metafile.
struct WmfPlaceable {
    std::uint32_t key = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t inch = 0;
    bool checksumOk = false;
};

inline WmfPlaceable ReadWmfPlaceable(const std::string& file) {
    const std::string b = ReadTextFile(file);
    WmfPlaceable p;
    if (b.size() < 22) return p;
    p.key = Le32(b, 0);
    p.left = static_cast<std::int16_t>(Le16(b, 6));
    p.top = static_cast<std::int16_t>(Le16(b, 8));
    p.right = static_cast<std::int16_t>(Le16(b, 10));
    p.bottom = static_cast<std::int16_t>(Le16(b, 12));
    p.inch = Le16(b, 14);
    // The checksum is the XOR of the ten 16-bit words before it.
    std::uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= Le16(b, 2 * i);
    p.checksumOk = sum == Le16(b, 20);
    return p;
}

/// What emf2svg-conv makes of an enhanced metafile: the record names its verbose listing
/// shows, in order, and the SVG it writes.
struct EmfReadBack {
    int status = -1;      // the converter's exit status
    std::string listing;  // its verbose listing
    std::vector<std::string> records;
    std::string svg;
};

inline bool ReadWithEmf2Svg(const std::string& emf, const std::string& svgOut, EmfReadBack& out,
                            std::string& why) {
    if (!std::filesystem::exists("/usr/bin/emf2svg-conv")) {
        why = "the EMF reader emf2svg-conv is not installed (package emf2svg, scripts/setup)";
        return false;
    }
    out = EmfReadBack{};
    out.status = RunCommand("/usr/bin/emf2svg-conv -v -i '" + emf + "' -o '" + svgOut + "'",
                            out.listing);
    std::istringstream lines(out.listing);
    std::string line;
    while (std::getline(lines, line)) {
        // "U_EMR_LINETO   record:   12 type:54 ..." (after colour escapes on some lines)
        const auto at = line.find("U_EMR_");
        if (at == std::string::npos || line.find("record:") == std::string::npos) continue;
        const auto end = line.find(' ', at);
        out.records.push_back(line.substr(at, end - at));
    }
    out.svg = ReadTextFile(svgOut);
    return true;
}

/// Converts a file with LibreOffice Draw headless to `format` ("svg", "png") in outDir, with a
/// profile of its own under outDir so parallel tests do not share one. `converted` is the
/// path of the result, empty when the conversion failed; `seconds` how long it took.
inline bool ConvertWithLibreOffice(const std::string& file, const std::string& format,
                                   const std::string& outDir, std::string& converted,
                                   std::string& why, double* seconds = nullptr) {
    if (!std::filesystem::exists("/usr/bin/soffice")) {
        why = "LibreOffice Draw (soffice) is not installed (package libreoffice-draw-nogui, "
              "scripts/setup)";
        return false;
    }
    std::filesystem::create_directories(outDir);
    const std::string stem = std::filesystem::path(file).stem().string();
    converted = outDir + "/" + stem + "." + format;
    std::filesystem::remove(converted);
    const auto start = std::chrono::steady_clock::now();
    std::string output;
    const int status = RunCommand("/usr/bin/soffice -env:UserInstallation=file://" + outDir +
                                      "/profile --headless --convert-to " + format +
                                      " --outdir '" + outDir + "' '" + file + "'",
                                  output);
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0 || !std::filesystem::exists(converted)) {
        // Not a missing reader: the caller sees an empty result and fails.
        converted.clear();
        std::fprintf(stderr, "soffice failed (%d): %s\n", status, output.c_str());
    }
    return true;
}

/// ImageMagick's identify: "width height" of a picture file, read without Qt.
inline bool IdentifyPicture(const std::string& file, int& width, int& height, std::string& format,
                            std::string& why) {
    if (!std::filesystem::exists("/usr/bin/identify-im6.q16")) {
        why = "the picture reader identify-im6.q16 is not installed (package imagemagick, "
              "scripts/setup)";
        return false;
    }
    std::string output;
    width = height = 0;
    format.clear();
    if (RunCommand("/usr/bin/identify-im6.q16 -format '%m %w %h' '" + file + "'", output) != 0)
        return true;
    std::istringstream(output) >> format >> width >> height;
    return true;
}

/// Statistics of a picture by ImageMagick: the standard deviation of its grey levels (0 for a
/// blank page) and its size.
inline bool PictureDeviation(const std::string& file, double& deviation, std::string& why) {
    if (!std::filesystem::exists("/usr/bin/convert-im6.q16")) {
        why = "ImageMagick (convert-im6.q16) is not installed (package imagemagick, scripts/setup)";
        return false;
    }
    std::string output;
    deviation = 0;
    if (RunCommand("/usr/bin/convert-im6.q16 '" + file +
                       "' -colorspace Gray -format '%[fx:standard_deviation]' info:",
                   output) == 0)
        std::istringstream(output) >> deviation;
    return true;
}

}  // namespace quarn::testing_support

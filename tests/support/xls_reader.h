// Reads a .xls file back with real readers: xlrd and olefile (Debian's python3-xlrd and
// python3-olefile through /usr/bin/python3 and tests/products/xls_readback.py), and LibreOffice
// Calc converting it to CSV. What the workbook tests compare against. Qt-free.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "tests/support/ci_skip.h"

namespace quarn::testing_support {

struct XlsCell {
    std::string type;  // "text", "number", "blank"
    int xf = -1;
    std::string text;  // text cells
    double number = 0;
};

struct XlsFont {
    int height = 0;  // twips
    bool bold = false;
    int weight = 0;
    int colour = -1;
    std::string name;
};

struct XlsXf {
    int font = -1;
    int horizontal = -1;  // 0 general, 2 centred
    int pattern = -1;     // 1 solid
    int patternColour = -1;
};

struct XlsReadBack {
    std::vector<std::string> streams;
    std::vector<std::string> sheets;
    std::map<std::pair<int, int>, XlsCell> cells;  // (row, col)
    std::map<int, XlsFont> fonts;
    std::map<int, XlsXf> xfs;
    std::map<int, std::vector<int>> colours;  // index -> r, g, b
    std::map<int, int> widths;                // col -> file width

    const XlsCell* cell(int row, int col) const {
        const auto it = cells.find({row, col});
        return it == cells.end() ? nullptr : &it->second;
    }
    const XlsFont& fontOf(const XlsCell& c) const { return fonts.at(xfs.at(c.xf).font); }
    const XlsXf& xfOf(const XlsCell& c) const { return xfs.at(c.xf); }
    /// The fill's colour as the reader's colour map gives it.
    std::vector<int> fillOf(const XlsCell& c) const {
        const auto it = colours.find(xfOf(c).patternColour);
        return it == colours.end() ? std::vector<int>{} : it->second;
    }
};

inline std::string FromHex(const std::string& hex) {
    if (hex == "-") return {};
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string RunCommand(const std::string& cmd, int& status) {
    std::string text;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return text;
    }
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    status = ::pclose(p);
    return text;
}

/// Runs xlrd and olefile; false (with `why`) when a reader is missing.
inline bool ReadXls(const std::string& file, XlsReadBack& out, std::string& why) {
    if (!std::filesystem::exists("/usr/bin/python3")) {
        why = "/usr/bin/python3 is missing (scripts/setup installs python3-xlrd)";
        return false;
    }
    const std::string script = std::string(QUARN_SOURCE_DIR) + "/tests/products/xls_readback.py";
    int status = 0;
    const std::string text = RunCommand("/usr/bin/python3 '" + script + "' '" + file + "' 2>&1", status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        why = "python3-xlrd or python3-olefile is not installed (scripts/setup installs them)";
        return false;
    }
    EXPECT_EQ(status, 0) << text;
    std::istringstream in(text);
    std::string kind;
    while (in >> kind) {
        if (kind == "stream") {
            std::string h;
            in >> h;
            out.streams.push_back(FromHex(h));
        } else if (kind == "sheet") {
            std::string h;
            in >> h;
            out.sheets.push_back(FromHex(h));
        } else if (kind == "cell") {
            int r = 0, c = 0;
            XlsCell cell;
            std::string value;
            in >> r >> c >> cell.type >> cell.xf >> value;
            if (cell.type == "text") cell.text = FromHex(value);
            if (cell.type == "number") cell.number = std::stod(value);
            out.cells[{r, c}] = cell;
        } else if (kind == "xf") {
            int i = 0;
            XlsXf x;
            in >> i >> x.font >> x.horizontal >> x.pattern >> x.patternColour;
            out.xfs[i] = x;
        } else if (kind == "font") {
            int i = 0, bold = 0;
            XlsFont f;
            std::string name;
            in >> i >> f.height >> bold >> f.weight >> f.colour >> name;
            f.bold = bold != 0;
            f.name = FromHex(name);
            out.fonts[i] = f;
        } else if (kind == "colour") {
            int i = 0, r = 0, g = 0, b = 0;
            in >> i >> r >> g >> b;
            out.colours[i] = {r, g, b};
        } else if (kind == "width") {
            int c = 0, w = 0;
            in >> c >> w;
            out.widths[c] = w;
        } else {
            ADD_FAILURE() << "unexpected reader output: " << kind << "\n" << text;
            return true;
        }
    }
    return true;
}

/// LibreOffice Calc converts `file` to CSV (UTF-8, comma separated) in `folder`, with a user
/// profile of its own under `folder`; returns the CSV's lines, or false with `why` when
/// LibreOffice is missing or the conversion wrote nothing.
inline bool ConvertXlsToCsv(const std::string& file, const std::string& folder,
                            std::vector<std::string>& lines, std::string& why) {
    if (!std::filesystem::exists("/usr/bin/soffice")) {
        why = "LibreOffice Calc is not installed (scripts/setup installs libreoffice-calc-nogui)";
        return false;
    }
    std::filesystem::create_directories(folder);
    const std::string profile = "file://" + folder + "/lo-profile";
    // 44: comma, 34: quote, 76: UTF-8.
    int status = 0;
    const std::string text = RunCommand("/usr/bin/soffice -env:UserInstallation=" + profile +
                                            " --headless --convert-to 'csv:Text - txt - csv "
                                            "(StarCalc):44,34,76' --outdir '" +
                                            folder + "' '" + file + "' 2>&1",
                                        status);
    const std::string csv =
        folder + "/" + std::filesystem::path(file).stem().string() + ".csv";
    std::ifstream in(csv, std::ios::binary);
    if (!in) {
        why = "LibreOffice wrote no CSV: " + text;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

}  // namespace quarn::testing_support

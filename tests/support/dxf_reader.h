// Reads a DXF file back with a real reader (python3-ezdxf, through Debian's /usr/bin/python3 and
// tests/formats/dxf_readback.py): what the tests of the DXF writer and of the section export
// compare against.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quarn::testing_support {

// Runs a Python script as a child process and turns its text output into a ReadBack. Each record
// opens with a keyword that picks the fields to read next; fields are split at white space, so a
// name must be a single word. A false return means the reader could not be run, while a script
// that fails otherwise is reported as a test failure and whatever it printed is still parsed.
struct ReadBack {
    // Stays -1 until an audit record is read, so no audit at all differs from an audit with 0
    // errors.
    int auditErrors = -1;
    double extX = 0, extY = 0;
    std::map<std::string, std::vector<double>> ltypes;  // name -> pattern length, elements
    std::map<std::string, std::pair<int, std::string>> layers;  // name -> colour, line type
    struct Line {
        std::string layer;
        double x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    std::vector<std::string> others;
};

// Runs the reader; returns false (with `why`) when the reader is missing.
inline bool ReadWithEzdxf(const std::string& file, ReadBack& out, std::string& why) {
    if (!std::filesystem::exists("/usr/bin/python3")) {
        why = "/usr/bin/python3 is missing; install python3-ezdxf (scripts/setup)";
        return false;
    }
    const std::string script = std::string(QUARN_SOURCE_DIR) + "/tests/formats/dxf_readback.py";
    // Error output joins the normal output, so a Python traceback ends up in the failure message
    // below.
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + file + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        why = "cannot run /usr/bin/python3";
        return false;
    }
    std::string text;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = ::pclose(p);
    // The exit code means something only after a normal exit, hence the WIFEXITED test first.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        why = "the DXF reader python3-ezdxf is not installed (scripts/setup installs it)";
        return false;
    }
    // Not an ASSERT, which would need a function returning void.
    EXPECT_EQ(status, 0) << text;
    std::istringstream in(text);
    std::string kind;
    while (in >> kind) {
        if (kind == "audit") {
            in >> out.auditErrors;
        } else if (kind == "extmax") {
            in >> out.extX >> out.extY;
        } else if (kind == "ltype") {
            std::string name;
            double length = 0;
            int n = 0;
            in >> name >> length >> n;
            // The total length goes first: "ltype A 0.75 2 0.5 -0.25" gives {0.75, 0.5, -0.25}.
            std::vector<double> v{length};
            for (int i = 0; i < n; ++i) {
                double e = 0;
                in >> e;
                v.push_back(e);
            }
            out.ltypes[name] = v;
        } else if (kind == "layer") {
            std::string name, ltype;
            int colour = 0;
            in >> name >> colour >> ltype;
            out.layers[name] = {colour, ltype};
        } else if (kind == "line") {
            ReadBack::Line l;
            in >> l.layer >> l.x1 >> l.y1 >> l.x2 >> l.y2;
            out.lines.push_back(l);
        } else {
            std::string rest;
            std::getline(in, rest);
            // The rest still has its leading space, so "circle 0 1" is kept unchanged.
            out.others.push_back(kind + rest);
        }
    }
    return true;
}

}  // namespace quarn::testing_support

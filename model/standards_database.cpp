#include "model/standards_database.h"

#include <charconv>
#include <cmath>

#include "model/message_quote.h"
#include "model/numtext.h"
#include "platform/host.h"

namespace quarn {

StandardsDatabaseRecord StandardsDatabase;

namespace {

const std::string& Attribute(const XmlAttributes& a, const char* name) {
    static const std::string empty;
    const auto it = a.find(name);
    return it == a.end() ? empty : it->second;
}

const std::string* FindAttribute(const XmlAttributes& a, const std::string& name) {
    const auto it = a.find(name);
    return it == a.end() ? nullptr : &it->second;
}

}  // namespace

const std::vector<std::string>& PartialFactorReadingOrder() {
    static const std::vector<std::string> order = [] {
        const char* plain[] = {"gamaphi", "gamaC",      "gamaGunfav",     "gamaGfav",
                               "gamaQunfav", "gamaQfav", "gamaRv",        "gamaRh",
                               "gamaRm",  "gamaReovr",  "gamaReintShear", "gamaReintComp",
                               "gamaCU",  "gamaGwall",  "gamaQwater"};
        std::vector<std::string> names(std::begin(plain), std::end(plain));
        for (const char* n : plain) names.push_back(std::string(n) + "OV");
        return names;
    }();
    return order;
}

int PartialFactorIndex(const std::string& name) {
    for (int i = 0; i < PartialFactorSet::Count; ++i)
        if (name == PartialFactorSet::name(i)) return i;
    return -1;
}

bool PartialFactorDivides(int index) {
    std::string name = PartialFactorSet::name(index);
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "OV") == 0) name.resize(name.size() - 2);
    return name == "gamaphi" || name == "gamaRh" || name == "gamaRm" || name == "gamaReovr" ||
           name == "gamaReintShear" || name == "gamaReintComp";
}

std::string PartialFactorProblem(int index, const std::string* text, double* value) {
    if (text == nullptr || text->find_first_not_of(" \t") == std::string::npos) return "is missing";
    double v = 0.0;
    try {
        v = StrToReal(*text);
    } catch (const NumberFormatError&) {
        return "is not a number (" + Quote(*text) + ")";
    }
    if (!std::isfinite(v) || !IsSet(v)) return "is not a number (" + Quote(*text) + ")";
    if (v < 0.0) return "is negative (" + QuotedPiece(*text) + ")";
    if (v == 0.0 && PartialFactorDivides(index)) return "is 0, and the analyses divide by it";
    if (value != nullptr) *value = v;
    return {};
}

// The most left-out design approaches the installer's notice names one by one.
constexpr int kNamedLeftOut = 5;

int InstallStandardsDatabase(const std::vector<StandardElement>& elements) {
    StandardsDatabaseRecord db;
    std::string leftOut;
    int leftOutCount = 0;
    for (const StandardElement& se : elements) {
        DesignStandard standard;
        standard.id = Attribute(se.attributes, "ID");
        standard.name = Attribute(se.attributes, "Name");
        standard.active = Attribute(se.attributes, "Active");
        for (const XmlAttributes& de : se.designs) {
            DesignApproach design;
            design.id = Attribute(de, "ID");
            design.name = Attribute(de, "Name");
            design.seismic = Attribute(de, "Seismic");
            std::string problem;
            // The document's order, so the notice names the first bad factor a reader of the
            // file meets.
            for (const std::string& name : PartialFactorReadingOrder()) {
                const int i = PartialFactorIndex(name);
                double v = 0.0;
                const std::string why = PartialFactorProblem(i, FindAttribute(de, name), &v);
                if (!why.empty()) {
                    problem = name + " " + why;
                    break;
                }
                design.factors.at(i) = v;
            }
            if (problem.empty()) {
                standard.designs.push_back(std::move(design));
            } else {
                // A few named, the rest counted: a file with thousands of bad approaches must
                // not make a notice too long to read or to lay out.
                if (++leftOutCount <= kNamedLeftOut)
                    leftOut += "\n" + QuotedPiece(standard.name) + " - " + QuotedPiece(design.name) + ": " + problem;
            }
        }
        db.standards.push_back(std::move(standard));
    }
    StandardsDatabase = std::move(db);
    if (leftOutCount > kNamedLeftOut) leftOut += "\nand " + std::to_string(leftOutCount - kNamedLeftOut) + " more";
    if (leftOutCount > 0)
        HostNotify("These design approaches were left out of the design standards, because one "
                   "of their partial factors cannot be used:" + leftOut,
                   MessageIcon::Warning);
    return leftOutCount;
}

std::string PartialFactorText(double value) {
    // Two decimals as a rule; a value such as 1.375 keeps its digits, or a save of the
    // unchanged edits would round it.
    for (int decimals = 2; decimals < 15; ++decimals) {
        const std::string text = FixedDecimals(value, decimals);
        try {
            if (StrToReal(text) == value) return text;
        } catch (const NumberFormatError&) {
            break;
        }
    }
    // A value that no short fixed form keeps (1.1000000000000001, 1e-20): the shortest text
    // that reads back to the same double, so saving the unchanged edits keeps it.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace quarn

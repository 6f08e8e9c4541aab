#include "products/xls/biff8_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/replacing_file.h"
#include "products/xls/little_endian.h"

namespace quarn::xls {

namespace {

// Record types.
constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D,
                        kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085,
                        kSst = 0x00FC, kContinue = 0x003C, kColInfo = 0x007D,
                        kDimensions = 0x0200, kLabelSst = 0x00FD, kNumber = 0x0203,
                        kBlank = 0x0201, kWindow2 = 0x023E;
// The largest payload of one record; longer data goes on in CONTINUE records.
constexpr size_t kMaxPayload = 8224;
// The first XF of our own: 15 style XFs and the default cell XF come before.
constexpr int kDefaultCellXf = 15;
// Fonts are numbered from 0 with index 4 left out: our fonts start at 5.
constexpr int kFirstOwnFont = 5;
constexpr int kDefaultFontTwips = 200;
constexpr std::uint16_t kAutomaticColour = 0x7FFF;
constexpr int kFirstPaletteIndex = 8;

void PutDouble(std::string& out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Put32(out, static_cast<std::uint32_t>(bits));
    Put32(out, static_cast<std::uint32_t>(bits >> 32));
}
void Patch32(std::string& out, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Record(std::string& out, std::uint16_t type, const std::string& data) {
    if (data.size() > kMaxPayload) throw std::logic_error("record payload too long");
    Put16(out, type);
    Put16(out, static_cast<unsigned>(data.size()));
    out += data;
}

// UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD.
std::u16string Utf16(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        size_t length = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
            length = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            if (i + length <= text.size()) {
                cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
                for (size_t k = 1; k < length; ++k) {
                    const unsigned char t = static_cast<unsigned char>(text[i + k]);
                    if ((t >> 6) != 0x2) {
                        cp = 0xFFFD;
                        length = k;
                        break;
                    }
                    cp = (cp << 6) | (t & 0x3F);
                }
            } else {
                length = 1;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

bool FitsOneByte(const std::u16string& s) {
    for (char16_t u : s)
        if (u > 0xFF) return false;
    return true;
}

void PutChars(std::string& out, const std::u16string& s, size_t from, size_t count, bool wide) {
    for (size_t i = from; i < from + count; ++i) {
        if (wide)
            Put16(out, s[i]);
        else
            Put8(out, s[i]);
    }
}

// A string with an 8-bit length (font and sheet names).
void PutShortString(std::string& out, const std::u16string& s) {
    const bool wide = !FitsOneByte(s);
    Put8(out, static_cast<unsigned>(s.size()));
    Put8(out, wide ? 1 : 0);
    PutChars(out, s, 0, s.size(), wide);
}

struct FontKey {
    int twips;
    bool bold;
    int colour;
    auto operator<=>(const FontKey&) const = default;
};

struct XfKey {
    int font;
    bool centred;
    int background;
    auto operator<=>(const XfKey&) const = default;
};

// The fonts, formats and strings the cells need, numbered as the file numbers them.
struct Tables {
    std::map<FontKey, int> fonts;  // -> font index
    std::vector<FontKey> fontOrder;
    std::map<XfKey, int> xfs;      // -> XF index
    std::vector<XfKey> xfOrder;
    std::map<std::string, std::uint32_t> strings;  // -> SST index
    std::vector<std::u16string> stringOrder;
    std::uint32_t stringUses = 0;

    int fontFor(const CellStyle& s) {
        const FontKey key{s.fontSize * 20, s.bold, s.fontColour};
        const auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        const int index = kFirstOwnFont + static_cast<int>(fontOrder.size());
        fonts.emplace(key, index);
        fontOrder.push_back(key);
        return index;
    }
    int xfFor(const CellStyle& s) {
        const XfKey key{fontFor(s), s.centred, s.background};
        const auto it = xfs.find(key);
        if (it != xfs.end()) return it->second;
        const int index = kDefaultCellXf + 1 + static_cast<int>(xfOrder.size());
        xfs.emplace(key, index);
        xfOrder.push_back(key);
        return index;
    }
    std::uint32_t stringFor(const std::string& text) {
        ++stringUses;
        const auto it = strings.find(text);
        if (it != strings.end()) return it->second;
        const auto index = static_cast<std::uint32_t>(stringOrder.size());
        strings.emplace(text, index);
        stringOrder.push_back(Utf16(text));
        return index;
    }
};

std::string BofData(unsigned kind) {
    std::string d;
    Put16(d, 0x0600);  // BIFF8
    Put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    Put16(d, 0x0DBB);  // build
    Put16(d, 0x07CC);  // year
    Put32(d, 0);       // file history
    Put32(d, 0x06);    // lowest version that reads every record
    return d;
}

std::string FontData(int twips, bool bold, unsigned colour) {
    std::string d;
    Put16(d, static_cast<unsigned>(twips));
    Put16(d, bold ? 0x0001 : 0x0000);  // option bit 0 mirrors the weight
    Put16(d, colour);
    Put16(d, bold ? 700 : 400);
    Put16(d, 0);  // no super- or subscript
    Put8(d, 0);   // no underline
    Put8(d, 0);   // family
    Put8(d, 0);   // character set
    Put8(d, 0);
    PutShortString(d, u"Arial");
    return d;
}

// One extended format. `style`: a style XF (else a cell XF whose parent is style XF 0).
// `used`: which attribute groups a cell XF sets, or a style XF ignores (bits 2..7).
std::string XfData(int font, bool style, bool centred, int background, unsigned used) {
    std::string d;
    Put16(d, static_cast<unsigned>(font));
    Put16(d, 0);  // the General number format
    Put16(d, style ? 0xFFF5 : 0x0001);  // locked; a style XF has no parent (0xFFF)
    Put8(d, (centred ? 0x02 : 0x00) | (0x02 << 4));  // horizontal: general or centred; bottom
    Put8(d, 0);  // no rotation
    Put8(d, 0);  // no indent
    Put8(d, used);
    Put32(d, 0);  // no borders
    const bool filled = background >= 0 && background < PaletteSize;
    Put32(d, filled ? (1u << 26) : 0u);  // fill pattern 1: solid
    const unsigned fore = filled ? static_cast<unsigned>(background + kFirstPaletteIndex) : 0x40;
    Put16(d, fore | (0x41u << 7));  // pattern colour, system background behind it
    return d;
}

// The shared string table: the strings in the order of first use, split into CONTINUE
// records before 8224 payload bytes. A string's header (length and flags) is never split; a
// string whose characters go on in the next record starts that record with its flags byte.
void WriteSst(std::string& out, const Tables& t) {
    std::vector<std::string> parts(1);
    Put32(parts.back(), t.stringUses);
    Put32(parts.back(), static_cast<std::uint32_t>(t.stringOrder.size()));
    for (const std::u16string& s : t.stringOrder) {
        const bool wide = !FitsOneByte(s);
        const size_t charSize = wide ? 2 : 1;
        if (parts.back().size() + 3 + charSize > kMaxPayload) parts.emplace_back();
        Put16(parts.back(), static_cast<unsigned>(s.size()));
        Put8(parts.back(), wide ? 1 : 0);
        size_t done = 0;
        while (done < s.size()) {
            size_t room = (kMaxPayload - parts.back().size()) / charSize;
            if (room == 0) {
                parts.emplace_back();
                Put8(parts.back(), wide ? 1 : 0);
                room = (kMaxPayload - 1) / charSize;
            }
            const size_t take = std::min(room, s.size() - done);
            PutChars(parts.back(), s, done, take, wide);
            done += take;
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) Record(out, i == 0 ? kSst : kContinue, parts[i]);
}

std::string SheetRecords(const Sheet& sheet, Tables& t) {
    std::string out;
    Record(out, kBof, BofData(0x0010));
    for (const auto& [col, pixels] : sheet.columnWidths()) {
        std::string d;
        Put16(d, static_cast<unsigned>(col));
        Put16(d, static_cast<unsigned>(col));
        Put16(d, static_cast<unsigned>(FileColumnWidth(pixels)));
        Put16(d, kDefaultCellXf);
        Put16(d, 0);  // visible, no outline
        Put16(d, 0);
        Record(out, kColInfo, d);
    }
    {
        std::string d;
        Put32(d, 0);
        Put32(d, static_cast<std::uint32_t>(sheet.rowCount()));
        Put16(d, 0);
        Put16(d, static_cast<unsigned>(sheet.columnCount()));
        Put16(d, 0);
        Record(out, kDimensions, d);
    }
    for (const auto& [key, cell] : sheet.cells()) {
        std::string d;
        Put16(d, static_cast<unsigned>(key.first));
        Put16(d, static_cast<unsigned>(key.second));
        Put16(d, static_cast<unsigned>(t.xfFor(cell.style)));
        switch (cell.kind) {
        case CellKind::Text:
            Put32(d, t.stringFor(cell.text));
            Record(out, kLabelSst, d);
            break;
        case CellKind::Number:
            PutDouble(d, cell.number);
            Record(out, kNumber, d);
            break;
        case CellKind::Blank:
            Record(out, kBlank, d);
            break;
        }
    }
    {
        std::string d;
        Put16(d, 0x06B6);  // grid, headings, zeros, outline, selected, active
        Put16(d, 0);       // top row
        Put16(d, 0);       // left column
        Put32(d, 0x40);    // grid colour: the default
        Put16(d, 0);
        Put16(d, 0);
        Put32(d, 0);
        Record(out, kWindow2, d);
    }
    Record(out, kEof, {});
    return out;
}

}  // namespace

int FileColumnWidth(int pixels) {
    const long w = std::lround(pixels * 256.0 / 7.0);
    return static_cast<int>(std::clamp(w, 0L, 65535L));
}

std::string WorkbookStream(const Sheet& sheet) {
    Tables t;
    // The sheet first: it names the fonts, formats and strings the globals must list.
    const std::string sheetPart = SheetRecords(sheet, t);

    std::string out;
    Record(out, kBof, BofData(0x0005));
    {
        std::string d;
        Put16(d, 1200);  // UTF-16
        Record(out, kCodePage, d);
    }
    {
        std::string d;
        for (unsigned v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u}) Put16(d, v);
        Record(out, kWindow1, d);
    }
    for (int i = 0; i < 4; ++i) Record(out, kFont, FontData(kDefaultFontTwips, false, kAutomaticColour));
    for (const FontKey& f : t.fontOrder)
        Record(out, kFont, FontData(f.twips, f.bold,
                                    static_cast<unsigned>(f.colour + kFirstPaletteIndex)));
    // Style XF 0 is Normal; the other 14 stand for the built-in styles and ignore everything.
    for (int i = 0; i < kDefaultCellXf; ++i) Record(out, kXf, XfData(0, true, false, NoFill, i == 0 ? 0x00 : 0xF4));
    Record(out, kXf, XfData(0, false, false, NoFill, 0x00));
    // Ours set font, alignment, borders, fill and protection.
    for (const XfKey& x : t.xfOrder) Record(out, kXf, XfData(x.font, false, x.centred, x.background, 0xF8));
    {
        std::string d;
        Put16(d, 0x8000);  // built-in style on XF 0
        Put8(d, 0);        // Normal
        Put8(d, 0xFF);
        Record(out, kStyle, d);
    }
    size_t offsetAt = 0;
    {
        std::string d;
        Put32(d, 0);  // the sheet's offset, set below
        Put8(d, 0);   // visible
        Put8(d, 0);   // worksheet
        PutShortString(d, Utf16(sheet.name()));
        offsetAt = out.size() + 4;
        Record(out, kBoundSheet, d);
    }
    WriteSst(out, t);
    Record(out, kEof, {});
    Patch32(out, offsetAt, static_cast<std::uint32_t>(out.size()));
    out += sheetPart;
    if (out.size() < 4096) out.resize(4096, '\0');
    return out;
}

std::string XlsFileBytes(const Sheet& sheet) { return CompoundFile("Workbook", WorkbookStream(sheet)); }

bool SaveXlsFile(const Sheet& sheet, const std::string& path, std::string& error) {
    std::string bytes;
    try {
        bytes = XlsFileBytes(sheet);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    ReplacingFile file(path);
    if (!file.create()) {
        error = SystemErrorText(file.error());
        return false;
    }
    {
        std::ofstream out(file.temporaryPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = "the file could not be written";
            return false;
        }
    }
    if (!file.commit()) {
        error = SystemErrorText(file.error());
        return false;
    }
    return true;
}

}  // namespace quarn::xls

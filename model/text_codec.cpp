/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode code points. Whatever reads UTF-8
 * here steps through DecodeOne, which moves the index only on success, so each caller settles what
 * a malformed sequence means: the checks return false, the conversion writes a question mark. The
 * kHigh table serves both directions, by index towards UTF-8 and by value search on the way back.
 */
#include "model/text_codec.h"

#include <array>
#include <cstdint>

namespace quarn {

namespace {

// Unicode of the bytes 0x80..0x9F; the undefined ones map to themselves (C1 controls).
constexpr std::array<char32_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one UTF-8 character at i; returns false for a malformed sequence.
bool DecodeOne(std::string_view s, size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { cp = b0; ++i; return true; }
    int len = 0;
    // The smallest code point that needs this many bytes. Without it the overlong pair C0 80 would
    // decode to 0 and pass.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return false;
    // Must come before the loop, which reads the continuation bytes without a bounds check of its
    // own.
    if (i + static_cast<size_t>(len) > s.size()) return false;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(len);
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The Windows-1252 byte of a character, or -1.
int ByteOf(char32_t cp) {
    // 0x80 to 0x9F are left to the table: U+0080 has no entry there and gives -1, while U+20AC
    // stands at index 0 and gives 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == cp) return static_cast<int>(0x80 + k);
    return -1;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    char32_t cp = 0;
    while (i < bytes.size())
        if (!DecodeOne(bytes, i, cp)) return false;
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x80 becomes U+20AC, written as E2 82 AC; 0xE9 is its own code point and becomes C3
        // A9.
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
}

bool FitsWindows1252(std::string_view utf8) {
    size_t i = 0;
    char32_t cp = 0;
    while (i < utf8.size()) {
        if (!DecodeOne(utf8, i, cp) || ByteOf(cp) < 0) return false;
    }
    return true;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    char32_t cp = 0;
    while (i < utf8.size()) {
        if (!DecodeOne(utf8, i, cp)) {
            out.push_back('?');
            // DecodeOne left i in place, so one byte is skipped: a three-byte character cut to two
            // gives two question marks, and valid text after it is still read.
            ++i;
            continue;
        }
        const int b = ByteOf(cp);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

}  // namespace quarn

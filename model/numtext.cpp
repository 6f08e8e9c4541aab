#include "model/numtext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace quarn {

NumberFormatError::NumberFormatError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid number"), text_(text) {}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Checks the grammar [sign] digits ["." digits] [(e|E) [sign] digits] with at least one digit
// in the mantissa. from_chars alone would accept "inf" and "nan" and stop silently at a comma.
bool WellFormed(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// The power of ten of a well-formed number's first significant digit, plus one: positive for
// magnitudes of 1 and above. Read from the text itself, so it does not depend on the C locale
// (strtod would stop at "." under a comma locale). Only asked for values out of double range.
// Every count saturates: an exponent of any number of digits decides the sign without overflow.
long long DecimalMagnitude(std::string_view s) {
    // Far beyond any double (about 10^±324) yet far from overflowing a sum of three of them.
    constexpr long long kCap = 1'000'000'000'000LL;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    long long position = 0;   // digits before the point, counted from the first significant one
    long long leading = 0;    // zeros after the point before the first significant digit
    bool significant = false, afterPoint = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') { afterPoint = true; continue; }
        if (s[i] != '0') significant = true;
        if (!afterPoint && significant && position < kCap) ++position;
        if (afterPoint && !significant && leading < kCap) ++leading;
    }
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        for (; i < s.size(); ++i) {
            if (exponent < kCap) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return (position > 0 ? position : -leading) + exponent;
}

}  // namespace

double StrToReal(std::string_view text) {
    if (text.empty()) return EmptyValue;
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    if (!WellFormed(t)) throw NumberFormatError(std::string(text));
    std::string_view parse = t;
    if (!parse.empty() && parse[0] == '+') parse.remove_prefix(1);
    double v = 0.0;
    auto res = std::from_chars(parse.data(), parse.data() + parse.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Huge magnitudes are still numbers; tiny ones underflow to zero.
        const bool neg = parse[0] == '-';
        return DecimalMagnitude(parse) > 0 ? (neg ? -HUGE_VAL : HUGE_VAL) : (neg ? -0.0 : 0.0);
    }
    if (res.ec != std::errc() || res.ptr != parse.data() + parse.size())
        throw NumberFormatError(std::string(text));
    return v;
}

bool ReadTypedNumber(std::string_view text, double& value) {
    double v = EmptyValue;
    try {
        v = StrToReal(text);
    } catch (const NumberFormatError&) {
        return false;
    }
    if (text.empty()) {
        value = EmptyValue;
        return true;
    }
    // "1e308" is well formed but is no value of a wall: at or above the marker it would read
    // as "not set", and "1e999" is infinite.
    if (!std::isfinite(v) || !(std::fabs(v) < EmptyValue)) return false;
    value = v;
    return true;
}

std::string FixedDecimals(double v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    // First the 15-significant-digit decimal form, then the rounding to the decimals asked for,
    // done on that decimal text so that 2.675 (stored as 2.67499999...) still gives 2.68.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string sci(buf, r.ptr);
    const bool neg = sci[0] == '-';
    if (neg) sci.erase(0, 1);
    const size_t epos = sci.find('e');
    int exp10 = std::atoi(sci.c_str() + epos + 1);
    std::string digits;  // 15 significant digits, decimal point after the first
    for (size_t i = 0; i < epos; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    // Value = 0.d1d2... * 10^(exp10 + 1). Place the digits in a fixed buffer.
    const int intDigits = exp10 + 1;  // digits before the decimal point (may be <= 0)
    std::string intPart, fracPart;
    if (intDigits > 0) {
        if (static_cast<size_t>(intDigits) >= digits.size()) {
            intPart = digits + std::string(intDigits - digits.size(), '0');
        } else {
            intPart = digits.substr(0, intDigits);
            fracPart = digits.substr(intDigits);
        }
    } else {
        intPart = "0";
        fracPart = std::string(-intDigits, '0') + digits;
    }
    // Round half up (away from zero on the magnitude) at `decimals`.
    if (fracPart.size() < static_cast<size_t>(decimals) + 1)
        fracPart.append(decimals + 1 - fracPart.size(), '0');
    const bool up = fracPart[decimals] >= '5';
    fracPart.resize(decimals);
    std::string all = intPart + fracPart;
    if (up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[i] == '9') { all[i] = '0'; --i; }
            else { ++all[i]; break; }
        }
        if (i < 0) all.insert(all.begin(), '1');
    }
    std::string ip = all.substr(0, all.size() - decimals);
    std::string fp = all.substr(all.size() - decimals);
    size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    std::string out = (neg && !zero) ? "-" : "";
    out += ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

std::string RealToStr(double v) {
    if (v >= EmptyValue) return std::string();
    return FixedDecimals(v, 2);
}

std::string ScientificText(double v) {
    char field[40];
    if (!std::isfinite(v)) {
        // to_chars writes "inf"/"nan" without an exponent; keep the field width instead.
        std::snprintf(field, sizeof field, "%23s", std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF"));
        return field;
    }
    char buf[64];
    const double a = std::fabs(v);
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);  // d.dddddddddddddde[+-]xx
    const size_t epos = s.find('e');
    const int ex = std::atoi(s.c_str() + epos + 1);
    std::snprintf(field, sizeof field, "%c%sE%c%04d", v < 0 ? '-' : ' ', s.substr(0, epos).c_str(),
                  ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
    return field;
}

std::string ScientificField(double v) { return ScientificText(v) + ' '; }

std::string GeneralText(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

long RoundHalfEven(double v) { return std::lrint(std::nearbyint(v)); }

long RoundHalfAway(double v) { return std::lround(v); }

}  // namespace quarn

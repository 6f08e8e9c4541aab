#include "model/numtext.h"

#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

#include "model/entry_rules.h"
#include "model/layer_edits.h"

using namespace quarn;

TEST(RealToStr, FormatsFixedTwoDecimals) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0.0, "0.00"},
        {12.5, "12.50"},
        {2.675, "2.68"},   // binary value is 2.67499999999999982236431605997495353221893310546875
        {0.125, "0.13"},
        {1.005, "1.01"},   // 15 significant digits read 1.00500000000000
        {-2.675, "-2.68"},
        {-0.001, "0.00"},  // rounds to zero: no "-0.00"
        {1234567.891, "1234567.89"},  // no thousands separator
        {9.995, "10.00"},
        {1e20, "100000000000000000000.00"},
        {-0.0, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(RealToStr(c.v), c.text) << c.v;
}

TEST(RealToStr, EmptyAtOrAboveMarker) {
    EXPECT_EQ(RealToStr(EmptyValue), "");
    EXPECT_EQ(RealToStr(2e38), "");
    EXPECT_EQ(RealToStr(HUGE_VAL), "");
    EXPECT_NE(RealToStr(1.69e38), "");
}

TEST(RealToStr, IgnoresTheCLocale) {
    // A desktop session may set a locale whose decimal separator is a comma.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(RealToStr(2.5), "2.50");
    EXPECT_DOUBLE_EQ(StrToReal("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StrToReal, ParsesNumbersAndEmpty) {
    struct Case {
        const char* text;
        double v;
    } cases[] = {
        {"1.5", 1.5}, {"-2", -2.0}, {"+3.25", 3.25}, {".5", 0.5}, {"5.", 5.0},
        {"1e3", 1000.0}, {"2.5E-2", 0.025}, {" 7 ", 7.0}, {"0", 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToReal(c.text), c.v) << c.text;
    EXPECT_EQ(StrToReal(""), EmptyValue);
    EXPECT_EQ(StrToReal(RealToStr(EmptyValue)), EmptyValue);  // empty round-trips
}

TEST(StrToReal, OutOfRangeMagnitudesWhateverTheLocale) {
    // Too large for a double: infinity of the sign; too small: zero. Decided from the text, so
    // a comma locale (where the C library would stop reading at ".") changes nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(StrToReal("1e400"), HUGE_VAL);
    EXPECT_EQ(StrToReal("-2.5e400"), -HUGE_VAL);
    EXPECT_EQ(StrToReal("5.0e-400"), 0.0);     // 5 × 10^-400: tiny, although it starts with 5
    EXPECT_EQ(StrToReal("0.005e-330"), 0.0);
    EXPECT_EQ(StrToReal("0.0001e320"), HUGE_VAL);  // 1e316
    EXPECT_DOUBLE_EQ(StrToReal("0.0001e312"), 1e308);  // in range: read as it is
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Exponents with more digits than any integer holds still decide huge or tiny by their sign,
// the mantissa's digits counted in: out of range as any other, never wrapped around.
TEST(StrToReal, ExponentsBeyondEveryIntegerType) {
    struct Case {
        const char* text;
        double v;
    };
    const Case cases[] = {
        {"1e99999999999999999999", HUGE_VAL},
        {"-1e+99999999999999999999", -HUGE_VAL},
        {"0.01e-9223372036854775808", 0.0},
        {"-5e-99999999999999999999999999", -0.0},
        {"1e9223372036854775807", HUGE_VAL},
        {"123456789e-9223372036854775809", 0.0},
        {"0.000000000000000000001e9223372036854775807", HUGE_VAL},
    };
    for (const Case& c : cases) {
        const double v = StrToReal(c.text);
        EXPECT_EQ(v, c.v) << c.text;
        EXPECT_EQ(std::signbit(v), std::signbit(c.v)) << c.text;
    }
}

TEST(StrToReal, RejectsMalformedText) {
    for (const char* bad : {"1,5", "abc", "1.2.3", "-", ".", "e5", "1e", "nan", "inf", "1 2",
                            "12abc", "0x10", "  "}) {
        EXPECT_THROW(StrToReal(bad), NumberFormatError) << bad;
    }
}

// Every reader of typed text (dialog fields, layer dimensions, grid cells, the line load grid)
// takes the same values and refuses the same ones. A value at or above the not-set marker
// 1.7e38 in size, or infinite, is no value of a wall: stored, it read as "not set" and made
// a layer or a load disappear. The project file's reader refuses the same range.
TEST(ReadTypedNumber, EveryEntryReaderTakesOnlyWhatTheModelCanHold) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"1.5", true},        {"-2", true},         {"1.69e38", true},   {"-1.69e38", true},
        {"1e-300", true},     {"1.7e38", false},    {"-1.7e38", false},  {"1e308", false},
        {"-1e308", false},    {"1e999", false},     {"-1e999", false},   {"1,5", false},
        {"abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double typed = -7.0;
        EXPECT_EQ(ReadTypedNumber(c.text, typed), c.taken);
        if (c.taken) EXPECT_EQ(typed, StrToReal(c.text));
        else EXPECT_EQ(typed, -7.0);  // nothing stored
        double optional = -7.0, required = -7.0;
        EXPECT_EQ(ParseOptionalNumber(c.text, optional), c.taken);
        EXPECT_EQ(ParseRequiredNumber(c.text, required), c.taken);
        // A complete line load row with the text as its value, then as its offset.
        const LineLoadRows asValue = ReadLineLoadRows({LineLoadRow{c.text, "1"}, {"", ""}, {"", ""}});
        const LineLoadRows asOffset = ReadLineLoadRows({LineLoadRow{"1", c.text}, {"", ""}, {"", ""}});
        EXPECT_EQ(asValue.count, c.taken ? 1 : 0);
        EXPECT_EQ(asValue.badColumn, c.taken ? 0 : 1);
        EXPECT_EQ(asOffset.badColumn, c.taken ? 0 : 2);
    }
    // Empty text is a value not set, and stays one.
    double empty = 0.0;
    EXPECT_TRUE(ReadTypedNumber("", empty));
    EXPECT_EQ(empty, EmptyValue);
}

TEST(ScientificField, TwentyThreeCharactersWithFourDigitExponent) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {1.0, " 1.00000000000000E+0000 "},
        {0.09, " 9.00000000000000E-0002 "},
        {-0.0, " 0.00000000000000E+0000 "},
        {-12.5, "-1.25000000000000E+0001 "},
        {EmptyValue, " 1.70000000000000E+0038 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScientificField(c.v), c.text) << c.v;
        EXPECT_EQ(ScientificField(c.v).size(), 24u);  // 23 characters and the trailing blank
    }
}

TEST(Rounding, PixelsHalfEvenShownResultsHalfAway) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.4), 2);
}

TEST(GeneralText, FifteenSignificantDigitsWithoutTrailingZeros) {
    struct Case { const char* name; double value; const char* text; };
    const Case cases[] = {
        {"whole number", 883.0, "883"},
        {"twice the default", 1766.0, "1766"},
        {"fraction", 912.5, "912.5"},
        {"binary fraction shown as typed", 0.1, "0.1"},
        // 1/3 to 15 significant digits: 0.333333333333333
        {"fifteen digits", 1.0 / 3.0, "0.333333333333333"},
        {"negative", -2.25, "-2.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.name;
}

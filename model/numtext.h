// Numbers as text: every number-to-text and text-to-number rule of the program lives here.
//
// The program always writes "." as the decimal separator and never a thousands separator,
// whatever the C library locale says (QApplication sets it from the environment), so none of
// these routines go through the locale.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quarn {

/// A value at or above this marks "not set". Tests of "is set" are `v < EmptyValue`.
inline constexpr double EmptyValue = 1.7e38;

/// True when v holds a value (below the empty marker).
inline bool IsSet(double v) { return v < EmptyValue; }

/// Raised by StrToReal and the other parsers for malformed number text.
class NumberFormatError : public std::runtime_error {
public:
    explicit NumberFormatError(const std::string& text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// Text to number. Empty text gives EmptyValue. Otherwise the text must be an optional sign,
/// digits with at most one ".", and an optional exponent ("1.5", "-2", ".5", "3e4"); blanks
/// around it are allowed. Anything else ("1,5", "abc", "1.2.3") raises NumberFormatError.
double StrToReal(std::string_view text);

/// Number text a person typed into a field or a grid cell, the one rule of every entry path.
/// As StrToReal (empty text gives EmptyValue and is accepted: a value not set), and a typed
/// value must also be one the model can hold: finite and smaller in size than EmptyValue, the
/// range the project file reads. A larger one would be taken for "not set" and would make a
/// layer or a load disappear without a word. False, value untouched, for malformed text and for
/// values out of that range.
bool ReadTypedNumber(std::string_view text, double& value);

/// Number to text: empty text at or above EmptyValue, otherwise FixedDecimals(v, 2).
std::string RealToStr(double v);

/// Fixed-point text with the given number of decimals, rounding the value's 15-significant-
/// digit decimal form (so 2.675 gives "2.68" and 0.125 gives "0.13", as a person expects from
/// the digits they see, not from the binary value just below).
std::string FixedDecimals(double v, int decimals);

/// The project file's number field: 23 characters, a leading blank or "-", one digit, ".",
/// 14 digits, "E", the exponent's sign and 4 digits, then a trailing blank,
/// e.g. " 1.00000000000000E+0000 ". The sign is chosen by v < 0, so -0.0 gets a blank.
std::string ScientificField(double v);

/// The same 23-character scientific form without the trailing blank, e.g.
/// " 1.25000000000000E+0001" or "-5.00000000000000E-0001" (drawing exchange coordinates).
/// A value that is not finite gives "NAN", "INF" or "-INF" right-aligned in 23 characters.
std::string ScientificText(double v);

/// General number text: the shortest of fixed or scientific form with up to 15 significant
/// digits and no trailing zeros, "." as separator (883.0 gives "883", 0.5 gives "0.5").
std::string GeneralText(double v);

/// Pixel rounding: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
long RoundHalfEven(double v);

/// Rounding of shown results: halves go away from zero (2.5 -> 3, -2.5 -> -3).
long RoundHalfAway(double v);

}  // namespace quarn

// A piece of a data file as a message quotes it. Files beside the program may hold anything;
// a notice that quoted a huge token whole would be huge itself and slow to show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarn {

/// The most characters (UTF-8 code points) a message quotes of one value.
inline constexpr std::size_t kQuoteChars = 80;

/// The text as a message shows it: at most kQuoteChars characters, then "…"; control bytes
/// (a NUL above all, which would end the text early wherever it is passed on as a C string)
/// appear as \xNN escapes. No quotation marks.
std::string QuotedPiece(std::string_view text);

/// QuotedPiece in double quotation marks: "text".
std::string Quote(std::string_view text);

}  // namespace quarn

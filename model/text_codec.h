// Text encodings of the project file. The program holds texts as UTF-8; files of the 8-bit era
// are Windows-1252. A file is written in Windows-1252 when every character fits, otherwise in
// UTF-8, and read as UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most
/// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the C1
/// control characters of the same value, so that every byte survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

/// True when every character of the UTF-8 text has a Windows-1252 byte. Malformed UTF-8 does
/// not fit.
bool FitsWindows1252(std::string_view utf8);

/// UTF-8 to Windows-1252; a character without a byte becomes "?" (callers check
/// FitsWindows1252 first).
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace quarn

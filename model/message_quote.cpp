/*
 * Makes a value from a data file fit for a message by shortening it and escaping its control
 * bytes.
 */
#include "model/message_quote.h"

namespace quarn {

std::string QuotedPiece(std::string_view t) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        const bool continuation = (c & 0xC0) == 0x80;
        // Only lead bytes are counted, so the cut falls before the 81st character and splits no
        // well-formed UTF-8 sequence.
        if (!continuation && chars++ == kQuoteChars) {
            out += "\xE2\x80\xA6";
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Quote(std::string_view text) { return "\"" + QuotedPiece(text) + "\""; }

}  // namespace quarn

/*
 * Turns a product attribute's text into a number or a fault, and a fault into the sentence shown
 * to the user. A reader calls ReadProductNumber first and hands any fault, with the same text, to
 * ProductRefusedText.
 */
#include "model/product_numbers.h"

#include <cmath>

#include "model/catalogue.h"
#include "model/message_quote.h"
#include "model/numtext.h"

namespace quarn {

namespace {

// The message with %1, %2 and %3 replaced in one pass, so that a name holding "%2" stays as it is.
std::string Filled(const std::string& message, const std::string (&values)[3]) {
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '%' && i + 1 < message.size() && message[i + 1] >= '1' && message[i + 1] <= '3') {
            out += values[message[i + 1] - '1'];
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

}  // namespace

ProductNumberFault ReadProductNumber(std::string_view text, bool mustBeAboveZero, double& value) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return ProductNumberFault::NotANumber;
    double v = 0.0;
    try {
        v = StrToReal(text);
    } catch (const NumberFormatError&) {
        return ProductNumberFault::NotANumber;
    }
    // A finite number that IsSet does not count as set is refused too: once stored, it would read
    // as an empty field.
    if (!std::isfinite(v) || !IsSet(v)) return ProductNumberFault::NotANumber;
    if (mustBeAboveZero && !(v > 0.0)) return ProductNumberFault::NotAboveZero;
    value = v;
    return ProductNumberFault::None;
}

std::string ProductRefusedText(const std::string& name, const std::string& id, const std::string& field,
                               const std::string& text, ProductNumberFault fault) {
    // Any fault other than NotAboveZero gets the "not a number" wording, so call this only after a
    // real fault.
    std::string message =
        fault == ProductNumberFault::NotAboveZero
            ? TranslateText("The product %1 cannot be used: its value %2 must be above 0 (it reads %3).", 5440)
            : TranslateText("The product %1 cannot be used: its value %2 is not a number (it reads %3).", 5435);
    // Without a display name of its own the product is named by its ID alone, so the ID is not
    // shown twice.
    const std::string product = name.empty() || name == id ? Quote(id) : Quote(name) + " (ID " + QuotedPiece(id) + ")";
    return Filled(message, {product, field, Quote(text)});
}

}  // namespace quarn

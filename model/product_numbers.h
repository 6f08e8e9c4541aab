// The numbers of a gabion product as the product database holds them (attribute text), and the
// message that refuses a product whose numbers cannot be used. The product window and the wall
// setup's strong-face list both read products; a product with a value that is no number, or
// with a ZMT value that is not above 0 (it would make every serviceability row "not applicable"
// and the faces look safe), is refused by either with the same message naming the product and
// the value. Plain C++: the readers pass the attribute texts in.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// What is wrong with one number of a product.
enum class ProductNumberFault {
    None,
    NotANumber,    // empty or malformed text, or a value the model cannot hold
    NotAboveZero,  // a value that must be above 0 is 0 or below
};

/// The attribute of the ZMT value, the one number that must be above 0.
inline constexpr char kZmtField[] = "ZMT_Calculated";

/// Reads a product number ("." as decimal separator). With `mustBeAboveZero` a value at or
/// below 0 is refused too. `value` is written only when there is no fault.
ProductNumberFault ReadProductNumber(std::string_view text, bool mustBeAboveZero, double& value);

/// The message refusing the product `name` (its display name; `id` its database key) for the
/// value of attribute `field` that reads `text`, in the language in force.
std::string ProductRefusedText(const std::string& name, const std::string& id, const std::string& field,
                               const std::string& text, ProductNumberFault fault);

}  // namespace quarn

// The texts of the product window's aggressiveness and order choices in each language the
// window knows. Languages without texts here leave the window's texts as they are.
#pragma once

namespace quarn {

struct AggressivenessTexts {
    const char* low;              // first aggressiveness item
    const char* high;             // second aggressiveness item
    const char* firstOrder;       // first order item (the second reads "ZMT" in every language)
    const char* lowDescription;   // description shown under low aggressiveness
    const char* highDescription;  // description shown under high aggressiveness
};

/// The texts for a language code (UTF-8), or nullptr for a language without them.
const AggressivenessTexts* AggressivenessTextsFor(int languageCode);

}  // namespace quarn

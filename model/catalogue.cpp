/*
 * Holds one process-wide catalogue binding and turns the UTF-16 text its lookup returns into UTF-8
 * strings owned by the caller. Text requests go through the bound lookup and then
 * CopyCatalogueText, which decodes surrogates and hands code points to AppendUtf8. Tagged texts
 * also get a unit suffix derived from the tag number alone. The two binding globals are plain
 * variables without locking.
 */
#include "model/catalogue.h"

#include "model/project.h"

namespace quarn {

const void* CatalogueModule = nullptr;
CatalogueLookupFunction CatalogueLookup = nullptr;

void BindCatalogue(const void* module, CatalogueLookupFunction lookup) {
    if (module == nullptr || lookup == nullptr) {
        // Half a binding counts as none, and it also drops a catalogue bound earlier.
        UnbindCatalogue();
        return;
    }
    CatalogueModule = module;
    CatalogueLookup = lookup;
}

void UnbindCatalogue() {
    CatalogueModule = nullptr;
    CatalogueLookup = nullptr;
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string CopyCatalogueText(const char16_t* text) {
    std::string out;
    if (text == nullptr) return out;
    for (std::size_t i = 0; i < MaxCatalogueTextUnits && text[i] != u'\0'; ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u)) {
            // The bound is tested before the next unit is read. A terminating NUL there is no low
            // surrogate, so the text ends on the next pass.
            const bool paired = i + 1 < MaxCatalogueTextUnits && IsLowSurrogate(text[i + 1]);
            if (paired) {
                // Advancing i consumes the low half, which would otherwise add a second U+FFFD.
                // Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98
                // 80.
                const char16_t low = text[++i];
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
            } else {
                AppendUtf8(out, 0xFFFD);
            }
        } else if (IsLowSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string CatalogueText(std::int32_t number) {
    if (CatalogueModule == nullptr || CatalogueLookup == nullptr) return {};
    // A null answer gives an empty text here, as there is no default to keep.
    return CopyCatalogueText(CatalogueLookup(number));
}

std::string TranslateText(std::string_view defaultText, std::int32_t number) {
    // A catalogue that breaks its contract and answers null keeps the built-in text rather
    // than blanking a caption or a message.
    if (CatalogueModule != nullptr && CatalogueLookup != nullptr) {
        if (const char16_t* text = CatalogueLookup(number)) return CopyCatalogueText(text);
    }
    return std::string(defaultText);
}

int TagUnitKind(std::int32_t tag) {
    const int kind = tag % 5;  // C++ keeps the sign of the tag: negative tags give 0..-4
    // Tag 7 gives 2, tag 10 gives 0, and tag -3 leaves -3 and so gives 0.
    return kind >= 1 && kind <= 4 ? kind : 0;
}

std::string TagUnitSuffix(std::int32_t tag) {
    const int kind = TagUnitKind(tag);
    if (kind == 0) return {};
    return "[" + UnitNames[static_cast<std::size_t>(kind)] + "]:";
}

std::string TaggedText(std::int32_t tag) {
    // The suffix does not depend on the binding, so without a catalogue tag 7 still yields its
    // bare suffix.
    return CatalogueText(tag) + TagUnitSuffix(tag);
}

}  // namespace quarn

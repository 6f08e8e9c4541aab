// Texts by message number. Most user-visible texts carry a message number; while a message
// catalogue is bound its text of that number replaces the built-in English one. The model only
// holds the binding: the desktop loads the catalogue module and binds its lookup here, so the
// engineering core never loads a library itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

/// The catalogue's lookup: message number in, constant NUL-terminated UTF-16 text out. The
/// text belongs to the catalogue module and is copied at once.
using CatalogueLookupFunction = const char16_t* (*)(std::int32_t);

/// Handle of the bound catalogue module (opaque here); non-null means translations are active.
extern const void* CatalogueModule;
/// The bound lookup of CatalogueModule; set together with it.
extern CatalogueLookupFunction CatalogueLookup;

/// Binds a catalogue (both non-null) or, with nulls, falls back to the built-in texts.
void BindCatalogue(const void* module, CatalogueLookupFunction lookup);
void UnbindCatalogue();

/// Copies a catalogue text into UTF-8. Null gives an empty text; unpaired surrogates become
/// U+FFFD; a text without its terminating NUL is cut at MaxCatalogueTextUnits code units.
inline constexpr std::size_t MaxCatalogueTextUnits = 65536;
std::string CopyCatalogueText(const char16_t* text);

/// While a catalogue is bound: the catalogue's text of the number (copied). Otherwise the
/// default text unchanged.
std::string TranslateText(std::string_view defaultText, std::int32_t number);

/// The bound catalogue's text of a number, copied; empty when no catalogue is bound.
std::string CatalogueText(std::int32_t number);

/// Unit kind a component tag carries: tag mod 5 when it is 1..4 (1 length, 2 force per length,
/// 3 stress, 4 unit weight), else 0. The remainder keeps the sign of the tag, so negative tags
/// never carry a unit.
int TagUnitKind(std::int32_t tag);

/// The suffix a translated component text gets for its tag: "[" + unit name + "]:" with the
/// current UnitNames, or empty for tags without a unit kind.
std::string TagUnitSuffix(std::int32_t tag);

/// The full translated text of a tagged component: catalogue text + unit suffix. Only
/// meaningful while a catalogue is bound.
std::string TaggedText(std::int32_t tag);

}  // namespace quarn

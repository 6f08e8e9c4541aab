// The bounds an XML document of ours keeps, checked on its raw bytes before any XML parser
// sees it. The toolkit's parser compares every attribute of an element with each one before
// it, so one element of 200 000 attributes holds the start for minutes; counting on the raw
// text costs one pass, whatever the document holds.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// Our databases nest a few levels and carry a few dozen attributes per element (a design
/// approach has 33); far beyond that a document is no database of ours.
inline constexpr int kMaxXmlDepth = 64;
inline constexpr int kMaxXmlAttributes = 64;
/// All attributes of a document together: the parser and the document it builds take some
/// microseconds for each, and a file within the size cap could hold half a million. Ten
/// thousand products with their region entries stay well within this.
inline constexpr int kMaxXmlAttributesInAll = 150000;

/// Why the document goes beyond the bounds ("line 2: an element with more than 64
/// attributes", or more than kMaxXmlAttributesInAll in all), or "" when it keeps within them. One linear pass over the bytes: start tags
/// are told apart from comments, character data sections, processing instructions and
/// declarations, and their attributes are counted by the "=" outside quoted values. A
/// document that is not well-formed may pass; the parser reports it.
std::string XmlBoundsProblem(std::string_view bytes);

}  // namespace quarn

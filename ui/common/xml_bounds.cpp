/*
 * Scans the raw bytes of an XML document once, jumping from one "<" to the next, and gives up at
 * the first bound that is exceeded. Other markup is skipped whole by skipPast(), while startTag()
 * walks through a start tag and counts. Both leave the shared position p_ just past what they
 * consumed and move line_ along, so the next search starts after that markup. An empty result
 * means that no bound was found exceeded.
 */
#include "ui/common/xml_bounds.h"

#include <algorithm>

namespace quarn {

namespace {

class RawScan {
public:
    explicit RawScan(std::string_view bytes) : s_(bytes) {}

    std::string problem() {
        while (p_ < s_.size()) {
            const size_t open = s_.find('<', p_);
            if (open == std::string_view::npos) break;
            countLines(p_, open);
            p_ = open;
            if (startsWith("<!--")) {
                // The longer openings are tested before "<!", or a ">" inside a comment would end
                // it. The search starts after the four opening characters, so "<!-->" is not
                // closed by its own dashes.
                if (!skipPast("-->", 4)) break;
            } else if (startsWith("<![CDATA[")) {
                if (!skipPast("]]>", 9)) break;
            } else if (startsWith("<?")) {
                if (!skipPast("?>", 2)) break;
            } else if (startsWith("<!") || startsWith("</")) {
                // A declaration (refused later, when it is a document type) or an end tag.
                if (startsWith("</")) depth_ = std::max(0, depth_ - 1);
                if (!skipPast(">", 2)) break;
            } else {
                std::string why = startTag();
                if (!why.empty() || p_ >= s_.size()) return why;
            }
        }
        return {};
    }

private:
    bool startsWith(std::string_view text) const { return s_.substr(p_, text.size()) == text; }

    void countLines(size_t from, size_t to) {
        line_ += static_cast<int>(std::count(s_.begin() + static_cast<long>(from), s_.begin() + static_cast<long>(to), '\n'));
    }

    // Moves past the next `end` after the markup's first `skip` characters; false when the
    // document ends first (the parser reports the unfinished markup).
    bool skipPast(std::string_view end, size_t skip) {
        const size_t at = s_.find(end, p_ + skip);
        if (at == std::string_view::npos) {
            p_ = s_.size();
            return false;
        }
        countLines(p_, at + end.size());
        p_ = at + end.size();
        return true;
    }

    // A start tag from its "<": one "=" outside quoted values per attribute.
    std::string startTag() {
        // Kept apart because line_ moves on when a tag spans several lines; a message names the
        // line of the "<".
        const int tagLine = line_;
        int attributes = 0;
        char quote = 0;
        for (size_t i = p_ + 1; i < s_.size(); ++i) {
            const char c = s_[i];
            if (c == '\n') ++line_;
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                if (++attributes > kMaxXmlAttributes)
                    return "line " + std::to_string(tagLine) + ": an element with more than " +
                           std::to_string(kMaxXmlAttributes) + " attributes";
                if (++allAttributes_ > kMaxXmlAttributesInAll)
                    return "line " + std::to_string(tagLine) + ": more than " + std::to_string(kMaxXmlAttributesInAll) +
                           " attributes in all, far more than a database holds";
            } else if (c == '>') {
                // A "/" that ends a quoted value is not mistaken for this one, as the closing
                // quote stands between it and the ">".
                const bool empty = s_[i - 1] == '/';
                p_ = i + 1;
                // Self-closing elements add no depth. With the limit at 64, 64 open elements pass
                // and the 65th is refused.
                if (!empty && ++depth_ > kMaxXmlDepth)
                    return "line " + std::to_string(tagLine) + ": elements nested deeper than " +
                           std::to_string(kMaxXmlDepth) + " levels";
                return {};
            }
        }
        p_ = s_.size();  // an unfinished tag: the parser reports it
        return {};
    }

    // Only a view: the caller's bytes must outlive the scan.
    std::string_view s_;
    size_t p_ = 0;
    int line_ = 1;
    // Held at 0 or above, so stray end tags cannot make room for deeper nesting later.
    int depth_ = 0;
    int allAttributes_ = 0;
};

}  // namespace

std::string XmlBoundsProblem(std::string_view bytes) { return RawScan(bytes).problem(); }

}  // namespace quarn

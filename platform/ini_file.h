// A small ini file: "[section]" lines and "key=value" lines, read and written in the order they
// stand, so sections and keys this program does not know survive a rewrite untouched. Section
// and key names compare without regard to letter case, as ini readers traditionally do; values
// are kept as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class IniFile {
public:
    /// Parses ini text (LF or CR LF line ends). Lines before the first section and lines that
    /// are neither a section nor a key (comments, blanks) are kept as they are.
    void parse(std::string_view text);
    /// The file as text, CR LF line ends.
    std::string text() const;

    /// Reads the file; false (and an empty file) when it cannot be opened.
    bool load(const std::string& path);
    /// Writes the file through a temporary file renamed over it; false when that failed.
    bool save(const std::string& path) const;

    bool has(std::string_view section, std::string_view key) const;
    /// The value, or `fallback` when the key is absent.
    std::string value(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    /// Sets a value: replaces it in place, or appends the key to its section, or appends the
    /// section at the end.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string raw;      // the line as read (comments, blanks) when key is empty
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;     // empty for the lines before the first section (and for "[]")
        std::vector<Line> lines;
        bool headed = false;  // read from (or written with) a "[name]" line, even an empty one
    };
    Section* find(std::string_view section);
    const Section* find(std::string_view section) const;

    std::vector<Section> sections_;
};

/// A stored Boolean as the first platform's text-to-Boolean conversion reads it: "True" and
/// any number other than zero ("-1", "1", "2") are true; "False" and "0" are false. Letter case
/// of "True"/"False" does not matter. Any other text (also empty) gives `fallback`.
bool IniBoolean(std::string_view text, bool fallback);

/// A stored integer in decimal with optional sign and blanks around it; `ok` false otherwise.
int IniInteger(std::string_view text, bool& ok);

}  // namespace quarn

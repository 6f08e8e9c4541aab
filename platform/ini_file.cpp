/*
 * Holds an ini file in memory as a list of sections, each a list of lines, and turns it into text
 * again. Parsing puts an unnamed section first for the lines above the first header, and later
 * lines go to the section opened last. Lookups return the first match, so a repeated section or
 * key further down is kept in the file but not read. Saving builds the whole text and swaps it in
 * through a temporary file.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/replacing_file.h"

namespace quarn {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Compares byte by byte, so the lengths must match first; that check also keeps std::equal from
// running past the end of the shorter name.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void IniFile::parse(std::string_view text) {
    sections_.clear();
    sections_.push_back(Section{});
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Without this, a comment or blank line from a CR LF file would keep its CR and be written
        // back with two.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        // Headers are tested before the equals sign, so "[a=b]" opens a section named "a=b" and is
        // not read as a key.
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            sections_.push_back(Section{std::string(Trim(trimmed.substr(1, trimmed.size() - 2))), {}, true});
            continue;
        }
        // The first equals sign splits the line, so "path=a=b" gives key "path" and value "a=b". A
        // line with nothing before the sign, such as "=x", is kept raw, because an empty key is
        // what marks a raw line.
        const size_t equals = line.find('=');
        const bool comment = !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
        if (equals != std::string_view::npos && !comment && !Trim(line.substr(0, equals)).empty()) {
            sections_.back().lines.push_back(
                Line{{}, std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
        } else {
            sections_.back().lines.push_back(Line{std::string(line), {}, {}});
        }
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (s.headed) out += '[' + s.name + "]\r\n";
        for (const Line& l : s.lines) out += (l.key.empty() ? l.raw : l.key + '=' + l.value) + "\r\n";
    }
    return out;
}

bool IniFile::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Parsing empty text drops whatever was held before and leaves the unnamed first section
        // in place.
        parse({});
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    parse(content.str());
    return true;
}

bool IniFile::save(const std::string& path) const {
    ReplacingFile file(path);
    if (!file.create()) return false;
    {
        std::ofstream out(file.temporaryPath(), std::ios::binary | std::ios::trunc);
        out << text();
        // Closing flushes the buffered text, so a write that fails this late still shows in the
        // stream state tested next. The file must be closed before commit() puts it in place.
        out.close();
        if (!out) return false;
    }
    return file.commit();
}

IniFile::Section* IniFile::find(std::string_view section) {
    for (Section& s : sections_)
        if (!s.name.empty() && SameName(s.name, section)) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(std::string_view section) const {
    return const_cast<IniFile*>(this)->find(section);
}

bool IniFile::has(std::string_view section, std::string_view key) const {
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.empty() && SameName(l.key, key)) return true;
    return false;
}

std::string IniFile::value(std::string_view section, std::string_view key, std::string_view fallback) const {
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.empty() && SameName(l.key, key)) return l.value;
    return std::string(fallback);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // An object that has not parsed anything has no sections. The unnamed one must come first, as
    // it does after parse().
    if (sections_.empty()) sections_.push_back(Section{});
    Section* s = find(section);
    if (s == nullptr) {
        sections_.push_back(Section{std::string(section), {}, true});
        s = &sections_.back();
    }
    // The first matching key is changed, the same one value() reads. Its spelling in the file
    // stays as it was.
    for (Line& l : s->lines)
        if (!l.key.empty() && SameName(l.key, key)) {
            l.value = std::string(value);
            return;
        }
    // A new key goes after the section's last key, before any trailing blank lines.
    auto at = s->lines.end();
    while (at != s->lines.begin() && std::prev(at)->key.empty() && Trim(std::prev(at)->raw).empty()) --at;
    // With lines "a=1", "b=2" and a blank one, a new key lands after "b=2" and the blank line
    // still separates the next section.
    s->lines.insert(at, Line{{}, std::string(key), std::string(value)});
}

int IniInteger(std::string_view text, bool& ok) {
    text = Trim(text);
    // std::from_chars takes a minus sign but not a plus sign, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text: "12" passes, while "12px", empty text and a value too
    // large for int fail and give 0.
    ok = !text.empty() && error == std::errc{} && end == text.data() + text.size();
    return ok ? v : 0;
}

bool IniBoolean(std::string_view text, bool fallback) {
    text = Trim(text);
    if (SameName(text, "True")) return true;
    if (SameName(text, "False")) return false;
    // Text that is neither word must be a complete integer: "-1" gives true, "0" gives false, and
    // "yes" gives the fallback.
    bool ok = false;
    const int v = IniInteger(text, ok);
    return ok ? v != 0 : fallback;
}

}  // namespace quarn

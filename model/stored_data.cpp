#include "model/stored_data.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/host.h"

namespace quarn {

namespace {

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string JoinPath(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Reads the data file line by line and joins the lines without their line ends and trailing
// blanks. False with errno's value in `error` when the file cannot be opened; false with
// `tooLarge` set, and nothing read, when it holds more than kMaxDataFileBytes.
bool ReadJoinedLines(const std::string& path, std::string& joined, int& error, bool& tooLarge) {
    errno = 0;
    tooLarge = false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = errno;
        return false;
    }
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        tooLarge = size > kMaxDataFileBytes;
        std::rewind(f);
    }
    if (tooLarge) {
        std::fclose(f);
        error = EFBIG;
        return false;
    }
    std::string line;
    auto flush = [&] {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        joined += line;
        line.clear();
    };
    long long read = 0;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        // A file that grows while it is read (or has no size to tell) is capped all the same.
        if (++read > kMaxDataFileBytes) {
            tooLarge = true;
            break;
        }
        if (c == '\n')
            flush();
        else
            line.push_back(static_cast<char>(c));
    }
    flush();
    const bool ok = !std::ferror(f) && !tooLarge;
    std::fclose(f);
    error = ok ? 0 : (tooLarge ? EFBIG : EIO);
    return ok;
}

DecodeResult Decode(const std::string& programFolder, const char* dataFile, const char* missingText) {
    DecodeResult result;
    std::string text;
    int error = 0;
    bool tooLarge = false;
    if (!ReadJoinedLines(JoinPath(programFolder, dataFile), text, error, tooLarge)) {
        if (tooLarge)
            HostNotify(std::string(dataFile) + " is larger than " +
                           std::to_string(kMaxDataFileBytes / (1024 * 1024)) +
                           " MB, far larger than the program's own data file, and was not read.",
                       MessageIcon::Warning);
        else
            HostNotify(missingText + std::to_string(error), MessageIcon::None);
    } else if (DecodeBase64(text, result.xml)) {
        result.decoded = true;
    }
    if (!result.decoded) result.xml.clear();
    return result;
}

}  // namespace

bool DecodeBase64(std::string_view text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return false;  // a character after "="
            v[k] = Base64Value(c);
            if (v[k] < 0) return false;
        }
        const unsigned group = (static_cast<unsigned>(v[0]) << 18) | (static_cast<unsigned>(v[1]) << 12) |
                               (static_cast<unsigned>(v[2]) << 6) | static_cast<unsigned>(v[3]);
        bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (padding < 2) bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
        if (padding < 1) bytes.push_back(static_cast<char>(group & 0xFF));
    }
    return true;
}

DecodeResult DecodeStandardsDatabase(const std::string& programFolder) {
    return Decode(programFolder, kStandardsDataFile, "Sysdata_.dll not found, error =");
}

DecodeResult DecodeProductDatabase(const std::string& programFolder) {
    return Decode(programFolder, kProductDataFile, "Sysdata.dll not found, error =");
}

}  // namespace quarn

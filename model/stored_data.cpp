/*
 * Reads a Base64 text file from the program folder and turns it into the bytes handed back in a
 * DecodeResult. The two database loaders go through Decode, which has the file's lines joined into
 * one string and passes that string to DecodeBase64. Failures go two ways: a file that is missing,
 * refused or unreadable is reported at once through HostNotify, while text that does not decode is
 * only described in the result's `problem`.
 */
#include "model/stored_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "platform/replacing_file.h"

namespace quarn {

namespace {

// Gives the 6-bit value 0..63, so 'b' is 1 + 26 = 27. '=' gives -1 like any foreign character, so
// the caller has to deal with padding before it asks here.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// An empty folder leaves the bare name, which then resolves against the current directory.
std::string JoinPath(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// How reading a data file ended.
enum class DataFileRead { Read, Missing, TooLarge, NotAFile, Folder, Failed };

// Reads the data file line by line and joins the lines without their line ends and trailing
// blanks; errno's value in `error` when it cannot be opened or read. A file of more than
// kMaxDataFileBytes is refused with nothing read, and so is anything that is not an ordinary
// file: it is opened without waiting (a named pipe would wait for a writer forever) and looked
// at before a byte is read.
DataFileRead ReadJoinedLines(const std::string& path, std::string& joined, int& error) {
    error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? DataFileRead::Missing : DataFileRead::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before the close, which may itself change errno.
        error = errno;
        ::close(fd);
        return DataFileRead::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return S_ISDIR(info.st_mode) ? DataFileRead::Folder : DataFileRead::NotAFile;
    }
    if (info.st_size > kMaxDataFileBytes) {
        ::close(fd);
        error = EFBIG;
        return DataFileRead::TooLarge;
    }
    // On success the stream owns the descriptor and fclose releases both; until then every early
    // return has to close it by hand.
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        error = errno;
        ::close(fd);
        return DataFileRead::Failed;
    }
    std::string line;
    auto flush = [&] {
        // Only the end of a line is trimmed. A blank inside a line stays in the text and makes
        // DecodeBase64 refuse it.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        joined += line;
        line.clear();
    };
    long long read = 0;
    bool tooLarge = false;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        // A file that grows while it is read is capped all the same.
        if (++read > kMaxDataFileBytes) {
            tooLarge = true;
            break;
        }
        if (c == '\n')
            flush();
        else
            line.push_back(static_cast<char>(c));
    }
    // The last line may lack a line end; after a final '\n' this adds nothing.
    flush();
    // fgetc returns EOF for a read error as well as for the end of the file, and the stream can be
    // asked which only before it is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (tooLarge) {
        error = EFBIG;
        return DataFileRead::TooLarge;
    }
    if (failed) {
        error = EIO;
        return DataFileRead::Failed;
    }
    return DataFileRead::Read;
}

DecodeResult Decode(const std::string& programFolder, const char* dataFile, const char* missingText) {
    DecodeResult result;
    std::string text;
    int error = 0;
    const std::string name(dataFile);
    switch (ReadJoinedLines(JoinPath(programFolder, dataFile), text, error)) {
    case DataFileRead::Read:
        if (DecodeBase64(text, result.xml))
            result.decoded = true;
        else
            result.problem = "it is not in the program's data encoding";
        break;
    // The number follows the text directly, which is why the callers' texts end in "error =".
    case DataFileRead::Missing: HostNotify(missingText + std::to_string(error), MessageIcon::None); break;
    case DataFileRead::TooLarge:
        HostNotify(name + " is larger than " + std::to_string(kMaxDataFileBytes / (1024 * 1024)) +
                       " MB, far larger than the program's own data file, and was not read.",
                   MessageIcon::Warning);
        break;
    case DataFileRead::Folder:
        HostNotify(name + " is a folder, not the program's data file, and was not read.", MessageIcon::Warning);
        break;
    case DataFileRead::NotAFile:
        HostNotify(name + " is not an ordinary file, so not the program's data file, and was not read.",
                   MessageIcon::Warning);
        break;
    case DataFileRead::Failed:
        HostNotify(name + " could not be read (" + SystemErrorText(error) + ").", MessageIcon::Warning);
        break;
    }
    // DecodeBase64 may have stored the groups before a bad one, so partial output is dropped here.
    if (!result.decoded) result.xml.clear();
    return result;
}

}  // namespace

// Four characters give three bytes, less one for each '='. "TWE=" has the values 19, 22, 4 and 0,
// which make the group 0x4D6100; with one padding the bytes are 0x4D and 0x61, "Ma". Empty text
// succeeds with no bytes.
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
            // Padding counts only in the last two places of the final group; anywhere else '='
            // falls through and is refused.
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

// Writing a file so that a failure never destroys the file it replaces: the content goes to a
// temporary file in the target's folder, which is renamed over the target only once it is
// complete and on the disk. Until then the old file (if any) stays as it was, and a temporary
// file that is not committed is removed.
#pragma once

#include <string>

namespace quarn {

/// The folder part of a path ("." for a bare name, "/" for a file in the root).
std::string FolderOf(const std::string& path);
/// The file name part of a path.
std::string NameOf(const std::string& path);

class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Creates the empty temporary file beside the target. False (with error()) when the
    /// folder does not exist or is not writable, or when an existing target is not writable.
    bool create();
    /// The temporary file to write (valid after create()).
    const std::string& temporaryPath() const { return temporary_; }
    const std::string& target() const { return target_; }

    /// Flushes the temporary file to the disk and renames it over the target. False (with
    /// error()) when that fails; the temporary file is then removed and the target untouched.
    bool commit();
    /// Removes the temporary file now (also done by the destructor unless committed).
    void discard() noexcept;

    /// The errno value of the last failure (0 when none).
    int error() const { return error_; }

private:
    std::string target_;
    std::string temporary_;
    bool committed_ = false;
    int error_ = 0;
};

/// Whether an existing file may be replaced by a writer of this program: 0 when it may (or
/// does not exist), else the errno value of the refusal: EISDIR for a folder, the system's
/// answer for a file this user may not write, and EACCES for a write-protected file (no write
/// bit for anyone, as after "chmod a-w"), which a privileged user could otherwise write and so
/// replace without a word. Every writer refuses by this one rule.
int ReplaceRefusal(const std::string& target);

/// The file a save replaces: a symbolic link (or a chain of them) is followed to the file it
/// names, also when that file does not exist yet, so that the link stays a link and its
/// target is created. Every save follows links by this one rule.
std::string SaveTarget(const std::string& path);

/// The system's text for an errno value ("Permission denied", ...), independent of the locale.
std::string SystemErrorText(int errnoValue);

}  // namespace quarn

#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace quarn {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SystemErrorText(int errnoValue) {
    // strerror's text follows LC_MESSAGES; the messages of this program are English.
    switch (errnoValue) {
    case 0: return "No error";
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case EPERM: return "Operation not permitted";
    case ENOSPC: return "No space left on device";
    case EROFS: return "Read-only file system";
    case EISDIR: return "Is a directory";
    case ENOTDIR: return "Not a directory";
    case EIO: return "Input/output error";
    case EDQUOT: return "Disk quota exceeded";
    case ENAMETOOLONG: return "File name too long";
    default: break;
    }
    return std::strerror(errnoValue);
}

std::string SaveTarget(const std::string& path) {
    std::error_code ec;
    std::filesystem::path target(path);
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)); ++hops) {
        const std::filesystem::path to = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    return target.string();
}

int ReplaceRefusal(const std::string& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) return 0;  // nothing there to protect
    if (S_ISDIR(existing.st_mode)) return EISDIR;
    if (::access(target.c_str(), W_OK) != 0) return errno;
    // Root passes the access test whatever the mode says; the mode still says that the file's
    // owner protected it, so it is refused as it would be for anyone else.
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_) discard();
}

bool ReplacingFile::create() {
    discard();
    committed_ = false;
    error_ = 0;
    if (target_.empty() || target_.back() == '/') {
        error_ = EISDIR;
        return false;
    }
    // A link is followed, dangling or not: the file it names is replaced or created, the link
    // stays.
    target_ = SaveTarget(target_);
    // An existing file that may not be written is not replaced behind its owner's back.
    if (const int refused = ReplaceRefusal(target_)) {
        error_ = refused;
        return false;
    }
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    const std::string stem = FolderOf(target_) + "/." + NameOf(target_) + ".";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        const std::string candidate = stem + suffix;
        // 0666 minus the umask, as any new file; an existing target keeps its own mode.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error_ = errno;
            return false;
        }
        if (exists) (void)::fchmod(fd, existing.st_mode & 07777);
        ::close(fd);
        temporary_ = candidate;
        return true;
    }
    error_ = EEXIST;
    return false;
}

bool ReplacingFile::commit() {
    if (temporary_.empty()) {
        if (error_ == 0) error_ = EBADF;
        return false;
    }
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error_ = errno;
        if (fd >= 0) ::close(fd);
        discard();
        return false;
    }
    ::close(fd);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        discard();
        return false;
    }
    temporary_.clear();
    committed_ = true;
    return true;
}

void ReplacingFile::discard() noexcept {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace quarn

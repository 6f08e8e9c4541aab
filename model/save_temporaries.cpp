#include "model/save_temporaries.h"

#include "platform/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

namespace quarn {

namespace {

// The process id in a temporary file's name, or 0 when the name is not exactly the pattern.
long ProcessIdOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = entry.substr(prefix.size());
    if (digits.size() > 10 || digits.front() == '0') return 0;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value > 0 && value <= INT_MAX ? static_cast<long>(value) : 0;
}

// True only when the system says that no process of this id exists: a process of another user
// answers EPERM, and is running.
bool ProcessGone(long pid) {
    if (pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool RemoveIfLeftOver(int folder, const char* name) {
    struct stat seen {};
    if (::fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid()) return false;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {};
    // The lock is free only when no save holds it; it is kept while the name is removed, so
    // no save can take up the file meanwhile.
    if (::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat now {};
        if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino)
            removed = ::unlinkat(folder, name, 0) == 0;
    }
    ::close(fd);
    return removed;
}

}  // namespace

std::string SaveTemporaryName(const std::string& projectName, unsigned long number) {
    return "." + projectName + ".tmp" + std::to_string(number);
}

bool LockSaveTemporary(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

int RemoveStaleSaveTemporaries(const std::string& target) {
    const std::string name = NameOf(target);
    if (name.empty()) return 0;
    const std::string prefix = "." + name + ".tmp";
    DIR* listing = ::opendir(FolderOf(target).c_str());
    if (listing == nullptr) return 0;
    const int folder = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const long pid = ProcessIdOf(entry->d_name, prefix);
        if (pid != 0 && ProcessGone(pid) && RemoveIfLeftOver(folder, entry->d_name)) ++removed;
    }
    ::closedir(listing);
    return removed;
}

}  // namespace quarn

/*
 * Confirms that a finished metafile has the expected size on disk and otherwise gives a reason.
 */
#include "platform/metafile_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/replacing_file.h"

namespace quarn::metafile_detail {

bool WrittenCompletely(const std::string& path, std::size_t expected, int err,
                       std::string& reason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) == expected) return true;
    // A short file may come with no errno from the close, so EIO stands in and the reason still
    // names an error.
    reason = SystemErrorText(err != 0 ? err : EIO);
    return false;
}

}  // namespace quarn::metafile_detail

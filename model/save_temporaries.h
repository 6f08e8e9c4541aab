// The temporary files of project saves. A save writes the project to "." + name + ".tmp" +
// a number beside it (the saving process's id first) and renames that over the project; a save
// the system kills between the two leaves its temporary file behind, and nothing else ever
// removes it. A later save of the same project removes such leftovers, with every care that it
// never removes a file a running save is writing, or anything that is not a leftover.
#pragma once

#include <string>

namespace quarn {

/// The temporary file name of a save of the project file named `projectName` ("w.qxs"):
/// ".w.qxs.tmp" + `number`.
std::string SaveTemporaryName(const std::string& projectName, unsigned long number);

/// Takes the lock that every save of this program holds on its temporary file while it
/// writes it (the file descriptor of the file just created); false when it cannot be taken.
bool LockSaveTemporary(int fd);

/// Removes, in the folder of `target` (the project file itself, links already followed), the
/// temporary files that stopped saves of that project left. A file is removed only when all
/// of these hold:
/// - its name is exactly SaveTemporaryName(the target's name, a process id), nothing more;
/// - no process of that id runs here (the number of a save in this process is never taken);
/// - it is an ordinary file, not a link, owned by this user;
/// - no one holds the save's lock on it: a running save holds it, on this machine or on
///   another sharing the folder, where the process id means nothing here;
/// - it is still the same file when it is removed.
/// Returns how many were removed; a failure leaves the file and is not reported (the save
/// goes on either way).
int RemoveStaleSaveTemporaries(const std::string& target);

}  // namespace quarn

// The project file (".qxs"): a line-oriented text file holding the whole project in technical
// units (tf and m), whatever unit system is active, with CR LF line ends. Texts are written in
// Windows-1252 when they all fit (and their bytes could not be taken for UTF-8), otherwise in
// UTF-8; a file is read as UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
//
// Reading is all or nothing: the file is read into a staging copy of the project and committed
// only when every required line was read; a malformed file (a number that is not a number, a
// list count or mesh index outside its range, a file ending before the loads) is reported with
// the file and line and leaves the project as it was. Writing goes to a temporary file beside
// the target that is renamed over it, so a failed save never destroys the old file.
#pragma once

#include <memory>
#include <string>

namespace quarn {

/// The first line of files written by this version; files without it are read as older files.
inline constexpr const char* ProjectFileHeader = "QUARN 2.1";

/// True when the file exists and can be opened for reading; false for an empty name.
bool FileCanOpen(const std::string& fileName);

/// Reads a project file into the model, converting it into the active unit system. A missing
/// file shows "File <name> not found"; a malformed one a message naming the file and the line;
/// both leave the project untouched and return false. On success the project is replaced
/// (the results of the previous project discarded, CurrentLengthFactor and
/// CurrentStressFactor set, the stored standard selection applied when the file has one) and
/// true is returned.
bool ReadProjectFile(const std::string& fileName);

/// A project file read whole into a staging copy that has not replaced the project yet.
struct StagedProject;

/// Reads a project file into a staging copy without touching the project: what Open does
/// before it asks whether the open project is to be saved, so that a file that does not read
/// replaces nothing. A missing or malformed file is reported as ReadProjectFile reports it
/// (unless `report` is false) and gives nothing.
std::shared_ptr<const StagedProject> StageProjectFile(const std::string& fileName, bool report = true);

/// Replaces the project by a staged file, as ReadProjectFile does after a successful read.
void CommitStagedProject(const StagedProject& staged);

/// Writes the model to a project file. When `cancelled` is 0 and the file exists, asks
/// "Overwrite file <name>?"; No sets `cancelled` to 1 and writes nothing. When `cancelled` is
/// not 0 on entry the question is skipped. Returns true when the file was written; a failure is
/// reported through the host and keeps any old file.
bool WriteProjectFile(const std::string& fileName, int& cancelled);

/// The exact bytes WriteProjectFile writes for the model as it stands (sets the current unit
/// factors as the writer does).
std::string FormatProjectFile();

/// A text as stored on its one line. A text without line breaks is stored as it is; a text with
/// line breaks (or one that itself begins with the escape character) is stored as the escape
/// character ESC (0x1B) followed by the text with "\" as "\\", CR as "\r" and LF as "\n".
std::string EscapeTextLine(const std::string& text);
/// The reverse of EscapeTextLine.
std::string UnescapeTextLine(const std::string& line);

}  // namespace quarn

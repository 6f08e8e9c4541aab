// The program's stored data files and the XML documents they hold.
//
// "Sysdata_.txt" (design standards) and "Sysdata.txt" (products) sit in the program folder and
// hold the XML document in Base64 (RFC 4648), in lines of 76 characters. A decoder joins the
// lines (a CR and trailing blanks are ignored) and decodes them in memory: no file is written,
// so nothing under a shared or guessable name can be overwritten, and two running programs
// never meet.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

inline constexpr char kStandardsDataFile[] = "Sysdata_.txt";
inline constexpr char kProductDataFile[] = "Sysdata.txt";
/// Data files beyond this size are refused unread: the shipped ones are a few kilobytes, and a
/// stray file of hundreds of megabytes would hold the start for many seconds.
inline constexpr long long kMaxDataFileBytes = 4LL * 1024 * 1024;
/// The plain standards document the desktop falls back on.
inline constexpr char kPlainStandardsFile[] = "QUARNDEX_.ovl";
/// The plain product database the product window falls back on.
inline constexpr char kPlainProductFile[] = "QUARNDEX.ovl";

/// Base64 text (no line breaks) to bytes. False on a character outside the alphabet, a length
/// that is not a multiple of 4, or padding anywhere but at the end.
bool DecodeBase64(std::string_view text, std::string& bytes);

/// What a decoder did.
struct DecodeResult {
    std::string xml;       // the decoded document (empty when not decoded)
    bool decoded = false;  // the data file was read and decoded
    /// Why a data file that was read gave no document ("it is not in the program's data
    /// encoding"), for the loader to say beside its own finding; empty when decoded or when the
    /// decoder has already said why.
    std::string problem;
};

/// Decodes programFolder/Sysdata_.txt. A missing data file gives the notice "Sysdata_.dll not
/// found, error =" followed by the system's error number; a file over kMaxDataFileBytes is
/// refused with a notice that says so, and so is a folder or another thing that is not a file
/// under that name (never opened for reading: a named pipe would wait for a writer forever).
DecodeResult DecodeStandardsDatabase(const std::string& programFolder);

/// The same for programFolder/Sysdata.txt ("Sysdata.dll not found, error =").
DecodeResult DecodeProductDatabase(const std::string& programFolder);

}  // namespace quarn

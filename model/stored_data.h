// The program's stored data files and the temporary XML file they are turned into.
//
// "Sysdata_.txt" (design standards) and "Sysdata.txt" (products) sit in the program folder and
// hold the XML document in Base64 (RFC 4648), in lines of 76 characters. A decoder joins the
// lines (a CR and trailing blanks are ignored), decodes them and writes "QUARNDEX_TEMP.xml" into
// the folder its caller names, replacing any earlier file. The desktop then loads that file.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

inline constexpr char kStandardsDataFile[] = "Sysdata_.txt";
inline constexpr char kProductDataFile[] = "Sysdata.txt";
inline constexpr char kTemporaryXmlFile[] = "QUARNDEX_TEMP.xml";
/// The plain standards document the desktop falls back on.
inline constexpr char kPlainStandardsFile[] = "QUARNDEX_.ovl";
/// The plain product database the product window falls back on.
inline constexpr char kPlainProductFile[] = "QUARNDEX.ovl";

/// Base64 text (no line breaks) to bytes. False on a character outside the alphabet, a length
/// that is not a multiple of 4, or padding anywhere but at the end.
bool DecodeBase64(std::string_view text, std::string& bytes);

/// What a decoder did.
struct DecodeResult {
    std::string xmlPath;   // the temporary file, written in every case (empty when not decoded)
    bool decoded = false;  // the data file was read and decoded
    bool written = false;  // the temporary file was written
};

/// Decodes programFolder/Sysdata_.txt into dataFolder/QUARNDEX_TEMP.xml. A missing data file
/// gives the notice "Sysdata_.dll not found, error =" followed by the system's error number,
/// and an empty temporary file.
DecodeResult DecodeStandardsDatabase(const std::string& programFolder, const std::string& dataFolder);

/// The same for programFolder/Sysdata.txt ("Sysdata.dll not found, error =").
DecodeResult DecodeProductDatabase(const std::string& programFolder, const std::string& dataFolder);

}  // namespace quarn

// Writes a Sheet (workbook.h) as a binary spreadsheet file of the BIFF8 kind (".xls"): one
// "Workbook" stream of records inside a compound document file.
//
// The stream: the workbook globals (code page UTF-16, the window, the fonts, the cell formats,
// the Normal style, the sheet's entry, the shared string table) and then the one sheet (column
// widths, dimensions, cells, the sheet window). Colours are palette positions p written as
// colour index p + 8 of the default palette; no palette record is written.
#pragma once

#include <string>

#include "products/xls/workbook.h"

namespace quarn::xls {

/// A column width in the file's unit (1/256 of the width of "0" in the first font, Arial 10:
/// 7 pixels) for a width in pixels; the file's width includes the cell padding.
int FileColumnWidth(int pixels);

/// The records of the "Workbook" stream, padded with zeros to at least 4096 bytes so that the
/// container keeps it among the ordinary streams.
std::string WorkbookStream(const Sheet& sheet);

/// A compound document file (version 3, 512-byte sectors) holding one stream named
/// `streamName` of at least 4096 bytes. Throws std::length_error when the stream is too large
/// for a file without extra allocation sectors (about 7 MB).
std::string CompoundFile(const std::string& streamName, const std::string& stream);

/// The whole file.
std::string XlsFileBytes(const Sheet& sheet);

/// Saves the file at `path`: written beside it under a temporary name and renamed over it, so a
/// failure leaves any old file as it was. False with the reason in `error` on failure.
bool SaveXlsFile(const Sheet& sheet, const std::string& path, std::string& error);

}  // namespace quarn::xls

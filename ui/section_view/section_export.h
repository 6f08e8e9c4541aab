// The "&Export..." command of the main window's file menu (item ExportDXF1) and of the toolbar
// button that shares its handler: the export dialog SaveDialog2 and the four forms of the
// section, a DXF drawing, an enhanced or Windows metafile of the section picture, or the view's
// bitmap.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QFileDialog;
class QWidget;

namespace quarn {

class SectionView;

/// The dialog's filters, filter index 1 to 4 in this order: DXF, EMF, WMF, BMP. Each matches
/// its extension in both cases.
QStringList ExportFilters();

/// The extension of a filter index (".dxf", ".emf", ".wmf", ".bmp"), empty for any other.
QString ExportExtension(int filterIndex);

/// The name the dialog starts with: the project's file name without the project file's
/// extension, so that a DXF exported under the preset name never lands on the project file.
QString ExportPresetName(const std::string& currentFileName);

/// The file written for a chosen name and filter: the filter's extension is appended when the
/// file-name part has no "." (a dot in a folder name does not count).
QString ExportFileName(const QString& chosen, int filterIndex);

/// SaveDialog2: a save dialog with the four filters, the title TranslateText("Export file", 50).
/// It asks nothing itself; the command asks before replacing the file it will actually write.
std::unique_ptr<QFileDialog> BuildExportDialog(QWidget* parent);

/// Writes the section in the form of the filter index to `file` (the name as written):
/// 1 ExportDxf, 2 and 3 the recording of the last drawing as an enhanced or Windows
/// metafile, 4 the view's bitmap. Every form goes through a temporary file in the same folder.
/// False with the system's reason when the file cannot be written.
bool ExportSectionAs(const SectionView& view, int filterIndex, const QString& file,
                     QString& reason);

/// The command: SaveDialog2 preset and shown through the dialog runner; on Cancel nothing.
/// Otherwise the extension rule, the question before replacing an existing file (No returns
/// to the dialog), the export, and on failure an error box with the file and the reason.
/// The main window binds its "&Export..." item and the toolbar button to this, with its section
/// view; it is enabled while the last drawing succeeded.
void ExportDXF1Click(SectionView& view);

}  // namespace quarn

// The pictures of the main window's toolbar buttons, drawn in code: a page, a folder, a disk,
// a page under a lens, a printer, a PDF page, a photograph, an information sign and a start
// arrow. A picture with its hint takes a fraction of the width a caption in words takes, so
// the toolbar fits a small screen in every language and at large text sizes.
#pragma once

#include <QIcon>

namespace quarn {

enum class ToolbarPicture { NewProject, OpenProject, SaveProject, PreviewPrint, Print, ExportPdf, ExportJpg, Info, Run };

/// The picture at the usual icon sizes (16 to 48 pixels); the style greys it when disabled.
QIcon ToolbarIcon(ToolbarPicture picture);

}  // namespace quarn

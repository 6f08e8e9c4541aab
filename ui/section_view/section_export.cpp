/*
 * Turns the section view's last drawing into a file on disk. The command builds the dialog, works
 * out a filter index and the final file name from the user's choice, confirms any replacement,
 * then hands both to a writer chosen by that index. The 1-based index links the filter list, the
 * extensions and the writers, so their orders must agree. Failures travel back as a false result
 * plus a reason text, which the command alone shows to the user.
 */
#include "ui/section_view/section_export.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "model/catalogue.h"
#include "model/project.h"
#include "platform/metafile.h"
#include "platform/qt_canvas.h"
#include "platform/replacing_file.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/section/section_export_dxf.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

std::string LocalPath(const QString& file) { return QFile::encodeName(file).toStdString(); }

// QSaveFile collects the bytes in a temporary file and puts it in place of the target only at
// commit, so a failure at any step leaves an existing file as it was.
bool SaveBitmap(const QImage& picture, const QString& file, QString& reason) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        reason = out.errorString();
        return false;
    }
    if (!picture.save(&out, "BMP")) {
        // An encoder can fail without any device error, and errorString would then say nothing
        // useful, so a fixed text stands in.
        reason = out.error() != QFileDevice::NoError ? out.errorString()
                                                     : QStringLiteral("The picture cannot be encoded");
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        reason = out.errorString();
        return false;
    }
    return true;
}

}  // namespace

QStringList ExportFilters() {
    return {QStringLiteral("AutoCad DXF (*.dxf *.DXF)"),
            QStringLiteral("Windows Enhanced Metafile (*.emf *.EMF)"),
            QStringLiteral("Windows Metafile (*.wmf *.WMF)"),
            QStringLiteral("Windows Bitmap (*.bmp *.BMP)")};
}

QString ExportExtension(int filterIndex) {
    switch (filterIndex) {
    case 1: return QStringLiteral(".dxf");
    case 2: return QStringLiteral(".emf");
    case 3: return QStringLiteral(".wmf");
    case 4: return QStringLiteral(".bmp");
    default: return {};
    }
}

QString ExportPresetName(const std::string& currentFileName) {
    const QString name = QString::fromStdString(currentFileName);
    // The 4 is the length of ".qxs": "Wall.QXS" gives "Wall", while a name with another ending
    // passes through whole.
    if (name.endsWith(QStringLiteral(".qxs"), Qt::CaseInsensitive)) return name.chopped(4);
    return name;
}

QString ExportFileName(const QString& chosen, int filterIndex) {
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole text. With filter 1,
    // "/a.b/wall" becomes "/a.b/wall.dxf", but "/a/wall.v2" stays as typed.
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    const QString namePart = chosen.mid(slash + 1);
    if (namePart.contains(QLatin1Char('.'))) return chosen;
    return chosen + ExportExtension(filterIndex);
}

std::unique_ptr<QFileDialog> BuildExportDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(QStringLiteral("SaveDialog2"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The command asks about the file it will write, after the extension rule.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(ExportFilters());
    dialog->selectNameFilter(ExportFilters().first());
    dialog->setWindowTitle(QString::fromStdString(TranslateText("Export file", 50)));
    return dialog;
}

bool ExportSectionAs(const SectionView& view, int filterIndex, const QString& file,
                     QString& reason) {
    reason.clear();
    switch (filterIndex) {
    case 1: {
        const int code = ExportDxf(LocalPath(file));
        if (code == 0) return true;
        reason = QString::fromStdString(SystemErrorText(code));
        return false;
    }
    case 2:
    case 3: {
        // After a successful redraw the picture and the recording share one pixel size, so the
        // picture's width and height serve as the page for the recorded coordinates.
        const QImage& picture = view.editPicture();
        const MetafilePage page{picture.width(), picture.height(), &CanvasTextAdvances,
                                picture.logicalDpiY()};
        std::string why;
        const auto& drawing = view.sectionMetafile().primitives();
        const bool ok = filterIndex == 2 ? WriteEnhancedMetafile(drawing, page, LocalPath(file), why)
                                         : WriteWindowsMetafile(drawing, page, LocalPath(file), why);
        reason = QString::fromStdString(why);
        return ok;
    }
    case 4: return SaveBitmap(view.editPicture(), file, reason);
    default: return true;  // any other filter: nothing
    }
}

void ExportDXF1Click(SectionView& view) {
    const std::unique_ptr<QFileDialog> dialog = BuildExportDialog(view.window());
    dialog->selectFile(ExportPresetName(CurrentFileName));
    for (;;) {
        if (RunModalDialog(*dialog) != QDialog::Accepted) return;
        const QStringList chosen = dialog->selectedFiles();
        if (chosen.isEmpty() || chosen.first().isEmpty()) return;
        // indexOf counts from 0 and gives -1 for an unknown filter; adding 1 maps that to 0, which
        // the range check below rejects.
        const int filterIndex =
            static_cast<int>(ExportFilters().indexOf(dialog->selectedNameFilter())) + 1;
        if (filterIndex < 1 || filterIndex > 4) return;
        const QString file = ExportFileName(chosen.first(), filterIndex);
        if (QFileInfo::exists(file)) {
            const QString question =
                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(file);
            if (ShowMessageBox(question, MessageType::Confirmation, kButtonsYesNo) != kResultYes) {
                // As in the platform's save dialog: back to the dialog with the name typed.
                dialog->selectFile(chosen.first());
                // Restoring the typed name, not the extended one, lets a new filter still count:
                // "wall" refused as wall.dxf can become wall.bmp, whereas "wall.dxf" would keep
                // its ending.
                continue;
            }
        }
        QString reason;
        if (!ExportSectionAs(view, filterIndex, file, reason))
            ShowMessageBox(QStringLiteral("The file cannot be written:\n%1\n%2").arg(file, reason),
                           MessageType::Error, kButtonsOk);
        // Only a refused replacement repeats the loop; a failed export also ends the command once
        // its error box closes.
        return;
    }
}

}  // namespace quarn

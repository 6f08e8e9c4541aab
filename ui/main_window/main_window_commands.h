// The main window's remaining commands and panels: the side-panel buttons that open other
// windows, the Eurocode 7 table, the documents opened with their own program, help, full
// screen, "Show Input", the header layout after a unit switch, the render view's legend, the
// hidden geometry memo and the collapse button of the results overlay.
//
// BindMainWindowCommands fills the main window's hooks for these; the program calls it once,
// after the windows the hooks open exist. The ambient setup, the analysis options, the
// reduction-factor table and its picture box (with the side panel's hidden "?" button) are
// bound by the binders of those windows.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QToolButton;

namespace quarn {

class LegendPanel;
class TForm1;
class Tfrm_EUROCODE;

/// The documents of the Help menu, opened from the program folder.
enum class Document { TutorialManual, ReferenceManual, TermsAndConditions, ZmtManual, PrivacyPolicy };

/// The document's file name; the tutorial manual follows the language (2 Portuguese,
/// 4 Spanish, any other English).
QString DocumentFileName(Document document, int languageCode);

/// Asks the platform to open a file with its associated program; false when it refused.
using DocumentOpener = std::function<bool(const QUrl& url)>;

/// Opens the document from the program folder with `opener` (empty: the desktop's). A missing
/// file shows "File ... not found"; a refusal shows "Acrobat Reader not found!", except for the
/// terms and conditions, which then show nothing. Both messages are untranslated.
void OpenDocument(Document document, int languageCode, const DocumentOpener& opener = {});

/// What the binder adds to the main window.
struct MainWindowCommandParts {
    Tfrm_EUROCODE* eurocode = nullptr;  // frm_EUROCODE, a dialog of the main window
    LegendPanel* legend = nullptr;      // pn_leg over the section view
    QToolButton* collapse = nullptr;    // spb_colapse beside the results overlay
};

/// Fills the hooks and binds the items named above. `opener`: how documents are opened
/// (empty: QDesktopServices::openUrl).
MainWindowCommandParts BindMainWindowCommands(TForm1& form, DocumentOpener opener = {});

/// The header after a unit switch: the right logo at window width − 166, the unit label
/// RzLabel244 ending 13 pixels from the client's right edge, "Units:" 65 pixels left of it.
void LayoutHeader(TForm1& form);

}  // namespace quarn

// The program's own message dialogs: questions, notices and the one-line text query. Each is
// built for one showing, sized to its text, with its caption and button captions looked up in
// the bound message catalogue at every build (so a language switch shows at the next dialog),
// and run through the dialog runner so tests can script the answer.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAbstractButton;
class QPushButton;

namespace quarn {

/// Kind of a message dialog: picks its caption and icon.
enum class MessageType : int {
    Warning = 0,       ///< caption -10 "Warning", exclamation icon
    Error = 1,         ///< caption -11 "Error", stop icon
    Information = 2,   ///< caption -12 "Information", information icon
    Confirmation = 3,  ///< caption -13 "Confirm", question icon
    Custom = 4,        ///< the application title (never translated), no icon
};

/// Buttons: bit n selects button kind n. Bits 8, 9 and 11..15 select nothing.
using MessageButtonSet = std::uint16_t;
inline constexpr MessageButtonSet kButtonYes = 1u << 0;
inline constexpr MessageButtonSet kButtonNo = 1u << 1;
inline constexpr MessageButtonSet kButtonOk = 1u << 2;
inline constexpr MessageButtonSet kButtonCancel = 1u << 3;
inline constexpr MessageButtonSet kButtonAbort = 1u << 4;
inline constexpr MessageButtonSet kButtonRetry = 1u << 5;
inline constexpr MessageButtonSet kButtonIgnore = 1u << 6;
inline constexpr MessageButtonSet kButtonAll = 1u << 7;
inline constexpr MessageButtonSet kButtonHelp = 1u << 10;
/// The sets the program uses.
inline constexpr MessageButtonSet kButtonsOk = kButtonOk;                               // 4
inline constexpr MessageButtonSet kButtonsYesNo = kButtonYes | kButtonNo;               // 3
inline constexpr MessageButtonSet kButtonsYesNoCancel = kButtonsYesNo | kButtonCancel;  // 11

/// Modal results. Closing a dialog with its close box gives kResultCancel.
inline constexpr int kResultNone = 0;
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultAbort = 3;
inline constexpr int kResultRetry = 4;
inline constexpr int kResultIgnore = 5;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;
inline constexpr int kResultAll = 8;

/// Dialog units of a font: X is the average width of the 52 letters A-Z and a-z (integer
/// division), Y the font's text height.
struct DialogUnits {
    int x = 0;
    int y = 0;
};
DialogUnits DialogUnitsOf(const QFont& font);

/// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

/// The message dialog window. Enter presses the focused button or else the default button;
/// Esc presses the cancel button (nothing when there is none); the close box gives
/// kResultCancel. Buttons are named "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore",
/// "All", "Help"; the icon is named "Image" and the text label "Message".
class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    QPushButton* defaultButton() const { return defaultButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* button(const QString& name) const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend std::unique_ptr<TMessageForm> BuildMessageForm(const QString&, MessageType,
                                                          MessageButtonSet);
    int helpContext_ = 0;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

/// Room the window manager's title bar takes beside a caption: icon, buttons and padding on the
/// common desktop themes.
inline constexpr int kTitleBarChromeWidth = 100;
/// The same room as the program's own message dialogs and text queries leave it: these are
/// sized to their text and may be small, and openbox's default theme at 96 dpi takes about
/// 120 px ("QUARN WIN" reads whole in a window 190 px wide, "QUA… WIN" in one 180 px wide).
inline constexpr int kMessageTitleBarChromeWidth = 130;
/// The width a window needs for `title` to read whole in its title bar (bold caption font, and
/// kMessageTitleBarChromeWidth beside it).
int TitleBarWidth(const QString& title);

/// Builds (does not show) a message dialog sized to its text and centred on the screen. So that
/// any text lays out fast, a text longer than 30 000 characters is cut (with "…") and a run of
/// more than 4096 characters without a blank gets invisible break opportunities.
std::unique_ptr<TMessageForm> BuildMessageForm(const QString& text, MessageType type,
                                               MessageButtonSet buttons);

/// Shows a message dialog modally, centred; returns its modal result.
int ShowMessageBox(const QString& text, MessageType type, MessageButtonSet buttons,
                   int helpContext = 0);
/// The same with the window's left and top edge at screen position x and y, each used only
/// when >= 0.
int ShowMessageBoxAt(const QString& text, MessageType type, MessageButtonSet buttons,
                     int helpContext, int x, int y);
/// A notice: application title as caption, no icon, an OK button, help context 0.
int ShowNotice(const QString& text);
int ShowNoticeAt(const QString& text, int x, int y);
/// The platform's plain message box: the application title as caption, no icon, OK; run
/// through the dialog runner.
int ShowPlatformMessage(const QString& text);

/// Longest text AskText accepts.
inline constexpr int kAskTextMaxLength = 255;

/// The one-line text query. True and the edited text in value when OK was pressed; false
/// and value unchanged otherwise. The field holds at most 255 characters (a longer value
/// shows its first 255), all of it selected.
bool AskText(const QString& caption, const QString& prompt, QString& value);

/// What the Help button of a message dialog does with the dialog's help context. The default
/// says that help files are not available on this platform.
using HelpRequestHandler = std::function<void(int helpContext)>;
HelpRequestHandler SetHelpRequestHandler(HelpRequestHandler handler);
/// Asks for help at a help context: runs the installed handler (by default the notice).
void RequestHelp(int helpContext);

}  // namespace quarn

/*
 * Connects the host's hooks to the Qt dialogs. The lambdas turn an icon and a button choice into a
 * dialog type and button set, run the box modally and, for a question, map its integer result back
 * to an answer. They capture nothing, so they stay valid after the installing function returns.
 */
#include "ui/common/desktop_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>

namespace quarn {

MessageType DialogTypeForIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return MessageType::Information;
    case MessageIcon::Warning: return MessageType::Warning;
    case MessageIcon::Error: return MessageType::Error;
    case MessageIcon::Question: return MessageType::Confirmation;
    case MessageIcon::None: break;
    }
    // Without an icon the box takes the application title as its caption.
    return MessageType::Custom;
}

MessageButtonSet ButtonSetFor(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return kButtonsOk;
    case MessageButtons::YesNo: return kButtonsYesNo;
    case MessageButtons::YesNoCancel: return kButtonsYesNoCancel;
    // No named set covers this pair; bits 4 and 8 combine to 12.
    case MessageButtons::OkCancel: return kButtonOk | kButtonCancel;
    }
    return kButtonsOk;
}

MessageAnswer AnswerForResult(int result, MessageButtons buttons) {
    switch (result) {
    case kResultYes: return MessageAnswer::Yes;
    case kResultNo: return MessageAnswer::No;
    case kResultOk: return MessageAnswer::Ok;
    default: break;
    }
    // The cancel result, also from the close box: the safe answer the buttons offer.
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

void InstallDesktopHostHooks() {
    HostHooks hooks;
    hooks.notify = [](const std::string& text, MessageIcon icon) {
        ShowMessageBox(QString::fromStdString(text), DialogTypeForIcon(icon), kButtonsOk, 0);
    };
    hooks.ask = [](const std::string& text, MessageIcon icon, MessageButtons buttons) {
        // Blocks until the box closes. The same buttons value must build the box and read its
        // result: the close box gives 2, which means No for YesNo but Ok for Ok.
        const int result =
            ShowMessageBox(QString::fromStdString(text), DialogTypeForIcon(icon), ButtonSetFor(buttons), 0);
        return AnswerForResult(result, buttons);
    };
    hooks.beep = [] { QApplication::beep(); };
    hooks.processEvents = [] { QCoreApplication::processEvents(); };
    SetHostHooks(std::move(hooks));
}

}  // namespace quarn

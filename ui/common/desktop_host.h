// The desktop's host hooks: model notices and questions shown in the program's own message
// dialogs, the beep, and event processing through the Qt event loop.
#pragma once

#include "platform/host.h"
#include "ui/common/message_dialogs.h"

namespace quarn {

/// Installs the desktop hooks (call once at start, after the QApplication exists).
void InstallDesktopHostHooks();

/// The mappings the hooks use, visible for tests.
MessageType DialogTypeForIcon(MessageIcon icon);
MessageButtonSet ButtonSetFor(MessageButtons buttons);
/// The answer for a modal result. Closing a question with its close box (the cancel result)
/// counts as Cancel where Cancel is offered and as No on a Yes/No question.
MessageAnswer AnswerForResult(int result, MessageButtons buttons);

}  // namespace quarn

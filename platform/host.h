// Host hooks: how the engineering code talks to the person and to the event loop without
// knowing about windows. The desktop installs real hooks at start; tests install scripted
// ones; the defaults show nothing, answer "No" and let no events run.
#pragma once

#include <functional>
#include <string>

namespace quarn {

enum class MessageIcon { None, Information, Warning, Error, Question };

/// Buttons offered by a question, and the answer given.
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct HostHooks {
    /// Shows a notice with an OK button.
    std::function<void(const std::string& text, MessageIcon icon)> notify;
    /// Asks a question and returns the button pressed.
    std::function<MessageAnswer(const std::string& text, MessageIcon icon, MessageButtons buttons)>
        ask;
    /// Sounds the system beep.
    std::function<void()> beep;
    /// Lets pending window events run (paint, the Cancel button's click).
    std::function<void()> processEvents;
};

/// Installs hooks; a missing member falls back to the default.
void SetHostHooks(HostHooks hooks);
/// The hooks installed now (members left empty where the default applies), so that a caller can
/// wrap one of them for a while and put them back.
HostHooks CurrentHostHooks();
/// Restores the defaults (no output, "No" to every question).
void ResetHostHooks();

void HostNotify(const std::string& text, MessageIcon icon = MessageIcon::Information);
MessageAnswer HostAsk(const std::string& text, MessageIcon icon, MessageButtons buttons);
void HostBeep();
void HostProcessEvents();

}  // namespace quarn

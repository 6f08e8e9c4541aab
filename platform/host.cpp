/*
 * Keeps one set of hooks per thread and sends host calls through it, so hooks set on one thread do
 * not act on another. With no hook, a question gets a default answer and the other calls do
 * nothing.
 */
#include "platform/host.h"

#include <utility>

namespace quarn {

namespace {

HostHooks& Hooks() {
    thread_local HostHooks hooks;
    return hooks;
}

// Picks the answer that declines: Cancel for OkCancel, No for YesNo and YesNoCancel. A lone Ok
// button leaves just Ok.
MessageAnswer DefaultAnswer(MessageButtons buttons) {
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok
           : buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                                 : MessageAnswer::No;
}

}  // namespace

void SetHostHooks(HostHooks hooks) { Hooks() = std::move(hooks); }

HostHooks CurrentHostHooks() { return Hooks(); }

void ResetHostHooks() { Hooks() = HostHooks{}; }

void HostNotify(const std::string& text, MessageIcon icon) {
    if (Hooks().notify) Hooks().notify(text, icon);
}

MessageAnswer HostAsk(const std::string& text, MessageIcon icon, MessageButtons buttons) {
    if (Hooks().ask) return Hooks().ask(text, icon, buttons);
    return DefaultAnswer(buttons);
}

void HostBeep() {
    if (Hooks().beep) Hooks().beep();
}

void HostProcessEvents() {
    if (Hooks().processEvents) Hooks().processEvents();
}

}  // namespace quarn

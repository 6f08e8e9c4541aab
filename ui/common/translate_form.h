// Translating a window's texts from the bound message catalogue by component tags.
//
// A component's tag is the dynamic property "tag" (an int) on a widget or an action; 0 or no
// property means "not translated", any other value is a message number. Tags whose remainder
// by 5 is 1..4 carry a unit kind and their text gets "[unit]:" appended (see TagUnitSuffix).
#pragma once

#include <cstdint>

class QObject;
class QWidget;

namespace quarn {

/// Name of the dynamic property that holds a component's message number.
inline constexpr char kTagProperty[] = "tag";
/// Marks a widget as a window of its own (bool true). Its components belong to it, not to a
/// window it is embedded in, and so are left alone when that outer window is translated.
/// Real top-level widgets (dialogs, main windows) count as windows without the mark; menus do
/// not, they belong to the window that holds them.
inline constexpr char kOwnWindowProperty[] = "ownWindow";

/// The tag of an object: its "tag" property as an integer, 0 when absent or not a number.
std::int32_t ComponentTag(const QObject* object);
void SetComponentTag(QObject* object, std::int32_t tag);

/// Does nothing while no catalogue is bound. Otherwise: a window with a non-zero tag gets the
/// catalogue text of it as its title (no unit suffix); then every component the window owns,
/// in creation order, with a non-zero tag gets the catalogue text plus its unit suffix:
/// actions as their text, menus as their title, tool buttons (speed buttons) as their tooltip
/// only, other controls as their caption or text. Components of other kinds are left as they
/// are. The unit names are read at the time of the call.
void TranslateForm(QWidget* window);

}  // namespace quarn

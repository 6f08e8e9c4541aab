// The project information texts and the stored design-standard selection: held on the model
// side so that the project file, the main window's fields and the standard panel read and
// write one place.
#pragma once

#include <array>
#include <string>

namespace quarn {

/// The 19 project information texts, in the project file's order. UTF-8; the two memo texts
/// (description and comments) may hold line breaks.
enum class InfoField : int {
    Title, Date, Time, Terminal, Number, Number2, Client, Designer, Description, Comments,
    Company, Address, City, State, Country, Zip, Phone, Email, Website,
};
inline constexpr int InfoFieldCount = 19;

struct ProjectInfoRecord {
    std::array<std::string, InfoFieldCount> text{};

    std::string& operator[](InfoField f) { return text[static_cast<size_t>(f)]; }
    const std::string& operator[](InfoField f) const { return text[static_cast<size_t>(f)]; }
};

/// The main window's project information fields. Date and time are kept as the texts that the
/// fields show (the program's format settings); the window converts them.
extern thread_local ProjectInfoRecord ProjectInfo;

/// The design standard selection as the "Select Normative" box and the standard and design
/// approach lists show it, and as the project file stores it. The box's handler and the file
/// reader write it, then call ApplyStandardSelection, which makes NormativeSelected and the
/// partial factors follow it.
struct StandardSelectionRecord {
    bool selected = false;
    int standardIndex = 0;  // item of the standard list
    int designIndex = 0;    // item of the design approach list
};

extern thread_local StandardSelectionRecord StandardSelection;

/// Makes the panel and the analyses follow StandardSelection (after a project file is read).
/// Not selected: the box's switch-off (the standard load classes, all 30 partial factors 1.0).
/// Selected: the box's switch-on, then the stored standard item, then the stored design item;
/// an item outside its list selects item 0. Without a standard or approach to select, the
/// selection goes off (see normative_selection.h). Defined with the standards panel's logic.
void ApplyStandardSelection();

}  // namespace quarn

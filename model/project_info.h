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
extern ProjectInfoRecord ProjectInfo;

/// The design standard selection as the "Select Normative" box and the standard and design
/// approach lists show it, and as the project file stores it. The box's handler and the file
/// reader write it, then call ApplyStandardSelection, which makes NormativeSelected and the
/// partial factors follow it.
struct StandardSelectionRecord {
    bool selected = false;
    int standardIndex = 0;  // item of the standard list
    int designIndex = 0;    // item of the design approach list
};

extern StandardSelectionRecord StandardSelection;

/// Makes the analyses follow StandardSelection.
/// Not selected: NormativeSelected false, the standard load classes, all 30 partial factors 1.0.
/// Selected: NormativeSelected true and SeismicFlag from kh and kv of the loads. Loading the
/// chosen standard's partial factors needs the design standards database, which does not exist
/// yet: until it does, the factors stay as they are and the indices are kept as stored. When it
/// comes, this is the one place that loads them (an index outside its list selects item 0).
/// Both ways discard the results' computed flags.
void ApplyStandardSelection();

}  // namespace quarn

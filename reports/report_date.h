// The date a report page prints: the same words whichever report prints it.
#pragma once

#include <string>

namespace quarn {

/// The date of the page header: day, the month's short name in the language of `LanguageCode`
/// (English for codes without a language of their own), year ("17 Dec 2026", "17 dic 2026").
std::string ReportHeaderDate(int year, int month, int day);

/// Today's date as ReportHeaderDate writes it.
std::string ReportTodayDate();

/// Today's date in the system's short date format, its month names (where the format has them)
/// in the language of `LanguageCode`: "17.12.26" on a German system, "17 dic 2026" in Spanish
/// where the short format names the month.
std::string ReportTodayShortDate();

}  // namespace quarn

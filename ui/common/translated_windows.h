// The windows and texts a language switch re-translates.
//
// The list of windows lives here and nowhere else, in the order they are translated. A window
// joins it with one line where it is created (RegisterTranslatedWindow); a name no window has
// registered yet, or whose window is gone, is skipped. The data-entry dialogs are not on the
// list: they translate themselves each time they are shown.
//
// Some texts have no tag, because code sets them (radio items, combo box items); their places
// register here as well and get the catalogue text of their message number.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

namespace quarn {

/// The windows extra_translate translates, in this order.
inline constexpr std::array<const char*, 14> kTranslatedWindowNames = {
    "Form1",           "frm_Tutorial",         "frm_Begin",          "frm_gabion_ZMT",
    "frm_Help_RF",     "frm_HELP_RFAux",       "frm_wallsetup_inf",  "frm_tensioncrack_inf",
    "frm_pasthrust_inf", "frm_seismic_inf",    "frm_phsetup_inf",    "frm_ZMT",
    "frm_ZMT_Results_Inf", "frm_Alternative_Design_Inf"};

/// Puts `window` on the list under `name` (one of kTranslatedWindowNames), replacing a window
/// registered before under that name. The list does not own the window and forgets it when it
/// is destroyed. Returns false, and registers nothing, for a name not on the list.
bool RegisterTranslatedWindow(const QString& name, QWidget* window);
/// The window registered under `name`, or null.
QWidget* TranslatedWindow(const QString& name);

/// A button (radio item) whose caption code sets: it gets TranslateText(defaultText, number).
void RegisterCodeText(QAbstractButton* item, std::int32_t number, const char* defaultText);
/// A load-class box: its items 0..3 are the load classes in the order of their codes 1..4
/// and get the texts 160700..161000.
void RegisterLoadClassBox(QComboBox* box);

/// The stored picture of the reduction-factor help window for a language code: "Image3"
/// (Portuguese, 2), "Image4" (Spanish, 4), otherwise "Image2".
QString ReductionFactorPictureName(int languageCode);
/// The reduction-factor help window's pictures: after a language switch `shown` (Image1)
/// shows a copy of the stored picture of the language, `stored` being Image2, Image3 and
/// Image4 in that order. Replaces the pictures registered before; forgets them when the
/// labels are destroyed.
void RegisterReductionFactorPictures(QLabel* shown, const std::array<QLabel*, 3>& stored);

/// The re-translation after a language switch:
/// 1. TranslateForm on every registered window in list order;
/// 2. the reduction-factor help window (frm_HELP_RFAux) shows in its label Image1 a copy of
///    its stored picture ReductionFactorPictureName(LanguageCode) (RegisterReductionFactorPictures);
/// 3. the registered code texts and load-class boxes get their texts.
void extra_translate();

}  // namespace quarn

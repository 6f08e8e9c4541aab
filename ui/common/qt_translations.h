// Qt's own texts (the file and print dialogs, standard buttons, a line edit's context menu)
// follow the language of the catalogue in force, from the translations Debian ships for Qt.
#pragma once

#include <QString>

namespace quarn {

/// The Qt locale name whose translations go with a catalogue module ("txcat_sp.so" gives
/// "es"); empty for the English catalogues and for modules of unknown languages.
QString QtLocaleOfCatalogue(const QString& catalogueFile);

/// Puts Qt's own texts in the language of `catalogueFile`, replacing the ones in force; an
/// English catalogue, or a language whose translation is not installed, brings back Qt's
/// built-in English. Open windows are re-translated by Qt itself. True when a translation was
/// loaded. Main thread only.
bool UseQtTranslationsFor(const QString& catalogueFile);

}  // namespace quarn

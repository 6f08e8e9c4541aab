// The input commands of the Wall, Backfill, Foundation and Loads menus and the section's
// context menu, bound into the main window. This lives in the program block because the wall
// setup reads its strong-face products from the product database, which ui/ may not include.
#pragma once

class QComboBox;

namespace quarn {

class InputCommands;
class TForm1;

/// Creates the input commands with their data-entry dialogs (children of the main window,
/// created once and reused), links them to the product database, the standards panel and the
/// Run button, and sets the main window's menu and context menu hooks to them. Returns the
/// commands object, which the main window owns.
InputCommands* BindInputCommands(TForm1& form);

/// The input commands bound into the main window (the section editor runs its layer commands
/// on them); nullptr before BindInputCommands.
InputCommands* InputCommandsOf(const TForm1& form);

/// The wall setup's strong-face product list, which the product selection window fills
/// (CreateProductWindow's second argument); nullptr before BindInputCommands.
QComboBox* WallSetupStrongFaceCombo(const TForm1& form);

}  // namespace quarn

// The windows' own rescaling after construction.
//
// The rule was made for a platform that had already enlarged a window by ppi / 96 before the
// rule ran; it then scaled the window again by ppi / DpiScale. Qt 6 scales windows itself and
// reports 96 logical pixels per inch whatever the screen's scaling, so here the rule does
// nothing at 96, and at any other logical ppi it applies the combined factor
// ppi² / (96 · DpiScale) to geometry and font pixel sizes (0.955 at 120 ppi).
#pragma once

#include <functional>

class QWidget;

namespace quarn {

/// Screen scaling percentage and the rescaling divisor, set by ComputeDpiScale.
extern double DpiPercent;
extern int DpiScale;

/// DpiPercent := round(ppi · 100 / 96); DpiScale := round(ppi · DpiPercent / 100) + 7, both
/// rounded to the nearest integer with halves to even (120 gives 125 and 157).
void ComputeDpiScale(int ppi);

/// The screen's logical pixels per inch as the rule reads it (QScreen::logicalDotsPerInch of
/// the primary screen, rounded). A source set for tests takes its place; an empty one restores
/// the screen.
int ScreenPixelsPerInch();
using PixelsPerInchSource = std::function<int()>;
void SetPixelsPerInchSource(PixelsPerInchSource source);

/// The rule's step, run by each window that follows it at the end of its construction: nothing
/// at 96 ppi; otherwise ComputeDpiScale and the window and all its controls rescaled.
void ApplyDpiRule(QWidget* window);

}  // namespace quarn

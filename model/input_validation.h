// The check every analysis runs first: cleans values an analysis can do without (an empty
// angle or cohesion becomes 0, a slope of 90° or more becomes level) and rejects input no
// analysis can use, with one message for the first fault found.
#pragma once

#include <vector>

namespace quarn {

/// Checks and cleans the project records in a fixed order (wall, gabion layers, backfill,
/// backfill layers, foundation, foundation layers). On the first fault it shows its message
/// through the host's notice hook (no icon) and returns false; the values cleaned before it
/// stay cleaned. A base width or height, or a layer width or height, that is empty, zero or
/// negative is a fault: no section can be built from it.
bool ValidateInput();

/// The entries ValidateInput may fill in with 0 that the person left empty ("not set"), noted
/// when made. A run that is stopped puts these back, so the project saves what was entered, as
/// before the run; a completed run keeps the check's 0. Entries that were set are never
/// touched. Lives on the thread whose records it notes.
class EmptyEntries {
public:
    EmptyEntries();
    /// Empties again every entry that was empty when this was made.
    void PutBack() const;

private:
    std::vector<double*> empty_;
};

}  // namespace quarn

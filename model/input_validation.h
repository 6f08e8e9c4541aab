// The check every analysis runs first: cleans values an analysis can do without (an empty
// angle or cohesion becomes 0, a slope of 90° or more becomes level) and rejects input no
// analysis can use, with one message for the first fault found.
#pragma once

namespace quarn {

/// Checks and cleans the project records in a fixed order (wall, gabion layers, backfill,
/// backfill layers, foundation, foundation layers). On the first fault it shows its message
/// through the host's notice hook (no icon) and returns false; the values cleaned before it
/// stay cleaned. A base width or height, or a layer width or height, that is empty, zero or
/// negative is a fault: no section can be built from it.
bool ValidateInput();

}  // namespace quarn

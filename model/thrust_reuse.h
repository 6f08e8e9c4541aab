// Reuse of finished earth thrust searches. A run of analyses repeats the same search (the same
// back line on the same inputs) in several of its passes; with soil layers one search can take
// seconds. A finished, undrawn search on a real back is kept together with every input it read
// (the back line, the records, the section geometry, the layer order and the depth at entry),
// and a later search whose inputs are all bit for bit the same returns the kept result instead
// of searching again. Nothing is ever returned for inputs that differ in any bit.
#pragma once

#include "model/earth_thrust.h"

namespace quarn {

/// The kept result of an earlier search with exactly these inputs; false when there is none.
bool FindKeptThrust(const Segment& backLine, WedgeResult& result);

/// Keeps the result of a finished search on backLine with the inputs as they are now. The
/// oldest kept result gives way once a few dozen are kept.
void KeepThrust(const Segment& backLine, const WedgeResult& result);

/// Forgets every kept result (the benchmarks measure the search itself).
void ForgetKeptThrusts();

}  // namespace quarn

// Reuse of finished earth thrust searches. A run of analyses repeats the same search (the same
// back line on the same inputs) in several of its passes; with soil layers one search can take
// seconds. A finished, undrawn search on a real back is kept together with every input it read
// (the back line, the records, the section geometry, the layer order and the depth at entry),
// and a later search whose inputs are all bit for bit the same returns the kept result instead
// of searching again. Nothing is ever returned for inputs that differ in any bit.
//
// Searches on worker threads share the store. A search that finds no kept result claims its
// inputs while it runs; another thread that comes to the same inputs meanwhile waits for that
// result instead of searching again.
#pragma once

#include <cstdint>
#include <vector>

#include "model/earth_thrust.h"

namespace quarn {

/// The kept result of an earlier search with exactly these inputs; false when there is none.
bool FindKeptThrust(const Segment& backLine, WedgeResult& result);

/// Keeps the result of a finished search on backLine with the inputs as they are now. The
/// oldest kept result gives way once a few dozen are kept.
void KeepThrust(const Segment& backLine, const WedgeResult& result);

/// The inputs of a search under way, claimed by FindOrClaimThrust; released when the claim
/// ends (after KeepThrust, or without a result when the search was aborted).
class ThrustClaim {
public:
    ThrustClaim() = default;
    ~ThrustClaim();
    ThrustClaim(const ThrustClaim&) = delete;
    ThrustClaim& operator=(const ThrustClaim&) = delete;

private:
    friend bool FindOrClaimThrust(const Segment&, WedgeResult&, ThrustClaim&);
    std::vector<std::uint64_t> key_;
    bool held_ = false;
};

/// As FindKeptThrust; while another thread searches on exactly these inputs, waits for its
/// result (a stopped worker stops waiting). With no result, claims the inputs for the caller's
/// search and returns false.
bool FindOrClaimThrust(const Segment& backLine, WedgeResult& result, ThrustClaim& claim);

/// Forgets every kept result (the benchmarks measure the search itself).
void ForgetKeptThrusts();

}  // namespace quarn

// A copy of every record of the model that the analyses read or write, so that an analysis can
// run on a worker thread on its own copy. The records are thread_local: each thread has its own
// set, and a worker starts from a copy of the main thread's project taken before it starts.
//
// Links inside the derived section geometry (a segment's `next`) are pointers into the records
// of the thread that made them; installing a copy points them at the same records of the thread
// that installs it.
#pragma once

#include <any>
#include <functional>
#include <memory>

namespace quarn {

struct ModelRecords;  // model_state.cpp

/// Which records InstallModelState puts in place.
enum class StateScope {
    Everything,
    /// What an analysis pass computes: every record but those the run of all analyses keeps on
    /// the main thread between passes (the results panel, the pressure rows and the
    /// serviceability values made from them, the run's end, the view, the file names and the
    /// section drawing's working values).
    PassResults,
};

class ModelState {
public:
    ModelState();
    ~ModelState();
    ModelState(const ModelState&);
    ModelState& operator=(const ModelState&);
    ModelState(ModelState&&) noexcept;
    ModelState& operator=(ModelState&&) noexcept;

    const ModelRecords& records() const { return *records_; }
    ModelRecords& records() { return *records_; }
    std::any& part(std::size_t i);
    const std::any& part(std::size_t i) const;

private:
    std::unique_ptr<ModelRecords> records_;
};

/// The calling thread's records.
ModelState CaptureModelState();
/// Replaces the calling thread's records with the copy's.
void InstallModelState(const ModelState& state, StateScope scope = StateScope::Everything);

/// Records kept outside model/ that the analyses reach through the geometry rebuild (the
/// section drawing's working values) register a part: captured and installed with the rest.
struct ModelStatePart {
    std::function<std::any()> capture;
    std::function<void(const std::any&)> install;
};
/// Returns true so that it can initialise a namespace-scope constant.
bool RegisterModelStatePart(ModelStatePart part);

}  // namespace quarn

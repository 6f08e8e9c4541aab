/*
 * Takes a snapshot of the calling thread's model records and writes it into the records of the
 * thread that installs it. Two macro lists name the records, and each is expanded into the
 * snapshot's fields, the capture and the install. Segment links point into the source thread's own
 * storage, so the snapshot also keeps where that storage lay and the install redirects them.
 * Further state joins through registered parts, matched by position, which have to be registered
 * before the capture.
 */
#include "model/model_state.h"

#include <mutex>
#include <type_traits>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/critical_circle.h"
#include "model/earth_thrust.h"
#include "model/layer_edits.h"
#include "model/layer_serviceability.h"
#include "model/normative_selection.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/project_info.h"
#include "model/result_listings.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/section_geometry.h"
#include "model/serviceability_rows.h"
#include "model/slip_circle.h"
#include "model/units.h"

namespace quarn {

// Every thread_local record of the model, in two lists: what a pass of the run of all analyses
// computes, and what that run keeps on the main thread between its passes.
#define QUARN_PASS_RECORDS(X) \
    X(ChosenStressLayers) \
    X(WholeWallThrust) \
    X(BestSearchVertex) \
    X(WedgeLayerOrder) \
    X(TrialWedgeDepth) \
    X(WallSetupEdit) \
    X(SelectedLayer) \
    X(SeismicActive) \
    X(ZmtWallSetupPending) \
    X(ZmtReductionFactor) \
    X(DiaphragmFactor) \
    X(NormativeLists) \
    X(CharacteristicBackup) \
    X(SeismicBackup) \
    X(WallData) \
    X(BackfillData) \
    X(WaterData) \
    X(FoundationData) \
    X(LoadsData) \
    X(LoadsEdit) \
    X(BackfillEdit) \
    X(WaterEdit) \
    X(FoundationEdit) \
    X(OverallSearchData) \
    X(LoadClassCodes) \
    X(PartialFactors) \
    X(NormativeSelected) \
    X(SavedNormativeSelected) \
    X(SeismicFlag) \
    X(OverturningSetFlag) \
    X(ProductPU05) \
    X(ProductPU10) \
    X(CurrentCoating) \
    X(StrongFaceSetup) \
    X(DiaphragmFlags) \
    X(StrongFaceOverride) \
    X(DiaphragmOverride) \
    X(AnalysisSelection) \
    X(AnalysisOptions) \
    X(ProjectName) \
    X(ChosenProductText) \
    X(MeshZmtText) \
    X(ZmtValueText) \
    X(ZmtValue) \
    X(ZmtValueDouble) \
    X(SelectedZmtValue) \
    X(SelectedZmtValueDouble) \
    X(ChosenProductName) \
    X(AggressivenessIndex) \
    X(ProductListPosition) \
    X(LanguageCode) \
    X(UnitSystem) \
    X(WaterUnitWeight) \
    X(UnitNames) \
    X(SelectedMeshIndex) \
    X(DefaultMeshIndex) \
    X(MeshChoices) \
    X(MaxBackfillLengthRatio) \
    X(MeshTable) \
    X(ProjectInfo) \
    X(StandardSelection) \
    X(LastResultListing) \
    X(ResultRecords) \
    X(WallAnalysisSummary) \
    X(SlidingDrivingForce) \
    X(SlidingResistingForce) \
    X(SlidingSafetyFactor) \
    X(BaseEccentricity) \
    X(OverturningMoment) \
    X(ResistingMoment) \
    X(OverallSafetyFactor) \
    X(CriticalCircle) \
    X(AnalysisAborted) \
    X(AbortRequested) \
    X(ResultsValid) \
    X(DxfMode) \
    X(TodayDate) \
    X(LayerQuads) \
    X(BackfillSurface) \
    X(BackfillLayerLines) \
    X(PhreaticLines) \
    X(FrontSurface) \
    X(FoundationSurface) \
    X(FoundationLayerLines) \
    X(WaterSurface) \
    X(WaterTablePoint) \
    X(ViewWindow) \
    X(BatterCos) \
    X(BatterSin) \
    X(SliceBoundaries) \
    X(BackfillLayerOrder) \
    X(FoundationLayerOrder) \
    X(SlipArcPixelEnds) \
    X(CurrentLengthFactor) \
    X(CurrentStressFactor)

// A record belongs in exactly one of the two lists: in neither, it is left out of the snapshot; in
// both, its field would be declared twice and not compile. Being listed here means that only an
// install with StateScope::Everything overwrites it.
#define QUARN_RUN_RECORDS(X) \
    X(LayerHeights) \
    X(LayerBulge) \
    X(AllowableBulge) \
    X(WallVerticalHeight) \
    X(StrongFaceZmt) \
    X(DiaphragmZmt) \
    X(ProjectUnchanged) \
    X(CurrentFilePath) \
    X(CurrentFileName) \
    X(ReportRunning) \
    X(Zoom) \
    X(XPan) \
    X(YPan) \
    X(ShowSolveProgress) \
    X(LastRunEnd) \
    X(PanelResults) \
    X(LayerRowCount) \
    X(UlsLayerPressures) \
    X(SlsLayerPressures) \
    X(LayerZmtFactors)

#define QUARN_RECORD_FIELD(name) std::remove_cvref_t<decltype(::quarn::name)> m_##name;
struct ModelRecords {
    QUARN_PASS_RECORDS(QUARN_RECORD_FIELD)
    QUARN_RUN_RECORDS(QUARN_RECORD_FIELD)
    // Where the geometry records lay in the thread they were copied from (segment links).
    const Segment* backfillSurface = nullptr;
    const Segment* backfillLayerLines = nullptr;
    const Segment* phreaticLines = nullptr;
    const Segment* frontSurface = nullptr;
    const Segment* foundationSurface = nullptr;
    const Segment* foundationLayerLines = nullptr;
    const Segment* waterSurface = nullptr;
    // One entry per part registered at the capture, in registration order; a part without a
    // capture function gets an empty one, which keeps the later entries at their positions.
    std::vector<std::any> parts;
};
#undef QUARN_RECORD_FIELD

namespace {

struct PartRegistry {
    std::mutex mutex;
    std::vector<ModelStatePart> parts;
};

// A function-local static is built on first use, so parts can register from static initialisers of
// other files whatever their order.
PartRegistry& Parts() {
    static PartRegistry registry;
    return registry;
}

// Returns a copy so that the callbacks run after the lock is released; one that registered a part
// under it would deadlock on the non-recursive mutex.
std::vector<ModelStatePart> PartsNow() {
    PartRegistry& r = Parts();
    const std::lock_guard lock(r.mutex);
    return r.parts;
}

// A link into one of the source thread's geometry records, moved to the same record here.
Segment* Relinked(const Segment* p, const ModelRecords& from) {
    if (p == nullptr) return nullptr;
    struct Range {
        const Segment* from;
        Segment* to;
        std::size_t count;
    };
    // Example: a link to the source's BackfillSurface[2] equals from.backfillSurface + 2, so it
    // becomes the address of BackfillSurface[2] here. The source addresses are compared, not
    // dereferenced, and the counts come from this thread's records, which must already hold the
    // copied values.
    const Range ranges[] = {
        {from.backfillSurface, BackfillSurface.data(), BackfillSurface.size()},
        {from.backfillLayerLines, BackfillLayerLines.data(), BackfillLayerLines.size()},
        {from.phreaticLines, PhreaticLines.data(), PhreaticLines.size()},
        {from.frontSurface, &FrontSurface, 1},
        {from.foundationSurface, &FoundationSurface, 1},
        {from.foundationLayerLines, FoundationLayerLines.data(), FoundationLayerLines.size()},
        {from.waterSurface, &WaterSurface, 1},
    };
    for (const Range& r : ranges)
        for (std::size_t i = 0; i < r.count; ++i)
            if (p == r.from + i) return r.to + i;
    return nullptr;  // a link to nothing the copy holds cannot be followed here
}

void Relink(Segment& s, const ModelRecords& from) { s.next = Relinked(s.next, from); }

// Has to run after the records are assigned, since the assignment brings in next links that still
// point into the source thread.
void RelinkGeometry(const ModelRecords& from) {
    for (Segment& s : BackfillSurface) Relink(s, from);
    for (Segment& s : BackfillLayerLines) Relink(s, from);
    for (Segment& s : PhreaticLines) Relink(s, from);
    Relink(FrontSurface, from);
    Relink(FoundationSurface, from);
    for (Segment& s : FoundationLayerLines) Relink(s, from);
    Relink(WaterSurface, from);
}

}  // namespace

ModelState::ModelState() : records_(std::make_unique<ModelRecords>()) {}
// Defined here because std::unique_ptr needs the complete ModelRecords to delete it.
ModelState::~ModelState() = default;
// The copy is deep and includes the recorded source addresses, so it can still be relinked when
// installed. The source must not be a moved-from state, whose record pointer is null.
ModelState::ModelState(const ModelState& o) : records_(std::make_unique<ModelRecords>(*o.records_)) {}
ModelState& ModelState::operator=(const ModelState& o) {
    if (this != &o) *records_ = *o.records_;
    return *this;
}
ModelState::ModelState(ModelState&&) noexcept = default;
ModelState& ModelState::operator=(ModelState&&) noexcept = default;

// at() throws std::out_of_range for a position without a captured part, which in a default-built
// state is every position.
std::any& ModelState::part(std::size_t i) { return records_->parts.at(i); }
const std::any& ModelState::part(std::size_t i) const { return records_->parts.at(i); }

// Has to run on the thread whose records are wanted, as the thread_local names refer to the
// calling thread's objects.
ModelState CaptureModelState() {
    ModelState state;
    ModelRecords& r = state.records();
#define QUARN_CAPTURE(name) r.m_##name = name;
    QUARN_PASS_RECORDS(QUARN_CAPTURE)
    QUARN_RUN_RECORDS(QUARN_CAPTURE)
#undef QUARN_CAPTURE
    r.backfillSurface = BackfillSurface.data();
    r.backfillLayerLines = BackfillLayerLines.data();
    r.phreaticLines = PhreaticLines.data();
    r.frontSurface = &FrontSurface;
    r.foundationSurface = &FoundationSurface;
    r.foundationLayerLines = FoundationLayerLines.data();
    r.waterSurface = &WaterSurface;
    for (const ModelStatePart& p : PartsNow()) r.parts.push_back(p.capture ? p.capture() : std::any{});
    return state;
}

// Overwrites the calling thread's records. With a scope other than Everything, the run records,
// such as LayerRowCount and PanelResults, keep this thread's values and no part is installed.
void InstallModelState(const ModelState& state, StateScope scope) {
    const ModelRecords& r = state.records();
#define QUARN_INSTALL(name) name = r.m_##name;
    QUARN_PASS_RECORDS(QUARN_INSTALL)
    if (scope == StateScope::Everything) {
        QUARN_RUN_RECORDS(QUARN_INSTALL)
    }
#undef QUARN_INSTALL
    RelinkGeometry(r);
    // The section drawing's values belong to the thread's view: a pass's copy leaves them
    // as the main thread has them.
    if (scope != StateScope::Everything) return;
    const std::vector<ModelStatePart> parts = PartsNow();
    // Parts are only appended, so position i means the same part as at the capture. Those
    // registered since have no entry, and the second bound stops before them: with 2 entries and 3
    // parts, only parts 0 and 1 are installed.
    for (std::size_t i = 0; i < parts.size() && i < r.parts.size(); ++i)
        if (parts[i].install) parts[i].install(r.parts[i]);
}

// The constant true lets a registration serve as the initialiser of a namespace-scope variable.
bool RegisterModelStatePart(ModelStatePart part) {
    PartRegistry& r = Parts();
    const std::lock_guard lock(r.mutex);
    r.parts.push_back(std::move(part));
    return true;
}

}  // namespace quarn

// The named items filled before the pages are drawn: input data, results, the check summaries
// in factor-of-safety or working-rate form, and the design-standard page.
#include "reports/printed_report.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <utility>

#include "model/catalogue.h"
#include "model/internal_stability.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "platform/qt_canvas.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"
#include "ui/main_window/results_panel.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr char kBlank[] = " ";

/// "##0.00" with the program's number settings; nothing for an unset value.
std::string Fixed(double v) { return IsSet(v) ? FixedDecimals(v, 2) : std::string(); }

}  // namespace

std::string WorkingRateText(const std::string& factorText, int roundings) {
    double factor = 0.0;
    try {
        factor = StrToReal(factorText);
    } catch (const NumberFormatError&) {
        return "-";
    }
    if (!IsSet(factor) || factor == 0.0 || !std::isfinite(factor)) return "-";
    double rate = 1.0 / factor;
    for (int i = 0; i < roundings; ++i) rate = RoundedToCents(rate);
    return GeneralText(rate);
}

void PrintedReport::ppRep_QUARNBeforePrint() {
    // 1. The design-standard page.
    setVisible("ppPageBreak2", NormativeSelected);
    setVisible("ppSubReport2", NormativeSelected);

    // 2. The section picture: the render picture without its top 200 pixels, as wide as the
    //    render panel.
    if (ReportItem* image3 = layout_.find("ppImage3")) {
        image3->picture = {};
        if (SectionView* view = form_.sectionView(); view != nullptr && !view->renderPicture().isNull()) {
            const QImage& render = view->renderPicture();
            const QWidget* panel = form_.renderBand();
            const int width = panel != nullptr && panel->width() > 0 ? panel->width() : render.width();
            image3->picture = ToRgbaImage(CropBitmap(render, QRect(0, 200, width, render.height() - 200)));
        }
    }

    // 3, 4. Header and notice.
    setText("ppTitle", TranslateText("Title", 701));
    setText("ppNumber", TranslateText("Number", 702));
    setText("ppClient2", TranslateText("Client", 703));
    setText("ppDesigner", TranslateText("Designer", 704));
    const std::string region = sources_.region ? sources_.region().toStdString() : std::string();
    setText("ppMemo1", "\n" + TranslateText("QUARN for Market Area: ", 162200) + region);

    // 5. Input data of page 1.
    fillInputs();
    // A unit stands only beside a number: alone it would read as a value gone missing.
    static const std::pair<const char*, const char*> degreeUnits[] = {
        {"pp_wd_batter", "ppLabel206"},  {"pp_bsd_slope1", "ppLabel218"},      {"pp_bsd_slope2", "ppLabel221"},
        {"pp_bsd_frictionang", "ppLabel224"}, {"pp_fd_slope", "ppLabel243"}, {"pp_fd_frictionang", "ppLabel246"},
        {"pp_wpd_slope1", "ppLabel267"}, {"pp_wpd_slope2", "ppLabel270"},
    };
    for (const auto& [value, unit] : degreeUnits) setVisible(unit, !text(value).empty());

    // The analysis choices that are no part of the project (the options dialog and the
    // settings file hold them): the same project gives other numbers under other choices.
    fillAnalysisOptions();

    // 6. The notes below the internal stability table.
    if (const ReportItem* rule = layout_.find("pp_IS_Line")) {
        const double top = rule->top + 5.0 * WallData.GabionLayerCount + 8.0;
        if (ReportItem* t1 = layout_.find("pp_Text_1")) t1->top = top;
        if (ReportItem* t2 = layout_.find("pp_Text_2")) t2->top = top + 5.0;
    }
    // The allowable stresses of the table come from the fill and the rock, not from the mesh:
    // the notes name what the columns hold and no mesh strength.
    setText("pp_Text_1", TranslateText("(1) Allowable traction stress of the gabion", 617));
    setText("pp_Text_2", TranslateText("(2) Allowable compression stress of the gabion", 618));
    fillInternalHeadings();

    // 7, 8, 9. Results of page 2.
    fillResults();

    // 10, 12, 13, 14, 15, 16. The check summaries.
    fillChecks();

    // 11. The design-standard page.
    fillStandardPage();

    // The seismic marks of the serviceability picture.
    const SeismicMarks& marks = LastLayerServiceability().seismic;
    setVisible("ppImage4", marks.visible);
    setVisible("pp_Seismic_H", marks.visible);
    setVisible("pp_Seismic_V", marks.visible);
    setText("pp_Seismic_H", marks.horizontal);
    setText("pp_Seismic_V", marks.vertical);

    // Every line the person typed in the description and the comments prints: their boxes
    // grow, and what follows them moves down (over to the next page when it must). Measured
    // at the PDF's resolution.
    constexpr int kMeasureDpi = 600;
    QImage measure(8, 8, QImage::Format_RGB32);
    measure.setDotsPerMeterX(static_cast<int>(std::lround(kMeasureDpi / 0.0254)));
    measure.setDotsPerMeterY(static_cast<int>(std::lround(kMeasureDpi / 0.0254)));
    {
        QtCanvas canvas(measure);
        // The names of products, standards and the project print whole, however long.
        layout_.growLabelsToText({"pp_title", "pp_number", "pp_Client", "pp_Designer", "ppLabel169", "pp_line01name",
                                  "pp_line02name", "pp_line03name", "pp_line04name", "ppLabel564", "ppLabel120",
                                  "pp_EUROCODE", "pp_EUROCODE2", "pp_EUROCODE3", "pp_EUROCODE4", "pp_EUROCODE5",
                                  "pp_EURO_seismic", "pp_Text_1", "pp_Text_2"},
                                 canvas, kMeasureDpi / 25.4);
        layout_.growMemoToText("pp_description", canvas, kMeasureDpi / 25.4);
        layout_.growMemoToText("pp_comments", canvas, kMeasureDpi / 25.4);
    }
}

void PrintedReport::fillAnalysisOptions() {
    const AnalysisOptionsRecord& o = AnalysisOptions;
    // An empty reduction is read as none by the analyses.
    setText("pp_ao_passive", FixedDecimals(IsSet(o.passiveReduction) ? o.passiveReduction : 0.0, 2));
    setText("pp_ao_cracks", o.allowTensionCracks ? TranslateText("Yes", 511) : TranslateText("No", 512));
    setText("pp_ao_results", AnalysisSelection.factorsOfSafety ? TranslateText("factors of safety", 5475)
                                                               : TranslateText("working rates", 5480));
    setText("pp_ao_length", IsSet(MaxBackfillLengthRatio) ? FixedDecimals(MaxBackfillLengthRatio, 2) : std::string());
    std::string notRun;
    const struct {
        bool run;
        std::string name;
    } checks[] = {
        {AnalysisSelection.sliding, TranslateText("Sliding", 112100)},
        {AnalysisSelection.overturning, TranslateText("Overturning", 112200)},
        {AnalysisSelection.foundationStress, TranslateText("Base pressures", 5485)},
        {AnalysisSelection.overallStability, TranslateText("Global stability", 112300)},
        {AnalysisSelection.internalStability, TranslateText("Internal stability", 112600)},
    };
    for (const auto& c : checks)
        if (!c.run) notRun += (notRun.empty() ? "" : ", ") + c.name;
    setText("pp_ao_checks", notRun.empty() ? TranslateText("none", 5490) : notRun);
}

void PrintedReport::fillInputs() {
    setText("pp_wd_batter", Fixed(WallData.batter));
    setText("pp_wd_spweight", Fixed(WallData.rockfillUnitWeight));
    // A value in per cent and its "%" label: with no number (an absent backfill geotextile, a
    // value not set) the unit goes too, as a "%" standing alone would read as a value gone
    // missing.
    auto percent = [this](const char* item, const char* unitLabel, const std::string& text) {
        setText(item, text);
        setVisible(unitLabel, !text.empty());
    };
    percent("pp_wd_porosity", "ppLabel209",
            IsSet(WallData.porosity) ? FixedDecimals(WallData.porosity * 100.0, 2) : std::string());
    const std::string yes = TranslateText("Yes", 511);
    const std::string no = TranslateText("No", 512);
    setText("pp_wd_geotextile", WallData.backfillGeotextile ? yes : no);
    percent("pp_wd_geotextile_fr", "ppLabel212",
            WallData.backfillGeotextile ? Fixed(WallData.backfillGeoReduction) : std::string());
    setText("pp_wd_geotexbase", WallData.baseGeotextile ? yes : no);
    percent("pp_wd_geotexbase_fr", "ppLabel215",
            WallData.baseGeotextile ? Fixed(WallData.baseGeoReduction) : std::string("0.00"));

    const BackfillRecord& b = BackfillData;
    const FoundationRecord& f = FoundationData;
    const WaterRecord& w = WaterData;
    const LoadsRecord& l = LoadsData;
    const std::pair<const char*, double> reals[] = {
        {"pp_bsd_slope1", b.slope1},
        {"pp_bsd_length", b.length1},
        {"pp_bsd_slope2", b.slope2},
        {"pp_bsd_spweight", b.unitWeight},
        {"pp_bsd_frictionang", b.friction},
        {"pp_bsd_cohesion", b.cohesion},
        {"pp_fd_height", f.height},
        {"pp_fd_length", f.length},
        {"pp_fd_slope", f.slope},
        {"pp_fd_spweight", f.unitWeight},
        {"pp_fd_frictionang", f.friction},
        {"pp_fd_cohesion", f.cohesion},
        {"pp_fd_watertable", f.waterHeight},
        {"pp_wpd_height", w.initialHeight},
        {"pp_wpd_slope1", w.slope1},
        {"pp_wpd_length1", w.length1},
        {"pp_wpd_slope2", w.slope2},
        {"pp_wpd_length2", w.length2},
        {"pp_ld_bkfdistr1", l.backfillLoad1},
        {"pp_ld_bkfdistr2", l.backfillLoad2},
        {"pp_ld_walldistr", l.wallLoad},
        {"pp_ld_walllineload", l.wallLineLoad},
        {"pp_ld_walllinedist", l.wallLineOffset},
    };
    for (const auto& [name, value] : reals) setText(name, RealToStr(value));
    setText("pp_fd_maxpressure", f.maxPressure != 0.0 ? RealToStr(f.maxPressure) : std::string());
    for (int i = 1; i <= MaxLineLoads; ++i) {
        const std::string n = std::to_string(i);
        setText("pp_bkfline" + n + "1", RealToStr(l.LineLoad[static_cast<size_t>(i)].value));
        setText("pp_bkfline" + n + "2", RealToStr(l.LineLoad[static_cast<size_t>(i)].distance));
    }
    setText("pp_sd_horsismicaction", RealToStr(l.kh));
    setText("pp_sd_vertsismicaction", RealToStr(l.kv));
}

void PrintedReport::fillResults() {
    const ResultRecord& r0 = ResultRecords[0];
    const bool sliding = r0.computed[1];
    const bool overturning = r0.computed[2];
    const bool foundation = r0.computed[3];
    auto when = [this](bool flag, const char* name, const std::string& text) { setText(name, flag ? text : kBlank); };
    auto direction = [](double radians) { return radians != 0.0 ? RealToStr(radians * 180.0 / kPi) : std::string("0.00"); };

    when(sliding, "pp_apt_f1", RealToStr(r0.r[1]));
    when(sliding, "pp_apt_f2", RealToStr(r0.r[3]));
    when(sliding, "pp_apt_f3", RealToStr(r0.r[4]));
    when(sliding, "pp_apt_f4", direction(r0.r[2]));
    when(sliding, "pp_apt_f5", RealToStr(r0.r[5]));
    when(sliding, "pp_apt_f6", RealToStr(r0.r[7]));
    when(sliding, "pp_apt_f7", RealToStr(r0.r[8]));
    when(sliding, "pp_apt_f8", direction(r0.r[6]));

    const double beta = (IsSet(WallData.batter) ? WallData.batter : 0.0) * kPi / 180.0;
    when(sliding, "pp_s_f1", RealToStr(r0.r[9] * std::sin(beta + r0.r[10])));
    when(sliding, "pp_s_f2", RealToStr(r0.r[11]));
    when(sliding, "pp_s_f3", RealToStr(r0.r[12]));
    when(sliding, "pp_s_f4", RealToStr(std::fabs(SlidingDrivingForce)));
    when(sliding, "pp_s_f5", RealToStr(SlidingResistingForce));
    when(overturning, "pp_o_f1", RealToStr(OverturningMoment));
    when(overturning, "pp_o_f2", RealToStr(ResistingMoment));
    when(foundation, "ppLabel122", RealToStr(BaseEccentricity));
    when(foundation, "pp_p_f1", RealToStr(r0.r[15]));
    when(foundation, "pp_p_f2", RealToStr(r0.r[16]));
    when(foundation, "pp_sc_f3", RealToStr(IsSet(FoundationData.maxPressure) ? FoundationData.maxPressure : WallAnalysisSummary[4]));

    // 8. Overall stability. A search whose circles gave no valid factor has no critical circle:
    //    its centre reads as with no search surface.
    static const char* const os[] = {"pp_os_f1", "pp_os_f2", "pp_os_f3", "pp_os_f4", "pp_os_f5", "pp_os_f6"};
    if (!AnalysisSelection.overallStability) {
        for (const char* name : os) setText(name, "-");
    } else if (OverallSearchData.circleCount >= 1) {
        setText("pp_os_f1", RealToStr(OverallSearchData.leftOffset));
        setText("pp_os_f2", RealToStr(OverallSearchData.rightOffset));
        setText("pp_os_f3", RealToStr(OverallSearchData.depthOffset));
        setText("pp_os_f4", RealToStr(OverallSearchData.maxDepth));
        const bool valid = PanelResults[PanelField::Overall].written;
        setText("pp_os_f5", valid ? RealToStr(CriticalCircle.x) : "0,00");
        setText("pp_os_f6", valid ? RealToStr(CriticalCircle.y) : "0,00");
    } else {
        for (const char* name : {"pp_os_f1", "pp_os_f2", "pp_os_f3", "pp_os_f5", "pp_os_f6"}) setText(name, "0,00");
        setText("pp_os_f4", "0,00 ");
    }

    // 9.
    if (const ReportItem* l140 = layout_.find("ppLabel140"))
        if (ReportItem* l147 = layout_.find("ppLabel147")) l147->left = l140->left + l140->width + 4.0;
}

void PrintedReport::fillChecks() {
    const bool fos = AnalysisSelection.factorsOfSafety;
    // "FoS" in the language in force, as the serviceability window heads its column.
    const std::string mode = fos ? TranslateText("FoS", 5260) : "μ";
    const bool thrust = ResultRecords[0].r[1] > 0.0;
    for (const char* name : {"ppLabel170", "ppLabel174", "ppLabel175", "ppLabel176"}) setText(name, mode);
    if (thrust) setText("ppLabel172", mode);

    // The factors as the results panel shows them.
    const ResultsPanel* panel = form_.rzpanel_SF();
    auto edit = [panel](PanelField field) -> std::string {
        const QLineEdit* e = panel != nullptr ? panel->factorField(field) : nullptr;
        return e != nullptr ? e->text().toStdString() : std::string();
    };
    // A factor the last run did not write still shows the panel's placeholder: no result.
    // Working rates: 1 / factor; a factor text that is no number, or 0, has none ("-").
    auto factor = [&](PanelField field, int roundings) -> std::string {
        if (!PanelResults[field].written) return "N.A.";
        const std::string text = edit(field);
        return fos ? text : WorkingRateText(text, roundings);
    };
    auto baseStress = [&](PanelField field, int roundings) -> std::string {
        if (!PanelResults[field].written) return "N.A.";
        double value = 0.0;
        try {
            value = StrToReal(edit(field));
        } catch (const NumberFormatError&) {
            return "-";
        }
        if (value == 0.0 || !IsSet(value)) return "-";
        return factor(field, roundings);
    };

    // 10. Page 3.
    setText("pp_SFSliding", thrust ? factor(PanelField::Sliding, 1) : "N.A.");
    setText("pp_SFOverturning", thrust ? factor(PanelField::Overturning, 1) : "N.A.");
    setText("pp_SFBaseStressLeft", baseStress(PanelField::BaseStressLeft, 2));
    setText("pp_SFBaseStressRight", baseStress(PanelField::BaseStressRight, 2));
    // The verdicts in the language in force: internal stability from the layers' checks listed
    // below it, the serviceability (ZMT) check of the faces on its own line.
    auto verdict = [](const std::string& text) -> std::string {
        if (text == kVerdictOk) return TranslateText("Ok", 5420);
        if (text == kVerdictFailed) return TranslateText("Failed", 5425);
        return "N.A.";
    };
    setText("pp_SFInternal", verdict(InternalStabilityVerdict(InternalStabilityChecks(LayerRowCount))));
    setText("pp_SFServiceability",
            verdict(PanelResults.serviceabilityWritten ? PanelResults.serviceabilityText : std::string()));
    setText("pp_SFOverall", AnalysisSelection.overallStability ? factor(PanelField::Overall, 1) : "-");

    // 12. Page 2.
    setText("pp_SFOverturning2", thrust ? factor(PanelField::Overturning, 1) : "N.A.");
    setText("pp_SFSliding2", thrust ? factor(PanelField::Sliding, 1) : "N.A.");
    setText("pp_SFBaseStressLeft2", baseStress(PanelField::BaseStressLeft, 1));
    setText("pp_SFBaseStressRight2", baseStress(PanelField::BaseStressRight, 1));
    setText("pp_SFOverall2", factor(PanelField::Overall, 1));

    // 13. Checks not selected.
    if (!AnalysisSelection.overallStability) {
        setText("pp_SFOverall", "-");
        setText("pp_SFOverall2", "-");
    }
    if (!AnalysisSelection.sliding) {
        setText("pp_SFSliding", "-");
        setText("pp_SFSliding2", "-");
    }
    if (!AnalysisSelection.overturning) {
        setText("pp_SFOverturning", "-");
        setText("pp_SFOverturning2", "-");
    }
    if (!AnalysisSelection.foundationStress)
        for (const char* name : {"pp_SFBaseStressLeft", "pp_SFBaseStressRight", "pp_SFBaseStressLeft2", "pp_SFBaseStressRight2"})
            setText(name, "-");
    if (!AnalysisSelection.internalStability) setText("pp_SFInternal", "-");

    // 14. The serviceability scale.
    setText("ppLabel25", mode);
    setText("ppLabel102", mode);
    setText("ppLabel109", "ZMT " + mode);
    setText("ppLabel4", "");
    setText("ppLabel7", "");
    if (fos) {
        setText("ppLabel9", "1.4");
        setText("ppLabel16", "1.2");
        setText("ppLabel34", "1.0");
    } else {
        auto tenth = [](double v) { return GeneralText(RoundHalfAway(v * 10.0) / 10.0); };
        setText("ppLabel9", tenth(1.0 / 1.4));
        setText("ppLabel16", tenth(1.0 / 1.2));
        setText("ppLabel34", tenth(1.0 / 1.0));
    }
    setText("ppLabel36", "0");

    // 15. The warning when the inner base border carries nothing: only from a foundation
    //     check that ran (a failed or skipped one leaves the stress at 0 without meaning it).
    setVisible("pp_warning", ResultRecords[0].computed[3] && ResultRecords[0].r[16] == 0.0);
    setText("pp_warning", TranslateText("Warning: Not all base is used!", 582));

    // 16. No verdict column: the program reaches no verdict of its own on these checks (the
    //     panel shows none either), so the report states none; the factors speak.
    for (const char* name : {"ppLabel332", "pp_designOverturning", "pp_designSliding", "pp_designBaseStressLeft",
                             "pp_designBaseStressRight", "pp_designInternal", "pp_designOverall"}) {
        setText(name, "");
        setVisible(name, false);
    }
}

void PrintedReport::fillStandardPage() {
    const NormativePanel* normative = form_.normativePanel();
    const QLabel* caption = normative != nullptr ? normative->captionLabel() : nullptr;
    const bool shown = caption != nullptr && !caption->isHidden();
    static const char* const codes[] = {"pp_EUROCODE", "pp_EUROCODE2", "pp_EUROCODE3", "pp_EUROCODE4", "pp_EUROCODE5"};
    if (!shown) {
        for (const char* name : codes) setText(name, "");
        return;
    }
    const std::string text = caption->text().toStdString();
    setText("pp_EUROCODE", text);
    setText("pp_EUROCODE2", text);
    setText("pp_EUROCODE3", text);
    auto combo = [](const QComboBox* c) { return c != nullptr ? c->currentText().toStdString() : std::string(); };
    setText("pp_EUROCODE4", combo(normative->standardCombo()));
    setText("pp_EUROCODE5", combo(normative->designCombo()));
    setText("pp_EURO_seismic", SeismicFlag ? TranslateText("Seismic Condition", 162300)
                                           : TranslateText("No Seismic Condition", 162400));

    // The first column as the panel's edit of the factor shows it, the second the stored
    // overturning factor.
    struct Factor {
        const char* item;
        double PartialFactorSet::*edit;
        double PartialFactorSet::*ov;
    };
    static const Factor factors[] = {
        {"pp_gama_phi", &PartialFactorSet::gamaphi, &PartialFactorSet::gamaphiOV},
        {"pp_gama_cu", &PartialFactorSet::gamaCU, &PartialFactorSet::gamaCUOV},
        {"pp_Gama_C", &PartialFactorSet::gamaC, &PartialFactorSet::gamaCOV},
        {"pp_gama_Gunfav", &PartialFactorSet::gamaGunfav, &PartialFactorSet::gamaGunfavOV},
        {"pp_gama_Gfav", &PartialFactorSet::gamaGfav, &PartialFactorSet::gamaGfavOV},
        {"pp_gama_Qunfav", &PartialFactorSet::gamaQunfav, &PartialFactorSet::gamaQunfavOV},
        {"pp_gama_Qfav", &PartialFactorSet::gamaQfav, &PartialFactorSet::gamaQfavOV},
        {"pp_gama_Rv", &PartialFactorSet::gamaRv, &PartialFactorSet::gamaRvOV},
        {"pp_gama_Rh", &PartialFactorSet::gamaRh, &PartialFactorSet::gamaRhOV},
        {"pp_gama_Rm", &PartialFactorSet::gamaRm, &PartialFactorSet::gamaRmOV},
        {"pp_gama_ReinternalShear", &PartialFactorSet::gamaReintShear, &PartialFactorSet::gamaReintShearOV},
        {"pp_gama_ReinternalComp", &PartialFactorSet::gamaReintComp, &PartialFactorSet::gamaReintCompOV},
        {"pp_gama_Reoverall", &PartialFactorSet::gamaReovr, &PartialFactorSet::gamaReovrOV},
        {"pp_gama_gamaGwall", &PartialFactorSet::gamaGwall, &PartialFactorSet::gamaGwallOV},
        {"pp_gama_gamaQwater", &PartialFactorSet::gamaQwater, &PartialFactorSet::gamaQwaterOV},
    };
    PartialFactorSet probe;
    for (const Factor& f : factors) {
        const QLineEdit* e = nullptr;
        for (int i = 0; i < PartialFactorSet::Count; ++i)
            if (&probe.at(i) == &(probe.*f.edit)) e = normative->factorEdit(i);
        setText(f.item, e != nullptr ? e->text().toStdString() : std::string());
        setText(std::string(f.item) + "_2", RealToStr(PartialFactors.*f.ov));
    }
}

void PrintedReport::fillInternalHeadings() {
    // The symbols are the same in every language; each carries the unit of its column.
    struct Heading {
        const char* item;
        const char* symbol;
        int unit;
    };
    static const Heading headings[] = {
        {"ppLabel341", "H", 1},  {"ppLabel342", "N", 2},           {"ppLabel343", "T", 2},
        {"ppLabel344", "M", 6},  {"ppLabel345", "\xCF\x84", 3}, {"ppLabel346", "\xCF\x84 adm (1)", 3},
        {"ppLabel347", "\xCF\x83", 3}, {"ppLabel348", "\xCF\x83 adm (2)", 3},
    };
    for (const Heading& h : headings) setText(h.item, std::string(h.symbol) + " " + ReportUnitText(h.unit));
}

}  // namespace quarn

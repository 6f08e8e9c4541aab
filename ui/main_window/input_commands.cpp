/*
 * Carries out the input commands of the main window: each loads project data into a dialog, runs
 * it, and on acceptance writes the values back. Whole-record dialogs work on an Edit copy that
 * replaces the project's record, while layer dialogs have their texts converted first and stored
 * together. Stored changes end in changed(), which marks the project unsaved, discards results and
 * normally redraws the section. Menu commands for one layer first ask for its number, then hand it
 * to the method that does the work; wall layers pass through SelectedLayer, where 0 is the base
 * block. Dialogs are built once and reused, so a command must undo any special layout it gave one.
 */
#include "ui/main_window/input_commands.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

#include "model/analysis_drivers.h"
#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "model/project.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/load_dialogs.h"
#include "ui/dialogs/soil_dialogs.h"
#include "ui/dialogs/wall_layer_dialogs.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

// The same English text can go with different numbers, as "Delete layer " does with 24 for wall
// layers and 31 for soil layers, so text and number have to be changed together.
QString Tr(const char* text, int number) {
    return QString::fromStdString(TranslateText(text, number));
}

void InvalidNumber() { ShowNotice(Tr("Invalid numeric format", 13)); }

bool Accepted(QDialog& dialog) { return RunModalDialog(dialog) == QDialog::Accepted; }

/// Puts a remembered item back when the rebuilt list still has it.
void Reselect(QComboBox* combo, int index) {
    // An index of -1 means nothing was selected before the rebuild; then, or when the list has
    // become too short, the selection left by the rebuild stands.
    if (index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
}

/// Converts the texts of a layer dialog into values, all of them or none.
bool ConvertAll(std::initializer_list<std::pair<const QLineEdit*, double*>> fields, bool required) {
    // Values are collected here and written to the targets only after the last field converts: if
    // the third text is bad, the first two targets are still untouched.
    std::vector<double> values;
    for (const auto& [edit, target] : fields) {
        double v = 0.0;
        const std::string text = edit->text().toStdString();
        // `required` picks the parser for an edited text. Adding a wall layer passes true; the
        // other callers here pass false.
        if (ShowsStoredValue(edit)) v = FieldValue(edit);  // not edited: the value as stored
        else if (!(required ? ParseRequiredNumber(text, v) : ParseOptionalNumber(text, v))) return false;
        values.push_back(v);
    }
    size_t i = 0;
    // Walks the fields in the same order as the first loop, so values[i] belongs to this target.
    for (const auto& [edit, target] : fields) *target = values[i++];
    return true;
}

}  // namespace

// With a main window the dialog is its Qt child and is deleted with it; without one it has no
// parent, so owned_ takes it.
template <class Dialog>
Dialog* InputCommands::make() {
    auto* dialog = new Dialog(mainWindow_);
    if (mainWindow_ == nullptr) owned_.emplace_back(dialog);
    return dialog;
}

// Dialogs are created once and live on between commands, keeping their texts and enabled states,
// so each command fills or resets the fields it depends on. Without a view the commands still edit
// the project; only the drawing is skipped.
InputCommands::InputCommands(QWidget* mainWindow, SectionView* view, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), view_(view) {
    Formwsetup_ = make<TFormwsetup>();
    Formwdim_ = make<TFormwdim>();
    bksetupform_ = make<Tbksetupform>();
    SoilLayerForm_ = make<TSoilLayerForm>();
    PhreaticForm_ = make<TPhreaticForm>();
    foundationform_ = make<Tfoundationform>();
    bkloadsform_ = make<Tbkloadsform>();
    wloadsform_ = make<Twloadsform>();
    seismicform_ = make<Tseismicform>();
    // The dialog receives the address of the view's state, not a copy, so the view has to outlive
    // the dialog's use of it.
    if (view_ != nullptr) foundationform_->setViewState(&view_->state());
}

InputCommands::~InputCommands() = default;

void InputCommands::setProductDocument(const QDomDocument* document) {
    if (Formwsetup_) Formwsetup_->setProductDocument(document);
}

void InputCommands::setEnableRunHook(std::function<void()> hook) {
    if (Formwsetup_) Formwsetup_->setEnableRunHook(std::move(hook));
}

// A null panel removes the hook from the seismic dialog.
void InputCommands::setNormativePanel(NormativePanel* panel) {
    if (!seismicform_) return;
    if (panel == nullptr) {
        seismicform_->setStandardReselection({});
        return;
    }
    // The QPointer turns null when the panel is destroyed, so a hook that outlives the panel does
    // nothing. It also does nothing while the panel's box is unticked.
    seismicform_->setStandardReselection([panel = QPointer<NormativePanel>(panel)] {
        if (panel == nullptr || !panel->checkBox()->isChecked()) return;
        // Rebuild the lists and put the person's choices back where they still exist.
        const int standard = panel->standardCombo()->currentIndex();
        // Both indexes are read before RzCheckBox5Click can disturb them. The design index goes
        // back only after RzComboBox1Change has dealt with the restored standard; set earlier, it
        // could be lost again.
        const int design = panel->designCombo()->currentIndex();
        panel->RzCheckBox5Click();
        Reselect(panel->standardCombo(), standard);
        panel->RzComboBox1Change();
        Reselect(panel->designCombo(), design);
        panel->RzComboBox2Change();
    });
}

// redraws_ counts requests, so it rises even when there is no view to draw in.
void InputCommands::redraw() {
    ++redraws_;
    if (view_ != nullptr) view_->RedrawSection();
}

// Call this after the new values are in the project data: the redraw must find them there, and
// results computed from the old values no longer apply.
void InputCommands::changed(bool redrawSection) {
    ProjectUnchanged = false;
    InvalidateResults();
    if (redrawSection) redraw();
}

// Returns true only with a valid number in n. Cancel ends silently; a bad entry shows one notice
// and ends the command without asking again. Wall callers pass the gabion count plus one as
// `highest`, because the base block is layer 1: with three gabion layers the highest number is 4.
// Soil callers pass the plain layer count.
bool InputCommands::askLayerNumber(const QString& caption, const QString& prompt, int highest,
                                   int rangeMessage, int& n) {
    QString text;
    if (!AskText(caption, prompt, text)) return false;
    switch (CheckLayerNumber(text.toStdString(), highest, n)) {
        case LayerNumberCheck::Valid:
            return true;
        case LayerNumberCheck::NotInteger:
            InvalidNumber();
            return false;
        case LayerNumberCheck::OutOfRange:
            ShowNotice(Tr("Invalid layer number", rangeMessage));
            return false;
    }
    return false;
}

// ---- Exchange commands ------------------------------------------------------------------------

void InputCommands::Topsurface1Click() {
    // BackfillEdit is the working copy for the dialog. Refilling it on each run drops whatever a
    // cancelled run left there, and the project's record changes only on acceptance. The next
    // commands follow the same pattern.
    BackfillEdit = BackfillData;
    if (!Accepted(*bksetupform_)) return;
    BackfillData = BackfillEdit;
    changed(true);
}

void InputCommands::Phreaticsurface1Click() {
    WaterEdit = WaterData;
    if (!Accepted(*PhreaticForm_)) return;
    WaterData = WaterEdit;
    changed(true);
}

void InputCommands::Topsurface2Click() {
    FoundationEdit = FoundationData;
    if (!Accepted(*foundationform_)) return;
    FoundationData = FoundationEdit;
    changed(true);
}

void InputCommands::Backfdistr1Click() {
    // LoadsEdit serves the backfill load, wall load and seismic dialogs, and the whole record is
    // copied back. Without this refresh, accepting one dialog could return old values of the loads
    // edited in another.
    LoadsEdit = LoadsData;
    if (!Accepted(*bkloadsform_)) return;
    LoadsData = LoadsEdit;
    changed(true);
}

void InputCommands::Backfline1Click() {
    LoadsEdit = LoadsData;
    if (!Accepted(*wloadsform_)) return;
    LoadsData = LoadsEdit;
    changed(true);
}

void InputCommands::Seismicaction1Click() {
    LoadsEdit = LoadsData;
    if (!Accepted(*seismicform_)) return;
    LoadsData = LoadsEdit;
    // The dialog re-ran the standard selection; the section itself did not change.
    changed(false);
}

// ---- Wall ---------------------------------------------------------------------------------------

void InputCommands::Setup1Click() {
    TFormwsetup& d = *Formwsetup_;
    // This is a reference to the project's wall, not a copy: after ApplyWallSetup it shows the new
    // values.
    const WallRecord& w = WallData;
    // The clamp keeps the row loop below inside GabionLayers, whatever count the record holds.
    const int count = std::clamp(w.GabionLayerCount, 0, MaxGabionLayers);
    d.Addlayer1()->setEnabled(count < MaxGabionLayers);
    d.Insertlayer1()->setEnabled(count < MaxGabionLayers);
    ShowFieldValue(d.Editbatter(), w.batter);
    ShowFieldValue(d.Editwspweight(), w.rockfillUnitWeight);
    // Porosity is stored as a fraction and shown in percent, so 0.3 appears as 30. An unset value
    // is passed on as EmptyValue, since multiplying the marker would turn it into an ordinary
    // number.
    ShowFieldValue(d.Editporosity(), IsSet(w.porosity) ? w.porosity * 100.0 : EmptyValue);
    ShowFieldValue(d.Editres(), w.altCohesion);
    d.Checkgeot1()->setChecked(w.backfillGeotextile);
    if (w.backfillGeotextile) ShowFieldValue(d.Editfreduc1(), w.backfillGeoReduction);
    d.Editfreduc1()->setEnabled(w.backfillGeotextile);
    d.Labelfreduc1()->setEnabled(w.backfillGeotextile);
    d.Checkgeot2()->setChecked(w.baseGeotextile);
    if (w.baseGeotextile) ShowFieldValue(d.Editfreduc2(), w.baseGeoReduction);
    d.Editfreduc2()->setEnabled(w.baseGeotextile);
    d.Labelfreduc2()->setEnabled(w.baseGeotextile);
    // Data starts at grid row 1 with the base block, and gabion layer n sits in row n + 1. Three
    // layers thus need five rows, numbered 0 to 4. The base has no offset, so its third column is
    // not filled.
    d.setRowCount(count + 2);
    d.setCellValue(1, 1, w.baseWidth);
    d.setCellValue(1, 2, w.baseHeight);
    for (int n = 1; n <= count; ++n) {
        const GabionLayer& layer = w.GabionLayers[static_cast<size_t>(n)];
        d.setCellValue(n + 1, 1, layer.width);
        d.setCellValue(n + 1, 2, layer.height);
        d.setCellValue(n + 1, 3, layer.offset);
    }
    if (!Accepted(d)) return;
    // The porosity goes through percent and back; untouched, it stays the fraction it was.
    const double porosity = w.porosity;
    // Must be asked before ApplyWallSetup, and the old fraction copied before it too, because w
    // would then already give the applied value.
    const bool porosityKept = ShowsStoredValue(d.Editporosity());
    ApplyWallSetup(WallSetupEdit, d.ComboBox1()->currentIndex());
    if (porosityKept) WallData.porosity = porosity;
    changed(true);
}

void InputCommands::Addlayer1Click() {
    // The menus are disabled at the limit, but nothing else stops a 26th layer.
    if (WallData.GabionLayerCount >= MaxGabionLayers) return;
    TFormwdim& d = *Formwdim_;
    d.setWindowTitle(Tr("Add wall layer ", 23));
    const WallRecord& w = WallData;
    // A new layer starts from the size of the one it will stand on: the base block with offset 0,
    // or else the present top layer.
    if (w.GabionLayerCount <= 0) {
        ShowFieldValue(d.EditWidth(), w.baseWidth);
        ShowFieldValue(d.EditHeight(), w.baseHeight);
        ShowFieldValue(d.Editoffset(), 0.0);
    } else {
        // Gabion layers are indexed from 1, so the count is also the index of the top layer.
        const GabionLayer& top = w.GabionLayers[static_cast<size_t>(w.GabionLayerCount)];
        ShowFieldValue(d.EditWidth(), top.width);
        ShowFieldValue(d.EditHeight(), top.height);
        ShowFieldValue(d.Editoffset(), top.offset);
    }
    if (!Accepted(d)) return;
    GabionLayer layer;
    if (!ConvertAll({{d.EditWidth(), &layer.width}, {d.EditHeight(), &layer.height},
                     {d.Editoffset(), &layer.offset}},
                    true)) {
        InvalidNumber();
        return;
    }
    // A refused layer leaves the project as it was, so it is not marked as changed.
    if (!AddGabionLayer(layer)) return;
    changed(true);
}

void InputCommands::modifylayerClick() {
    int n = 0;
    if (askLayerNumber(Tr("Modify wall layer", 20), Tr("Layer number:", 21),
                       WallData.GabionLayerCount + 1, 22, n)) {
        // The person counts the base block as 1, SelectedLayer counts it as 0: typing 1 picks the
        // base, typing 3 picks gabion layer 2. The selection is cleared afterwards so that it does
        // not linger for a later command.
        SelectedLayer = n - 1;
        Modifylayer3Click();
        SelectedLayer = -1;
    }
    Formwdim_->Editoffset()->setEnabled(true);
}

void InputCommands::Deletelayer4Click() {
    int n = 0;
    if (!askLayerNumber(Tr("Delete wall layer", 24), Tr("Layer number:", 21),
                        WallData.GabionLayerCount + 1, 22, n))
        return;
    // Shifted as in modifylayerClick; the question in Deletelayer1Click adds one again and so
    // names the number that was typed. The selection is cleared even when the answer is No.
    SelectedLayer = n - 1;
    Deletelayer1Click();
    SelectedLayer = -1;
}

void InputCommands::Modifylayer3Click() {
    const int i = SelectedLayer;
    WallRecord& w = WallData;
    // 0 is the base block and 1 up to the count are gabion layers; -1, no selection, ends here.
    // The clamp also keeps the index below inside the array.
    if (i < 0 || i > std::clamp(w.GabionLayerCount, 0, MaxGabionLayers)) return;
    TFormwdim& d = *Formwdim_;
    d.setWindowTitle(Tr("Modify wall layer ", 20) + QString::number(i + 1));
    const bool base = i == 0;
    if (base) {
        ShowFieldValue(d.EditWidth(), w.baseWidth);
        ShowFieldValue(d.EditHeight(), w.baseHeight);
        d.Editoffset()->setText(QStringLiteral("0"));
    } else {
        const GabionLayer& layer = w.GabionLayers[static_cast<size_t>(i)];
        ShowFieldValue(d.EditWidth(), layer.width);
        ShowFieldValue(d.EditHeight(), layer.height);
        ShowFieldValue(d.Editoffset(), layer.offset);
    }
    // The base block has no offset.
    d.Editoffset()->setEnabled(!base);
    // The result is held so that the offset field is enabled again on Cancel too. Adding a layer
    // and AskWallLayer use this same dialog and do not enable the field themselves.
    const bool ok = Accepted(d);
    d.Editoffset()->setEnabled(true);
    if (!ok) return;
    GabionLayer layer;
    // For the base only width and height are converted; the "0" shown as its offset is neither
    // read nor stored.
    const bool converted =
        base ? ConvertAll({{d.EditWidth(), &layer.width}, {d.EditHeight(), &layer.height}}, false)
             : ConvertAll({{d.EditWidth(), &layer.width}, {d.EditHeight(), &layer.height},
                           {d.Editoffset(), &layer.offset}},
                          false);
    if (!converted) {
        InvalidNumber();
        return;
    }
    if (base) {
        w.baseWidth = layer.width;
        w.baseHeight = layer.height;
    } else {
        w.GabionLayers[static_cast<size_t>(i)] = layer;
    }
    changed(true);
}

// Works on SelectedLayer, counted from 0 with the base block first, and hands that index to
// DeleteWallQuad unchanged. Only the question shows the number counted from 1.
void InputCommands::Deletelayer1Click() {
    const int i = SelectedLayer;
    if (i < 0 || i > std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers)) return;
    if (ShowMessageBox(Tr("Delete layer ", 24) + QString::number(i + 1) + QStringLiteral("?"),
                       MessageType::Information, kButtonsYesNo) != kResultYes)
        return;
    DeleteWallQuad(i);
    changed(true);
}

// ---- Backfill layers ------------------------------------------------------------------------------

void InputCommands::Addlayer2Click() {
    if (BackfillData.BackfillLayerCount >= MaxBackfillLayers) return;
    TSoilLayerForm& d = *SoilLayerForm_;
    d.RzLabel3()->show();
    d.RzLabel1()->show();
    d.btn_inf2()->show();
    d.setWindowTitle(Tr("Add backfill layer ", 30) + QString::number(BackfillData.BackfillLayerCount + 1));
    // The form is shared with the other soil layer commands and would otherwise still show the
    // texts of its last use.
    for (QLineEdit* e : {d.Edit1(), d.Edit2(), d.Edit3(), d.Edit4(), d.Edit5()}) e->clear();
    if (!Accepted(d)) return;
    SoilLayer layer;
    // Edit4 is the friction and Edit5 the cohesion. The order of the pairs may differ between
    // commands, because each field travels with its own target.
    if (!ConvertAll({{d.Edit1(), &layer.initialHeight}, {d.Edit2(), &layer.slope},
                     {d.Edit3(), &layer.unitWeight}, {d.Edit5(), &layer.cohesion},
                     {d.Edit4(), &layer.friction}},
                    false)) {
        InvalidNumber();
        return;
    }
    if (!AddBackfillLayer(layer)) return;
    changed(true);
}

void InputCommands::Deletelayer2Click() {
    // Soil layers have no base block, so the typed number is used as the layer index without a
    // shift.
    int n = 0;
    if (askLayerNumber(Tr("Delete backfill layer", 32), Tr("Layer number:", 33),
                       BackfillData.BackfillLayerCount, 34, n))
        DeleteBackfillLayer(n);
}

// Checks n itself, so it also holds for a caller that did not go through askLayerNumber, and asks
// for confirmation before deleting.
void InputCommands::DeleteBackfillLayer(int n) {
    if (n < 1 || n > BackfillData.BackfillLayerCount) return;
    if (ShowMessageBox(Tr("Delete layer ", 31) + QString::number(n) + QStringLiteral("?"),
                       MessageType::Information, kButtonsYesNo) != kResultYes)
        return;
    DeleteBackfillLayerAt(n);
    changed(true);
}

void InputCommands::Modifylayer1Click() {
    int n = 0;
    if (askLayerNumber(Tr("Modify backfill layer", 35), Tr("Layer number:", 33),
                       BackfillData.BackfillLayerCount, 34, n))
        ModifyBackfillLayer(n);
}

void InputCommands::ModifyBackfillLayer(int n) {
    // The smaller of count and array limit guards the indexing below.
    if (n < 1 || n > std::min(BackfillData.BackfillLayerCount, MaxBackfillLayers)) return;
    TSoilLayerForm& d = *SoilLayerForm_;
    // Refers to the layer inside the project, so it is written only once, at the end; Cancel or a
    // text that does not convert leaves it whole.
    SoilLayer& layer = BackfillData.SoilLayer[static_cast<size_t>(n)];
    d.setWindowTitle(Tr("Modify backfill layer ", 35) + QString::number(n));
    ShowFieldValue(d.Edit1(), layer.initialHeight);
    ShowFieldValue(d.Edit2(), layer.slope);
    ShowFieldValue(d.Edit3(), layer.unitWeight);
    ShowFieldValue(d.Edit4(), layer.friction);
    ShowFieldValue(d.Edit5(), layer.cohesion);
    if (!Accepted(d)) return;
    SoilLayer edited;
    if (!ConvertAll({{d.Edit1(), &edited.initialHeight}, {d.Edit2(), &edited.slope},
                     {d.Edit3(), &edited.unitWeight}, {d.Edit4(), &edited.friction},
                     {d.Edit5(), &edited.cohesion}},
                    false)) {
        InvalidNumber();
        return;
    }
    layer = edited;
    changed(true);
}

// ---- Foundation layers -----------------------------------------------------------------------------

std::function<void()> InputCommands::foundationLayout() {
    // Turns the shared soil form to foundation use, with a depth label and no slope field, and
    // returns the function that undoes this. Callers must run it once the dialog closes, accepted
    // or not; otherwise the backfill commands would find the slope field hidden and the first
    // label reading as a depth.
    TSoilLayerForm& d = *SoilLayerForm_;
    const QString former = d.Label1()->text();
    d.Label1()->setText(Tr("&Depth", 41) + QStringLiteral(" (") +
                        QString::fromStdString(UnitNames[1]) + QStringLiteral("): "));
    d.setFirstLabelKept(true);
    d.Edit2()->hide();
    d.Label2()->hide();
    // The returned function runs after the modal dialog, when the form may already be gone; the
    // QPointer then makes it a no-op.
    QPointer<TSoilLayerForm> form(&d);
    return [form, former] {
        if (form == nullptr) return;
        form->Label1()->setText(former);
        form->setFirstLabelKept(false);
        form->Edit2()->show();
        form->Label2()->show();
    };
}

void InputCommands::Addlayer3Click() {
    if (FoundationData.FoundationLayerCount >= MaxFoundationLayers) return;
    TSoilLayerForm& d = *SoilLayerForm_;
    d.setWindowTitle(Tr("Add layer ", 40) + QString::number(FoundationData.FoundationLayerCount + 1));
    for (QLineEdit* e : {d.Edit1(), d.Edit2(), d.Edit3(), d.Edit4(), d.Edit5()}) e->clear();
    const auto restore = foundationLayout();
    // The restore function does not cover the help context, so it is set back separately below.
    d.setHelpContext(TSoilLayerForm::kFoundationAddHelpContext);
    const bool ok = Accepted(d);
    // Comes before the check of ok so that Cancel restores the form too. Only labels and
    // visibility change, so the entered texts can still be read afterwards.
    restore();
    d.setHelpContext(TSoilLayerForm::kHelpContext);
    if (!ok) return;
    FoundationLayer layer;
    if (!ConvertAll({{d.Edit1(), &layer.depth}, {d.Edit3(), &layer.unitWeight},
                     {d.Edit5(), &layer.cohesion}, {d.Edit4(), &layer.friction}},
                    false)) {
        InvalidNumber();
        return;
    }
    if (!AddFoundationLayer(layer)) return;
    changed(true);
}

void InputCommands::Deletelayer3Click() {
    int n = 0;
    if (askLayerNumber(Tr("Delete foundation layer", 42), Tr("Layer number:", 33),
                       FoundationData.FoundationLayerCount, 34, n))
        DeleteFoundationLayer(n);
}

void InputCommands::DeleteFoundationLayer(int n) {
    if (n < 1 || n > FoundationData.FoundationLayerCount) return;
    if (ShowMessageBox(Tr("Delete layer ", 31) + QString::number(n) + QStringLiteral("?"),
                       MessageType::Information, kButtonsYesNo) != kResultYes)
        return;
    DeleteFoundationLayerAt(n);
    changed(true);
}

void InputCommands::Modifylayer2Click() {
    int n = 0;
    if (askLayerNumber(Tr("Modify foundation layer", 43), Tr("Layer number:", 33),
                       FoundationData.FoundationLayerCount, 34, n))
        ModifyFoundationLayer(n);
}

void InputCommands::ModifyFoundationLayer(int n) {
    if (n < 1 || n > std::min(FoundationData.FoundationLayerCount, MaxFoundationLayers)) return;
    TSoilLayerForm& d = *SoilLayerForm_;
    FoundationLayer& layer = FoundationData.FoundationLayer[static_cast<size_t>(n)];
    d.setWindowTitle(Tr("Modify foundation layer ", 43) + QString::number(n));
    // The layout is switched before the fields are filled, and Edit2 is left out because a
    // foundation layer here has no slope.
    const auto restore = foundationLayout();
    ShowFieldValue(d.Edit1(), layer.depth);
    ShowFieldValue(d.Edit3(), layer.unitWeight);
    ShowFieldValue(d.Edit4(), layer.friction);
    ShowFieldValue(d.Edit5(), layer.cohesion);
    const bool ok = Accepted(d);
    // Runs before either return below, so the form is back in its backfill layout on Cancel and on
    // a bad number as well.
    restore();
    if (!ok) return;
    FoundationLayer edited;
    if (!ConvertAll({{d.Edit1(), &edited.depth}, {d.Edit3(), &edited.unitWeight},
                     {d.Edit4(), &edited.friction}, {d.Edit5(), &edited.cohesion}},
                    false)) {
        InvalidNumber();
        return;
    }
    layer = edited;
    changed(true);
}

// ---- The section editor ---------------------------------------------------------------------

void InputCommands::OpenWallSetup(int row) {
    if (Formwsetup_ == nullptr) return;
    // The rows must exist before one is made current. Row 1 is the base and row n + 1 gabion layer
    // n, so with three layers the top one is row 4. Setup1Click then sets the same row count and
    // fills the cells.
    Formwsetup_->setRowCount(std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers) + 2);
    Formwsetup_->StringGridlayers()->setCurrentCell(row, 1);
    Setup1Click();
}

// Only passes texts into the dialog and back: nothing is parsed, stored or marked as changed, so
// that is left to the caller. On Cancel `texts` stays as it was.
bool InputCommands::AskWallLayer(const QString& title, WallLayerTexts& texts) {
    if (Formwdim_ == nullptr) return false;
    TFormwdim& d = *Formwdim_;
    d.setWindowTitle(title);
    d.EditWidth()->setText(texts.width);
    d.EditHeight()->setText(texts.height);
    d.Editoffset()->setText(texts.offset);
    if (!Accepted(d)) return false;
    texts = {d.EditWidth()->text(), d.EditHeight()->text(), d.Editoffset()->text()};
    return true;
}

// Creates the section editor and connects it to the window, the popup menu and the view. The hooks
// set at the end hold a plain pointer to the editor, so they must not be called once it is gone.
SectionEditor* BindSectionEditor(TForm1& form, InputCommands* commands) {
    SectionView* view = form.sectionView();
    auto* editor = new SectionEditor(view, commands, form.PopupMenu1(), &form);
    editor->setObjectName(QStringLiteral("SectionEditor"));
    QPointer<TForm1> window(&form);
    // Answers false when the window has gone or has no such item.
    editor->setImperialItemCheck([window] {
        QAction* item = window ? window->action(QStringLiteral("Imp1")) : nullptr;
        return item != nullptr && item->isChecked();
    });
    // The dimension text sits in the band above the picture.
    if (auto* band = form.renderBand())
        if (auto* row = qobject_cast<QBoxLayout*>(band->layout())) {
            editor->wdimensions()->setParent(band);
            // Inserts before the last item of the row: with four items the text becomes the fourth
            // and the former last one the fifth. For an empty row the index is -1, which
            // QBoxLayout treats as append.
            row->insertWidget(row->count() - 1, editor->wdimensions());
            // Hidden explicitly, because a Qt layout shows a widget added to a visible parent
            // unless it was hidden on purpose.
            editor->wdimensions()->hide();
        }
    if (QMenu* popup = form.PopupMenu1()) {
        // The keys are shown on the items; the key preview carries them out.
        const struct {
            const char* name;
            QKeySequence keys;
        } shortcuts[] = {{"PopupAddlayer1", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                         {"Insertlayer1", QKeySequence(Qt::Key_Insert)},
                         {"Deletelayer1", QKeySequence(Qt::Key_Delete)}};
        // Items are matched by object name, so renaming one in the menu silently loses its key
        // display.
        for (QAction* item : popup->actions())
            for (const auto& s : shortcuts)
                if (item->objectName() == QLatin1String(s.name)) {
                    item->setShortcut(s.keys);
                    // Qt may leave shortcuts out of context menus, depending on platform and
                    // style, so showing them is requested for each item.
                    item->setShortcutVisibleInContextMenu(true);
                }
    }

    MainWindowCommands& c = form.commands();
    c.Insertlayer1Click = [editor] { editor->Insertlayer1Click(); };
    c.Editlayers1Click = [editor] { editor->Editlayers1Click(); };
    c.PopupMenu1Popup = [editor] { editor->PopupMenu1Popup(); };
    // The key goes on by reference, so the editor can change it for the caller.
    c.FormKeyDown = [editor](int& key, Qt::KeyboardModifiers modifiers) { editor->FormKeyDown(key, modifiers); };
    view->hooks().hideEditorGrips = [editor] { editor->HideGrips(); };
    return editor;
}

}  // namespace quarn

// The input commands of the main window: the Wall, Backfill, Foundation and Loads menus. Each
// exchange command copies a model record into its edit copy, shows the dialog and, on OK only,
// copies it back, marks the project changed, discards the results and redraws the section
// (the seismic command does not redraw). The layer commands ask for a layer number first; the
// section editor calls the same commands for a double click and the Insert and Delete keys.
//
// The main window binds its menu items, bar items and context menu items to the slots; the
// dialogs are created once, as children of the main window, and reused.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "ui/dialogs/load_dialogs.h"
#include "ui/dialogs/soil_dialogs.h"
#include "ui/dialogs/wall_layer_dialogs.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/section_view/section_editor.h"

class QDialog;
class QDomDocument;
class QWidget;

namespace quarn {

class NormativePanel;
class SectionView;
class TForm1;

class InputCommands : public QObject, public SectionEditorCommands {
    Q_OBJECT
public:
    /// mainWindow: the dialogs' parent (nullptr: this object owns them); view: the section
    /// view every change redraws (nullptr: nothing is redrawn).
    InputCommands(QWidget* mainWindow, SectionView* view, QObject* parent = nullptr);
    ~InputCommands() override;

    /// The product database the wall setup reads the strong-face product from.
    void setProductDocument(const QDomDocument* document);
    /// Enables the main window's Run button (the wall setup's OK runs it).
    void setEnableRunHook(std::function<void()> hook);
    /// The standards panel the seismic dialog's OK selects again.
    void setNormativePanel(NormativePanel* panel);

    TFormwsetup* Formwsetup() const { return Formwsetup_; }
    TFormwdim* Formwdim() const { return Formwdim_; }
    TSoilLayerForm* SoilLayerForm() const { return SoilLayerForm_; }
    Tbksetupform* bksetupform() const { return bksetupform_; }
    TPhreaticForm* PhreaticForm() const { return PhreaticForm_; }
    Tfoundationform* foundationform() const { return foundationform_; }
    Tbkloadsform* bkloadsform() const { return bkloadsform_; }
    Twloadsform* wloadsform() const { return wloadsform_; }
    Tseismicform* seismicform() const { return seismicform_; }

    /// The section editor's double click on a wall layer: the wall setup with grid row `row`
    /// current.
    void OpenWallSetup(int row) override;
    /// The section editor's Insert: the wall layer dialog titled `title`, showing `texts`.
    bool AskWallLayer(const QString& title, WallLayerTexts& texts) override;

    /// How many redraws the commands have asked for (for tests and the status of the view).
    int redrawCount() const { return redraws_; }

public slots:
    // Wall menu.
    void Setup1Click();
    void Addlayer1Click() override;
    void modifylayerClick();
    void Deletelayer4Click();
    // Backfill menu.
    void Topsurface1Click() override;
    void Addlayer2Click() override;
    void Deletelayer2Click();
    void Modifylayer1Click();
    void Phreaticsurface1Click() override;
    // Foundation menu.
    void Topsurface2Click() override;
    void Addlayer3Click() override;
    void Deletelayer3Click();
    void Modifylayer2Click();
    // Loads menu.
    void Backfdistr1Click() override;
    void Backfline1Click() override;
    void Seismicaction1Click();

    // The wall layer commands of the section editor, acting on SelectedLayer.
    void Modifylayer3Click();
    void Deletelayer1Click() override;

    // Layer commands by number, also used by the section editor.
    void DeleteBackfillLayer(int n) override;
    void ModifyBackfillLayer(int n) override;
    void DeleteFoundationLayer(int n) override;
    void ModifyFoundationLayer(int n) override;

private:
    template <class Dialog>
    Dialog* make();
    /// Project changed, results discarded, and the section redrawn when asked.
    void changed(bool redraw);
    void redraw();
    /// The layer number prompt: true with n in 1..highest; otherwise the notices were shown.
    bool askLayerNumber(const QString& caption, const QString& prompt, int highest,
                        int rangeMessage, int& n);
    /// The foundation layer label and hidden slope of the soil layer dialog; undone by the
    /// returned function.
    std::function<void()> foundationLayout();

    QWidget* mainWindow_;
    SectionView* view_;
    std::vector<std::unique_ptr<QDialog>> owned_;
    QPointer<TFormwsetup> Formwsetup_;
    QPointer<TFormwdim> Formwdim_;
    QPointer<TSoilLayerForm> SoilLayerForm_;
    QPointer<Tbksetupform> bksetupform_;
    QPointer<TPhreaticForm> PhreaticForm_;
    QPointer<Tfoundationform> foundationform_;
    QPointer<Tbkloadsform> bkloadsform_;
    QPointer<Twloadsform> wloadsform_;
    QPointer<Tseismicform> seismicform_;
    int redraws_ = 0;
};

/// Creates the section editor of the main window and binds it: its double click, keys and
/// context menu run `commands` (null: they open nothing), the context menu's Insert and Edit
/// items and its showing, the key preview, the view's grip hiding, the imperial check.
SectionEditor* BindSectionEditor(TForm1& form, InputCommands* commands);

}  // namespace quarn

#include "app/input_binding.h"

#include <QAbstractButton>
#include <QPointer>
#include <QToolButton>

#include "products/product_database.h"
#include "ui/main_window/input_commands.h"
#include "ui/main_window/main_window.h"

namespace quarn {

namespace {

constexpr char kObjectName[] = "InputCommands";

}  // namespace

InputCommands* BindInputCommands(TForm1& form) {
    auto* ic = new InputCommands(&form, form.sectionView(), &form);
    ic->setObjectName(QString::fromLatin1(kObjectName));
    ic->setProductDocument(&ProductDatabase());
    ic->setNormativePanel(form.normativePanel());
    QPointer<TForm1> window(&form);
    ic->setEnableRunHook([window] {
        if (window == nullptr) return;
        if (auto* run = window->runButton()) run->setEnabled(true);
    });

    MainWindowCommands& c = form.commands();
    // Wall (the context menu's "Add layer" runs the same hook as the menu item).
    c.Setup1Click = [ic] { ic->Setup1Click(); };
    c.Addlayer1Click = [ic] { ic->Addlayer1Click(); };
    c.modifylayerClick = [ic] { ic->modifylayerClick(); };
    c.Deletelayer4Click = [ic] { ic->Deletelayer4Click(); };
    // Backfill.
    c.Topsurface1Click = [ic] { ic->Topsurface1Click(); };
    c.Addlayer2Click = [ic] { ic->Addlayer2Click(); };
    c.Deletelayer2Click = [ic] { ic->Deletelayer2Click(); };
    c.Modifylayer1Click = [ic] { ic->Modifylayer1Click(); };
    c.Phreaticsurface1Click = [ic] { ic->Phreaticsurface1Click(); };
    // Foundation.
    c.Topsurface2Click = [ic] { ic->Topsurface2Click(); };
    c.Addlayer3Click = [ic] { ic->Addlayer3Click(); };
    c.Deletelayer3Click = [ic] { ic->Deletelayer3Click(); };
    c.Modifylayer2Click = [ic] { ic->Modifylayer2Click(); };
    // Loads.
    c.Backfdistr1Click = [ic] { ic->Backfdistr1Click(); };
    c.Backfline1Click = [ic] { ic->Backfline1Click(); };
    c.Seismicaction1Click = [ic] { ic->Seismicaction1Click(); };
    // The context menu's wall layer commands act on the layer the section editor selected.
    c.Deletelayer1Click = [ic] { ic->Deletelayer1Click(); };
    c.Modifylayer3Click = [ic] { ic->Modifylayer3Click(); };
    return ic;
}

InputCommands* InputCommandsOf(const TForm1& form) {
    // BindInputCommands makes them a direct child of the main window, the only one of their type.
    return form.findChild<InputCommands*>(QString(), Qt::FindDirectChildrenOnly);
}

QComboBox* WallSetupStrongFaceCombo(const TForm1& form) {
    InputCommands* ic = InputCommandsOf(form);
    return ic != nullptr && ic->Formwsetup() != nullptr ? ic->Formwsetup()->cb_Strongface() : nullptr;
}

}  // namespace quarn

// The main window's regions: menu bar and the unattached classic menu, header, toolbar, the
// input side panel, the section view area, the status bar and the section's context menu.
// Behaviour lives in main_window.cpp; here only components, tags, visibility and bindings.
#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/project_info.h"
#include "model/units.h"
#include "ui/common/settings_file.h"
#include "ui/common/translate_form.h"
#include "ui/common/window_pictures.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"
#include "ui/main_window/toolbar_pictures.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

using Hook = std::function<void()> MainWindowCommands::*;

// The owner, not the menu, is the action's parent: addAction takes no ownership, so clearing the
// menu would leave the item alive, and a search of the owner by object name finds it. An item
// built with visible false is still in the menu and keeps its place and connection; setting it
// visible later is enough to show it.
QAction* NewItem(QWidget* owner, QMenu* menu, const char* name, const QString& caption, int tag,
                 bool visible = true) {
    auto* item = new QAction(caption, owner);
    item->setObjectName(QString::fromLatin1(name));
    // Tag 0 means no message number, so no tag is stored. Captions such as the zoom percentages
    // and the language names use it.
    if (tag != 0) SetComponentTag(item, tag);
    item->setVisible(visible);
    menu->addAction(item);
    return item;
}

// The menu is created but not attached: the caller still has to add it to the bar or to another
// menu. Neither takes ownership of it, so it lives as long as its owner.
QMenu* NewMenu(QWidget* owner, const char* name, const QString& title, int tag) {
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(menu, tag);
    return menu;
}

// The label belongs to the parent but is not yet in a layout; callers pass the result on to addRow
// or addWidget. The object name is set only for labels that code has to find again.
QLabel* TaggedLabel(const QString& text, int tag, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(label, tag);
    return label;
}

// The project file keeps every project information text: one the person alters leaves the
// project unsaved, so New and Exit ask before it is lost.
void InfoTyped(QWidget* field) {
    // The flag is cleared before UpdateSaveItems runs, so that anything the update derives from it
    // already sees the project as altered.
    ProjectUnchanged = false;
    // The main window is reached through the field's top-level window, so no pointer to it has to
    // be passed in. When that window is not a TForm1, the cast gives null and only the flag
    // changes.
    if (auto* form = qobject_cast<TForm1*>(field->window())) form->UpdateSaveItems();
}

// Builds an edit that writes straight into ProjectInfo as the person types; nothing is collected
// later. It listens to textEdited, which setText does not emit, so filling the field from a loaded
// project does not mark the project as altered.
QLineEdit* InfoEdit(const char* name, InfoField field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, field](const QString& text) {
        // An edit that ends with the stored text changes nothing, so it must not mark the project
        // as unsaved.
        if (ProjectInfo[field] == text.toStdString()) return;
        ProjectInfo[field] = text.toStdString();
        InfoTyped(edit);
    });
    // The field number travels on the widget itself: BuildSidePanel searches for this property at
    // its end to fill infoFields_. An edit without it would be missing from projectInfoText.
    edit->setProperty("infoField", static_cast<int>(field));
    return edit;
}

// Pass a parent here: a visible group without one would open as a window of its own. With a
// parent, true merely lets the group appear when the parent does, while false is an explicit hide
// that outlasts the showing of the parent.
QGroupBox* Group(const char* name, const QString& title, int tag, QWidget* parent, bool visible) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(group, tag);
    group->setVisible(visible);
    return group;
}

// Draws the caption over the band picture, centred, in bold white. The letters are half the
// picture's height: a 44-pixel logo gets a 22-pixel font. The text is not fitted to the width, so
// a longer caption needs a wider size from the caller.
QPixmap HeaderLogo(const QString& text, QSize size) {
    QPixmap logo = DrawBandPicture(size);
    QPainter painter(&logo);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(size.height() / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(logo.rect(), Qt::AlignCenter, text);
    return logo;
}

}  // namespace

// Builds the menus in bar order, then the unattached classic menu and the context menu. view_ and
// analysis_ must already exist, because items are connected straight to these objects; the hooks
// in commands_ may still be empty, as they are looked up when an item is triggered.
void TForm1::BuildMenus() {
    auto* bar = menuBar();
    bar->setObjectName(QStringLiteral("dxBarManager1"));
    // Binds an item to a hook the program sets; an unset hook does nothing.
    auto hook = [this](QAction* item, Hook h) {
        // The lambda keeps the pointer to the hook member, not the function stored in it, so a
        // hook filled or replaced after the menus are built takes effect without a new connection.
        connect(item, &QAction::triggered, this, [this, h] { RunCommand(h); });
    };
    // For commands that are methods of an existing object. The receiver is also the connection's
    // context, so the connection ends when that object is destroyed. The checked flag that
    // triggered carries is dropped, since these methods take no argument.
    auto slot = [this](QAction* item, auto receiver, auto method) {
        connect(item, &QAction::triggered, receiver, method);
        (void)this;
    };

    // File
    QMenu* file = NewMenu(this, "dxBarSubItemFile", tr("&File"), 1005);
    hook(NewItem(this, file, "PDF4", tr("&New"), 1010), &MainWindowCommands::PDF4Click);
    hook(NewItem(this, file, "PDF10", tr("&Open..."), 1015), &MainWindowCommands::Open1Click);
    // Save calls its hook directly instead of going through RunCommand, so it needs its own test:
    // calling an empty std::function throws. The classic menu and the toolbar repeat this pattern,
    // and a change to one belongs in the others too.
    connect(NewItem(this, file, "Menu_Save", tr("&Save"), 1020), &QAction::triggered, this, [this] {
        if (commands_.Save1Click) commands_.Save1Click();
    });
    hook(NewItem(this, file, "PDF11", tr("Save &as..."), 1025), &MainWindowCommands::Saveas1Click);
    hook(NewItem(this, file, "ExportDXF1", tr("&Export..."), 1030), &MainWindowCommands::ExportDXF1Click);
    hook(NewItem(this, file, "Menu_Print", tr("&Print..."), 1035), &MainWindowCommands::Print1Click);
    slot(NewItem(this, file, "PDF12", tr("&Exit"), 1040), this, &TForm1::Exit1Click);
    bar->addMenu(file);

    // View
    QMenu* view = NewMenu(this, "dxBarSubItemView", tr("&View"), 1105);
    // The zoom and pan items act on the section view without a hook, so they work even before the
    // program has filled commands_. Full screen concerns the whole window and does go through a
    // hook.
    slot(NewItem(this, view, "bar_Zoomin1", tr("Zoom in"), 1110), view_, &SectionView::Zoomin1Click);
    slot(NewItem(this, view, "bar_Zoomout1", tr("Zoom out"), 1115), view_, &SectionView::Zoomout1Click);
    slot(NewItem(this, view, "bar_Left1", tr("&Left"), 1120), view_, &SectionView::Left1Click);
    slot(NewItem(this, view, "bar_Right1", tr("&Right"), 1125), view_, &SectionView::Right1Click);
    slot(NewItem(this, view, "bar_Up1", tr("&Up"), 1130), view_, &SectionView::Up1Click);
    slot(NewItem(this, view, "bar_Down1", tr("&Down"), 1135), view_, &SectionView::Down1Click);
    slot(NewItem(this, view, "bar_N501", tr("&50%"), 0), view_, &SectionView::N501Click);
    slot(NewItem(this, view, "bar_N1001", tr("&100%"), 0), view_, &SectionView::N1001Click);
    slot(NewItem(this, view, "bar_N1501", tr("&150%"), 0), view_, &SectionView::N1501Click);
    slot(NewItem(this, view, "bar_N2001", tr("&200%"), 0), view_, &SectionView::N2001Click);
    hook(NewItem(this, view, "Fullscreen1", tr("&Full screen"), 1140), &MainWindowCommands::Fullscreen1Click);
    bar->addMenu(view);

    // Wall
    QMenu* wall = NewMenu(this, "dxBarSubItemWall", tr("&Wall"), 1205);
    hook(NewItem(this, wall, "Setup1", tr("&Set up"), 1210), &MainWindowCommands::Setup1Click);
    // The three layer items are built hidden. Adding a layer stays reachable through the section's
    // context menu, whose PopupAddlayer1 runs the same Addlayer1Click hook; deleting and modifying
    // there use hooks of their own.
    hook(NewItem(this, wall, "Addlayer1", tr("Add Layer"), 1215, false), &MainWindowCommands::Addlayer1Click);
    hook(NewItem(this, wall, "modifylayer", tr("Modify layer"), 1220, false), &MainWindowCommands::modifylayerClick);
    hook(NewItem(this, wall, "Deletelayer4", tr("Delete Layer"), 1225, false), &MainWindowCommands::Deletelayer4Click);
    bar->addMenu(wall);

    // Backfill
    QMenu* backfill = NewMenu(this, "dxBarSubItemBackfill", tr("&Backfill"), 1305);
    // The number at the end of a name does not follow the menu order. Addlayer1 belongs to the
    // wall, Addlayer2 to the backfill and Addlayer3 to the foundation, while Modifylayer1 is the
    // backfill's, Modifylayer2 the foundation's and Modifylayer3 the context menu's. Check the
    // hook before reusing a name.
    hook(NewItem(this, backfill, "Topsurface1", tr("&Top surface..."), 1310), &MainWindowCommands::Topsurface1Click);
    hook(NewItem(this, backfill, "Addlayer2", tr("&Add layer..."), 1315), &MainWindowCommands::Addlayer2Click);
    hook(NewItem(this, backfill, "Deletelayer2", tr("&Delete layer..."), 1320), &MainWindowCommands::Deletelayer2Click);
    hook(NewItem(this, backfill, "Modifylayer1", tr("&Modify layer..."), 1325), &MainWindowCommands::Modifylayer1Click);
    hook(NewItem(this, backfill, "Phreaticsurface1", tr("&Phreatic surface..."), 1330),
         &MainWindowCommands::Phreaticsurface1Click);
    bar->addMenu(backfill);

    // Foundation
    QMenu* foundation = NewMenu(this, "dxBarSubItemFoundation", tr("&Foundation"), 1405);
    // The captions repeat those of the backfill menu, but the items have their own tags and hooks,
    // so the two menus can be changed and bound separately.
    hook(NewItem(this, foundation, "Topsurface2", tr("&Top surface..."), 1410), &MainWindowCommands::Topsurface2Click);
    hook(NewItem(this, foundation, "Addlayer3", tr("&Add layer..."), 1415), &MainWindowCommands::Addlayer3Click);
    hook(NewItem(this, foundation, "Deletelayer3", tr("&Delete layer"), 1420), &MainWindowCommands::Deletelayer3Click);
    hook(NewItem(this, foundation, "Modifylayer2", tr("&Modify layer..."), 1425), &MainWindowCommands::Modifylayer2Click);
    bar->addMenu(foundation);

    // Loads
    QMenu* loads = NewMenu(this, "dxBarSubItemLoads", tr("&Loads"), 1505);
    hook(NewItem(this, loads, "Backfdistr1", tr("&On &backfill"), 1510), &MainWindowCommands::Backfdistr1Click);
    hook(NewItem(this, loads, "Backfline1", tr("On &wall..."), 1515), &MainWindowCommands::Backfline1Click);
    hook(NewItem(this, loads, "Seismicaction1", tr("Seismic action..."), 1520), &MainWindowCommands::Seismicaction1Click);
    bar->addMenu(loads);

    // Options
    QMenu* options = NewMenu(this, "dxBarSubItemOptions", tr("&Options"), 1605);
    QMenu* units = NewMenu(this, "dxBarSubItemUnits", tr("&Units"), 1610);
    // A unit item is the user's choice, which closing writes to the settings; the start page's
    // own switches are not.
    const auto chosen = [this](QAction* item, void (TForm1::*command)(), int system) {
        connect(item, &QAction::triggered, this, [this, command, system] {
            // The choice is noted before the command runs. Code that calls SI1Click, Tech1Click or
            // Imp1Click directly bypasses this lambda, and so leaves the noted choice as it was.
            NoteUnitSystemChosen(system);
            (this->*command)();
        });
    };
    // The constant and the method must name the same system: one is what gets noted, the other is
    // what switches the window. The classic menu's items further down use the same three pairs.
    chosen(NewItem(this, units, "dxBarButton30", tr("&S.I."), 1615), &TForm1::SI1Click, UnitSI);
    chosen(NewItem(this, units, "dxBarButton31", tr("&Tech."), 1620), &TForm1::Tech1Click, UnitTechnical);
    chosen(NewItem(this, units, "dxBarButton32", tr("&Imp."), 1625), &TForm1::Imp1Click, UnitImperial);
    options->addMenu(units);
    QMenu* language = NewMenu(this, "dxBarSubItemLanguage", tr("&Language"), 1630);
    // Each language is written in its own words with the English name in brackets. The rows carry
    // no tag, so these captions have no message number to be replaced by. A new language needs a
    // row here and a hook of type void().
    const struct {
        const char* name;
        const char* caption;
        Hook command;
        bool visible;
    } languages[] = {
        {"dxBarButton35", "English (English)", &MainWindowCommands::English1Click, true},
        {"dxBarButton73", "Australian Standard (English)", &MainWindowCommands::Australian1Click, true},
        {"alex", "Italiano (Italian)", &MainWindowCommands::Italian1Click, true},
        {"dxBarButton34", "Português (Portuguese)", &MainWindowCommands::Portuguese1Click, true},
        {"dxBarButton62", "Français (French)", &MainWindowCommands::French1Click, true},
        {"dxBarButton63", "Español (Spanish) ", &MainWindowCommands::Spanish1Click, true},
        {"dxBarButton72", "Pусский (Russian) ", &MainWindowCommands::russian1click, true},
        {"dxBarButton71", "中文 (Chinese)", &MainWindowCommands::chinese1Click, true},
        {"turkish1", "Türk (Turkish)", &MainWindowCommands::turkish1Click, true},
    };
    // The captions hold Cyrillic, Chinese and accented letters, so they are read as UTF-8;
    // fromLatin1, which serves for the object names, would garble them. The connections copy the
    // hook pointer, so the table may go out of scope afterwards.
    for (const auto& l : languages)
        hook(NewItem(this, language, l.name, QString::fromUtf8(l.caption), 0, l.visible), l.command);
    // German stands apart from the table because it is built hidden and its caption does have a
    // message number.
    hook(NewItem(this, language, "dxBarButton64", tr("&German (Deutsch)"), 1900, false),
         &MainWindowCommands::German1Click);
    options->addMenu(language);
    QMenu* normatives = NewMenu(this, "dxBarSubItemNormatives", tr("Normatives"), 0);
    hook(NewItem(this, normatives, "dxBarButton33", tr("EUROCODE"), 0), &MainWindowCommands::dxBarButton33Click);
    // addMenu returns the action that stands for the submenu, and hiding that action removes the
    // whole entry. The submenu and its EUROCODE item still exist and can be found by name.
    options->addMenu(normatives)->setVisible(false);
    hook(NewItem(this, options, "dxBarButton65", tr("Reduction Factor"), 150500), &MainWindowCommands::dxBarButton65Click);
    hook(NewItem(this, options, "Analysesoptions1", tr("Analyses options..."), 1660),
         &MainWindowCommands::Analysesoptions1Click);
    bar->addMenu(options);

    // Analysis
    QMenu* analysis = NewMenu(this, "dxBarSubItemAnalysis", tr("&Analysis"), 1705);
    hook(NewItem(this, analysis, "All1", tr("&All"), 1710, false), &MainWindowCommands::All1Click);
    // The analysis object stays owned by the window; the items hold a plain pointer as receiver.
    // It has to be created before this point, since connecting to a null receiver fails with a
    // warning and leaves the item dead.
    AnalysisCommands* commands = analysis_.get();
    slot(NewItem(this, analysis, "Sliding1", tr("&Sliding"), 1715, false), commands, &AnalysisCommands::Sliding1Click);
    slot(NewItem(this, analysis, "Overturning1", tr("&Over turning"), 1720, false), commands,
         &AnalysisCommands::Overturning1Click);
    slot(NewItem(this, analysis, "Foundpressures1", tr("&Found. pressures"), 1725, false), commands,
         &AnalysisCommands::Foundpressures1Click);
    slot(NewItem(this, analysis, "Inter1", tr("&Internal press."), 1730, false), commands,
         &AnalysisCommands::Inter1Click);
    // Overall stability is the one item of this menu that is built visible; the other six start
    // hidden but are connected like the rest.
    slot(NewItem(this, analysis, "Overallstability1", tr("&Overall stability..."), 1735), commands,
         &AnalysisCommands::Overallstability1Click);
    hook(NewItem(this, analysis, "Report1", tr("Report"), 1740, false), &MainWindowCommands::Report1Click);
    bar->addMenu(analysis);

    // Help
    QMenu* help = NewMenu(this, "dxBarSubItemHelp", tr("&Help"), 1805);
    // Contents, Reference Manual and ZMT Manual start hidden, so the menu opens with the tutorial,
    // the terms, the privacy policy and About.
    hook(NewItem(this, help, "Contents1", tr("&Contents"), 1810, false), &MainWindowCommands::Contents1Click);
    hook(NewItem(this, help, "dxBarButton66", tr("Tutorial Manual"), 161400), &MainWindowCommands::dxBarButton66Click);
    hook(NewItem(this, help, "dxBarButton67", tr("Reference Manual"), 0, false), &MainWindowCommands::dxBarButton67Click);
    hook(NewItem(this, help, "dxBarButton69", tr("ZMT Manual"), 0, false), &MainWindowCommands::dxBarButton69Click);
    hook(NewItem(this, help, "dxBarButton68", tr("Software Terms and Conditions"), 161500),
         &MainWindowCommands::dxBarButton68Click);
    hook(NewItem(this, help, "dxBarButton70", tr("Privacy Policy"), 161600), &MainWindowCommands::dxBarButton70Click);
    slot(NewItem(this, help, "bar_About1", tr("&About"), 1815), this, &TForm1::About1Click);
    bar->addMenu(help);

    // The classic main menu: never attached, so never shown. The unit commands tick its unit
    // items and the section editor reads the imperial tick; the first showing ticks English1.
    MainMenu1_ = NewMenu(this, "MainMenu1", QString(), 0);
    // addMenu with a text creates the submenu as a child of MainMenu1_ and gives it no object
    // name. That is why its tag is set separately here, and why it cannot be looked up by name
    // like the menus from NewMenu.
    QMenu* classicFile = MainMenu1_->addMenu(tr("&File"));
    SetComponentTag(classicFile, 1005);
    // This New calls the window's own New1Click, whereas the menu bar's New runs the PDF4Click
    // hook. The two are separate paths, so a change to one does not reach the other.
    connect(NewItem(this, classicFile, "New1", tr("&New"), 1010), &QAction::triggered, this, &TForm1::New1Click);
    hook(NewItem(this, classicFile, "Open1", tr("&Open..."), 1015), &MainWindowCommands::Open1Click);
    connect(NewItem(this, classicFile, "Save1", tr("&Save"), 1020), &QAction::triggered, this, [this] {
        if (commands_.Save1Click) commands_.Save1Click();
    });
    hook(NewItem(this, classicFile, "Saveas1", tr("Save &as..."), 1025), &MainWindowCommands::Saveas1Click);
    hook(NewItem(this, classicFile, "Print1", tr("&Print..."), 1035), &MainWindowCommands::Print1Click);
    slot(NewItem(this, classicFile, "Exit1", tr("&Exit"), 1040), this, &TForm1::Exit1Click);
    QMenu* classicOptions = MainMenu1_->addMenu(tr("&Options"));
    SetComponentTag(classicOptions, 1605);
    QMenu* classicUnits = classicOptions->addMenu(tr("&Units"));
    SetComponentTag(classicUnits, 1610);
    QAction* si = NewItem(this, classicUnits, "SI1", tr("&S.I."), 1615);
    QAction* tech = NewItem(this, classicUnits, "Tech1", tr("&Tech."), 1620);
    QAction* imp = NewItem(this, classicUnits, "Imp1", tr("&Imp."), 1625);
    // Triggering a checkable action flips its tick before the command runs. No action group joins
    // the three, so setting one tick does not clear the others: code that ticks one has to untick
    // the rest.
    for (QAction* a : {si, tech, imp}) a->setCheckable(true);
    chosen(si, &TForm1::SI1Click, UnitSI);
    chosen(tech, &TForm1::Tech1Click, UnitTechnical);
    chosen(imp, &TForm1::Imp1Click, UnitImperial);
    QMenu* classicLanguage = classicOptions->addMenu(tr("&Language"));
    SetComponentTag(classicLanguage, 1630);
    QAction* english = NewItem(this, classicLanguage, "English1", tr("English"), 0);
    english->setCheckable(true);
    hook(english, &MainWindowCommands::English1Click);
    QAction* german = NewItem(this, classicLanguage, "German1", tr("&German (Deutsch)"), 1900);
    german->setCheckable(true);
    hook(german, &MainWindowCommands::German1Click);

    // The section's context menu.
    PopupMenu1_ = NewMenu(this, "PopupMenu1", QString(), 0);
    // The name differs from the Wall menu's Addlayer1, though the hook is the same. Both items are
    // children of the window, so with equal names a lookup could return either.
    hook(NewItem(this, PopupMenu1_, "PopupAddlayer1", tr("&Add layer"), 1230), &MainWindowCommands::Addlayer1Click);
    hook(NewItem(this, PopupMenu1_, "Insertlayer1", tr("&Insert layer"), 1235), &MainWindowCommands::Insertlayer1Click);
    hook(NewItem(this, PopupMenu1_, "Deletelayer1", tr("&Delete layer"), 1240), &MainWindowCommands::Deletelayer1Click);
    hook(NewItem(this, PopupMenu1_, "Modifylayer3", tr("&Modify layer"), 1245), &MainWindowCommands::Modifylayer3Click);
    hook(NewItem(this, PopupMenu1_, "Editlayers1", tr("&Edit layers"), 1250), &MainWindowCommands::Editlayers1Click);
    // aboutToShow comes before the menu is drawn, so the hook can still show, hide or disable
    // items for the layer that was clicked, and the menu opens in its final state.
    connect(PopupMenu1_, &QMenu::aboutToShow, this, [this] { RunCommand(&MainWindowCommands::PopupMenu1Popup); });
    // The section editor opens PopupMenu1 itself, at the release of a right press on Image1.
}

// Adds the header and then the toolbar to the central column, so it has to run before anything
// meant to stand below them is added. It also needs view_, whose mode items and zoom commands it
// uses.
void TForm1::BuildHeaderAndToolbar() {
    auto* central = centralWidget();
    // The cast is unchecked: the central widget must already have a QVBoxLayout. Another kind of
    // layout, or none, would fail at the first addWidget.
    auto* column = static_cast<QVBoxLayout*>(central->layout());

    // Header band: two logos; the unit label is placed by the header layout after a switch.
    auto* head = new QWidget(central);
    head->setObjectName(QStringLiteral("RzPanel_head"));
    // The fixed height fits the logos: 50 pixels less the two margins of 2 leaves 46 for pictures
    // 44 high. Taller logos need a taller band.
    head->setFixedHeight(50);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(4, 2, 4, 2);
    auto* leftLogo = new QLabel(head);
    leftLogo->setObjectName(QStringLiteral("img_Logo_Head"));
    leftLogo->setPixmap(HeaderLogo(QStringLiteral("QUARN WIN"), QSize(220, 44)));
    auto* edition = new QLabel(QStringLiteral("ZMT"), head);
    edition->setObjectName(QStringLiteral("RzLabel12"));
    auto* rightLogo = new QLabel(head);
    rightLogo->setObjectName(QStringLiteral("img_LogoVENDRALONI_Head"));
    rightLogo->setPixmap(HeaderLogo(QStringLiteral("Gabion walls"), QSize(160, 44)));
    // The stretch before this logo holds it at the right until LayoutHeader places it at window
    // width − 166. As the picture is 160 wide, its right edge then ends 6 pixels from the window's
    // edge, so a new logo width changes that gap.
    headerLogo_ = rightLogo;
    headRow->addWidget(leftLogo);
    headRow->addWidget(edition);
    headRow->addStretch(1);
    headRow->addWidget(rightLogo);
    column->addWidget(head);

    // Toolbar band, left to right as the commands are used.
    auto* toolbar = new QWidget(central);
    toolbar->setObjectName(QStringLiteral("RzPanel3"));
    toolbar->setFixedHeight(32);
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    // Each caption carries its message number: caption and hint follow the language. The
    // buttons show pictures with their captions as hints, so that the band fits a 1366-pixel
    // screen, and a 1920-pixel one at 150 % text, in every language; Run, the command the
    // window is for, also shows its caption. The caption stays the button's text: screen
    // readers read it.
    const int pictureSide = std::clamp(toolbar->fontMetrics().height() + 6, 20, 24);
    // The side computed above follows the text size within limits that suit the 32-pixel band: a
    // font 16 pixels high gives 22, one of 12 gives 18 and is raised to 20, and one of 30 gives 36
    // and is cut to 24. Buttons join the row as they are made, so the order of the calls below is
    // the order on screen.
    auto button = [this, toolbar, row, pictureSide](const char* name, const QString& hint, Hook h, int tag,
                                                    ToolbarPicture picture) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(hint);
        b->setToolTip(hint);
        b->setIcon(ToolbarIcon(picture));
        b->setIconSize(QSize(pictureSide, pictureSide));
        b->setToolButtonStyle(picture == ToolbarPicture::Run ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        SetComponentTag(b, tag);
        b->setAutoRaise(true);
        // With a null hook the button is left unconnected, and the caller connects the returned
        // button itself, as the Save button below does.
        if (h != nullptr) connect(b, &QToolButton::clicked, this, [this, h] { RunCommand(h); });
        row->addWidget(b);
        return b;
    };
    using P = ToolbarPicture;
    button("rzbtn_new", tr("New Project"), &MainWindowCommands::rzbtn_newClick, 5100, P::NewProject);
    button("rzbtn_open", tr("Open Project"), &MainWindowCommands::Open1Click, 5105, P::OpenProject);
    QToolButton* save = button("rzbtn_save", tr("Save Project"), nullptr, 5110, P::SaveProject);
    connect(save, &QToolButton::clicked, this, [this] {
        if (commands_.Save1Click) commands_.Save1Click();
    });
    button("rzbtn_preview", tr("Preview Print"), &MainWindowCommands::rzbtn_previewClick, 5115, P::PreviewPrint);
    button("rzbtn_print", tr("Print"), &MainWindowCommands::rzbtn_printClick, 5120, P::Print);
    button("rzbtn_pdf", tr("Export to PDF"), &MainWindowCommands::rzbtn_pdfClick, 5125, P::ExportPdf);
    button("rzbtn_jpg", tr("Export to JPG"), &MainWindowCommands::rzbtn_jpgClick, 5130, P::ExportJpg);
    button("rzbtn_about", tr("Info"), nullptr, 5135, P::Info);
    // The Run button is kept in a member so that the window can reach it later without a search by
    // name.
    runButton_ = button("rzbtn_calculate", tr("Run"), &MainWindowCommands::rzbtn_calculateClick, 5140, P::Run);

    // The mode group (the section view's two items, moved here) and "Show Input".
    auto* modePanel = new QWidget(toolbar);
    modePanel->setObjectName(QStringLiteral("RzPanelMode"));
    auto* modeRow = new QHBoxLayout(modePanel);
    modeRow->setContentsMargins(6, 0, 6, 0);
    auto* modeGroup = new QWidget(modePanel);
    modeGroup->setObjectName(QStringLiteral("RzRadioGroup2"));
    auto* modeItems = new QHBoxLayout(modeGroup);
    modeItems->setContentsMargins(0, 0, 0, 0);
    // Adding the items to this layout also makes modeGroup their parent, taking them out of the
    // section view. They move together, which matters for auto-exclusive buttons: these exclude
    // one another only under the same parent. An item the view does not have is skipped.
    for (int item : {0, 1})
        if (QAbstractButton* radio = view_->modeItem(item)) modeItems->addWidget(radio);
    modeRow->addWidget(modeGroup);
    auto* showInput = new QCheckBox(tr("Show Input"), modePanel);
    showInput->setObjectName(QStringLiteral("RzCheckBox1"));
    showInput_ = showInput;
    SetComponentTag(showInput, 152900);
    showInput->setChecked(true);
    // The box listens to clicked rather than toggled, so setChecked from code, like the one just
    // above, changes the tick without running the hook. Code that sets the tick has to update the
    // view itself.
    connect(showInput, &QCheckBox::clicked, this, [this] { RunCommand(&MainWindowCommands::RzCheckBox1Click); });
    modeRow->addWidget(showInput);
    row->addWidget(modePanel);

    auto* viewResults = new QPushButton(tr("View Results"), toolbar);
    viewResults->setObjectName(QStringLiteral("RzBitBtn16"));
    SetComponentTag(viewResults, 152800);
    // The button is named RzBitBtn16 but runs the RzButton2Click hook; search for the hook's name
    // when tracing what it does.
    connect(viewResults, &QPushButton::clicked, this, [this] { RunCommand(&MainWindowCommands::RzButton2Click); });
    row->addWidget(viewResults);

    auto* zoomPanel = new QWidget(toolbar);
    zoomPanel->setObjectName(QStringLiteral("RzPanelZoom"));
    auto* zoomRow = new QHBoxLayout(zoomPanel);
    zoomRow->setContentsMargins(6, 0, 6, 0);
    const struct {
        const char* name;
        const char* hint;
        int tag;
        void (SectionView::*slot)();
    } zooms[] = {{"SpeedButton4", "Zoom out", 5020, &SectionView::Zoomout1Click},
                 {"SpeedButton3", "Zoom in", 5015, &SectionView::Zoomin1Click}};
    for (const auto& z : zooms) {
        auto* b = new QToolButton(zoomPanel);
        b->setObjectName(QString::fromLatin1(z.name));
        // Index 11 is the character after the eleven letters of SpeedButton, so SpeedButton4 shows
        // a minus and SpeedButton3 a plus. A further row gets a plus unless its name has a 4
        // there, and a name shorter than eleven characters would be read past its end.
        b->setText(QString::fromLatin1(z.name[11] == '4' ? "-" : "+"));
        b->setToolTip(tr(z.hint));
        SetComponentTag(b, z.tag);
        connect(b, &QToolButton::clicked, view_, z.slot);
        zoomRow->addWidget(b);
    }
    row->addWidget(zoomPanel);

    // The results overlay's collapse button sits in this band, hidden.
    auto* collapse = new QToolButton(toolbar);
    // The button is a child of the band but is not added to the row, so it takes no space there
    // and the layout does not place it: code that shows it must also set its position. The
    // explicit hide keeps it hidden when the toolbar appears.
    collapse->setObjectName(QStringLiteral("spb_colapse"));
    collapse->hide();
    collapse_ = collapse;
    row->addStretch(1);
    // The stretch pushes the caption and the unit label to the right end of the band. That is
    // their place until LayoutHeader moves them after a unit switch.
    unitsCaption_ = TaggedLabel(tr("Units:"), 102200, toolbar, "RzLabel245");
    row->addWidget(unitsCaption_);
    // The label has no tag because its text names the unit system; it starts as SI and is kept in
    // a member so that it can be changed later.
    RzLabel244_ = TaggedLabel(QStringLiteral("SI"), 0, toolbar, "RzLabel244");
    QFont bold = RzLabel244_->font();
    bold.setBold(true);
    RzLabel244_->setFont(bold);
    row->addWidget(RzLabel244_);
    column->addWidget(toolbar);
}

// Builds the panel from top to bottom and returns it without a parent, so the caller must put it
// into a window or layout that takes ownership. The Project Information widgets have to be
// complete before the search at the end, which records them in infoFields_.
QWidget* TForm1::BuildSidePanel() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("RzSidePanel"));
    // Lets the contents follow the width of the scroll area; otherwise they would stay at their
    // own size and leave a gap or need sideways scrolling.
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(2, 2, 2, 2);
    auto* title = TaggedLabel(tr("Input"), 153000, inner, "RzLabelInput");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);

    auto* groupBar = new QWidget(inner);
    groupBar->setObjectName(QStringLiteral("RzGroupBar7"));
    auto* groups = new QVBoxLayout(groupBar);
    groups->setContentsMargins(0, 0, 0, 0);

    // Project Information.
    QGroupBox* info = Group("RzGroupProjectInfo", tr("Project Information"), 100000, groupBar, true);
    auto* infoColumn = new QVBoxLayout(info);
    auto* pages = new QTabWidget(info);
    pages->setObjectName(QStringLiteral("RzPageControlInfo"));
    SetComponentTag(pages, 100100);
    // The page has no parent yet; addTab gives it one once its rows are filled in.
    auto* project = new QWidget;
    project->setObjectName(QStringLiteral("TabSheetProject"));
    SetComponentTag(project, 100100);
    auto* projectForm = new QFormLayout(project);
    projectForm->addRow(TaggedLabel(tr("Title"), 100200, project), InfoEdit("ed_title", InfoField::Title, project));
    // Two edits share the one Number label. The row layout has no parent of its own and passes to
    // the form in addRow.
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(InfoEdit("ed_number", InfoField::Number, project));
    numbers->addWidget(InfoEdit("ed_number2", InfoField::Number2, project));
    projectForm->addRow(TaggedLabel(tr("Number"), 100600, project), numbers);
    projectForm->addRow(TaggedLabel(tr("Client"), 100700, project), InfoEdit("ed_client", InfoField::Client, project));
    projectForm->addRow(TaggedLabel(tr("Author / Designer"), 100800, project),
                        InfoEdit("ed_designer", InfoField::Designer, project));
    // Date and time are plain text edits like the others, so ProjectInfo receives the characters
    // as typed, in whatever format the person uses.
    projectForm->addRow(TaggedLabel(tr("Date"), 100300, project), InfoEdit("dt_date", InfoField::Date, project));
    projectForm->addRow(TaggedLabel(tr("Time"), 100400, project), InfoEdit("ed_time", InfoField::Time, project));
    projectForm->addRow(TaggedLabel(tr("Terminal"), 100500, project),
                        InfoEdit("ed_terminal", InfoField::Terminal, project));
    pages->addTab(project, tr("Project"));

    auto* description = new QWidget;
    description->setObjectName(QStringLiteral("TabSheetDescription"));
    SetComponentTag(description, 100900);
    auto* descriptionColumn = new QVBoxLayout(description);
    const struct {
        const char* name;
        const char* caption;
        int tag;
        InfoField field;
    } memos[] = {{"m_description", "Project Description", 101000, InfoField::Description},
                 {"m_comments", "Comments", 101100, InfoField::Comments}};
    for (const auto& m : memos) {
        descriptionColumn->addWidget(TaggedLabel(tr(m.caption), m.tag, description));
        auto* memo = new QPlainTextEdit(description);
        memo->setObjectName(QString::fromLatin1(m.name));
        memo->setProperty("infoField", static_cast<int>(m.field));
        // The field is copied because m refers to a row of a local table that is gone by the time
        // the person types; the lambda holds the copy.
        const InfoField field = m.field;
        // ShowProjectInfo fills the memo without this signal: what reaches it was typed.
        connect(memo, &QPlainTextEdit::textChanged, memo, [memo, field] {
            // Unlike textEdited on the line edits, textChanged also follows changes made by code
            // and changes of format. The comparison below is therefore what keeps an unchanged
            // text from marking the project as unsaved.
            const std::string text = memo->toPlainText().toStdString();
            if (ProjectInfo[field] == text) return;
            ProjectInfo[field] = text;
            InfoTyped(memo);
        });
        descriptionColumn->addWidget(memo);
    }
    pages->addTab(description, tr("Description"));

    auto* company = new QWidget;
    company->setObjectName(QStringLiteral("TabSheetCompany"));
    SetComponentTag(company, 101300);
    auto* companyForm = new QFormLayout(company);
    const struct {
        const char* name;
        const char* caption;
        int tag;
        InfoField field;
    } companyRows[] = {{"ed_company", "Company", 101200, InfoField::Company},
                       {"ed_address", "Address", 101400, InfoField::Address},
                       {"ed_city", "City", 101500, InfoField::City},
                       {"ed_state", "State", 101600, InfoField::State},
                       {"ed_country", "Country", 101700, InfoField::Country},
                       {"ed_ZIP", "ZIP", 101800, InfoField::Zip},
                       {"ed_phone", "Phone", 101900, InfoField::Phone},
                       {"ed_email", "E-mail", 102000, InfoField::Email},
                       {"ed_website", "Website", 102100, InfoField::Website}};
    // These rows use the same InfoEdit as the project page, so typing here also stores the text at
    // once and marks the project as altered. A further field needs an InfoField of its own, since
    // two edits with the same one would share a single entry in infoFields_.
    for (const auto& r : companyRows)
        companyForm->addRow(TaggedLabel(tr(r.caption), r.tag, company), InfoEdit(r.name, r.field, company));
    pages->addTab(company, tr("Company"));
    infoColumn->addWidget(pages);
    // The texts above are stored while they are typed, so what the project holds does not depend
    // on this button being pressed.
    auto* ok = new QPushButton(tr("Ok"), info);
    ok->setObjectName(QStringLiteral("RzBitBtnInfoOk"));
    infoColumn->addWidget(ok, 0, Qt::AlignRight);
    groups->addWidget(info);

    // Product.
    QGroupBox* product = Group("RzGroup16", tr("Product"), 102300, groupBar, true);
    auto* productColumn = new QVBoxLayout(product);
    productColumn->addWidget(TaggedLabel(tr("Select Product"), 102400, product));
    // Like the toolbar's helper, this leaves a button without a hook unconnected and returns it
    // for the caller to use. The button has its parent before setVisible, so showing it cannot
    // open a separate window.
    auto addButton = [this, product, productColumn](const char* name, const QString& caption, int tag, Hook h,
                                                     bool visible) {
        auto* b = new QPushButton(caption, product);
        b->setObjectName(QString::fromLatin1(name));
        if (tag != 0) SetComponentTag(b, tag);
        if (h != nullptr) connect(b, &QPushButton::clicked, this, [this, h] { RunCommand(h); });
        b->setVisible(visible);
        productColumn->addWidget(b);
        return b;
    };
    addButton("RzBitBtn15", tr("Product Setup "), 112900, &MainWindowCommands::ProductSetupClick, true);
    addButton("RzBitBtn1", tr("Ambient Setup"), 5145, &MainWindowCommands::AmbientSetupClick, true);
    auto* productText = new QLineEdit(product);
    productText->setObjectName(QStringLiteral("meshZMT_desc"));
    // The text is for display: code sets it through productText_, and the person can select and
    // copy it but not change it.
    productText->setReadOnly(true);
    productText_ = productText;
    productColumn->addWidget(productText);
    // A second, hidden Ambient Setup button with the same tag and hook as RzBitBtn1. Their object
    // names tell them apart, so code that enables or hides one must name the right one.
    addButton("RzBitBtn4", tr("Ambient Setup"), 5145, &MainWindowCommands::AmbientSetupClick, false);
    addButton("RzBitBtn27", tr("Run"), 0, &MainWindowCommands::RzBitBtn27Click, false);
    reductionFactorHelp_ = addButton("btn_Help_RFAux", tr("?"), 0, nullptr, false);
    // These edits are built hidden and serve as values that code finds by object name. A hidden
    // widget takes no room in the layout, so the visible column is unaffected.
    for (const char* name : {"ned_RF_aux", "ned_ZMT_aux", "ned_RF_Aux_2"}) {
        auto* field = new QLineEdit(product);
        field->setObjectName(QString::fromLatin1(name));
        field->hide();
        productColumn->addWidget(field);
    }
    // This must follow the loop that creates the field. The search is case-sensitive, and the
    // names differ in that: ned_RF_aux has a small a, ned_RF_Aux_2 a capital one. A mismatch would
    // silently skip the default text and the read-only setting.
    if (auto* rf2 = product->findChild<QLineEdit*>(QStringLiteral("ned_RF_Aux_2"))) {
        rf2->setText(QStringLiteral("1.44"));
        rf2->setReadOnly(true);
    }
    groups->addWidget(product);

    // Earlier input panels and memos that nothing shows.
    groups->addWidget(Group("RzGroupWall", tr("Wall"), 110100, groupBar, false));
    groups->addWidget(Group("RzGroupBackfill", tr("Backfill "), 120100, groupBar, false));
    groups->addWidget(Group("RzGroupFoundation", tr("Foundation"), 0, groupBar, false));
    groups->addWidget(Group("RzGroupLoads", tr("Loads"), 0, groupBar, false));
    QGroupBox* memo = Group("RzGroupMemo", tr("memo"), 0, groupBar, false);
    auto* memoColumn = new QVBoxLayout(memo);
    auto* memo1 = new QPlainTextEdit(memo);
    memo1->setObjectName(QStringLiteral("Memo1"));
    // The memo is kept in a member, so code can write and read its text although the group around
    // it is hidden.
    memo1_ = memo1;
    memoColumn->addWidget(memo1);
    auto* plot = new QPushButton(tr("Plot"), memo);
    plot->setObjectName(QStringLiteral("ButtonPlot"));
    connect(plot, &QPushButton::clicked, this, [this] { RunCommand(&MainWindowCommands::PlotClick); });
    memoColumn->addWidget(plot);
    groups->addWidget(memo);
    QGroupBox* year = Group("RzGroup2018", tr("2018"), 0, groupBar, false);
    (new QVBoxLayout(year))->addWidget(new QPlainTextEdit(year));
    groups->addWidget(year);

    // Normative.
    normative_ = new NormativePanel(groupBar);
    groups->addWidget(normative_);

    // Takes up the spare height below the last group, so the groups stay together at the top
    // instead of spreading over a tall window.
    groups->addStretch(1);

    column->addWidget(groupBar);
    scroll->setWidget(inner);
    // Of the 30 extra pixels the column's side margins use 2 + 2 = 4, which leaves 26 for the
    // frame and a vertical scroll bar beside the normative panel. A wider margin above calls for a
    // larger allowance.
    scroll->setMinimumWidth(NormativePanel::kWidth + 30);
    // The Project Information edits and memos by the field they show, for projectInfoText.
    for (QWidget* w : inner->findChildren<QWidget*>()) {
        // Widgets without the property, such as labels and buttons, return an invalid value and
        // are passed over.
        const QVariant field = w->property("infoField");
        // The range test guards the array index. If two widgets carried the same field, the one
        // found last would replace the other.
        if (field.isValid() && field.toInt() >= 0 && field.toInt() < InfoFieldCount)
            infoFields_[static_cast<size_t>(field.toInt())] = w;
    }
    return scroll;
}

// Returns what the widget shows at the moment, not what ProjectInfo holds. Line edits and memos
// need different calls, hence the two casts; a null entry fails both and gives an empty string.
// The field itself is not range-checked, so it must be a real field and not the count.
QString TForm1::projectInfoText(InfoField field) const {
    QWidget* w = infoFields_[static_cast<size_t>(field)];
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return {};
}

// Builds two panels with equal stretch, so they share the width in halves whatever their texts.
// They are added as ordinary widgets, not permanent ones: a temporary message set with showMessage
// would cover them while it lasts.
void TForm1::BuildStatusBar() {
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("dxStatusBar1"));
    status->setFixedHeight(28);
    auto* first = new QLabel(status);
    first->setObjectName(QStringLiteral("dxStatusBar1Panel1"));
    QFont bold = first->font();
    bold.setBold(true);
    first->setFont(bold);
    auto* second = new QLabel(status);
    second->setObjectName(QStringLiteral("dxStatusBar1Panel2"));
    status->addWidget(first, 1);
    status->addWidget(second, 1);
    // The window takes ownership of the bar here. The panels have no members in this function and
    // are reached by their object names.
    setStatusBar(status);
}

}  // namespace quarn

/*
 * Builds the start page dialog and carries out the choice made on it: a template, the blank
 * project or the Open button. ShowModal prepares the page in FormShow, runs it, then finishes in
 * FormClose. A project click does its loading inside the slot, after accept() but before the modal
 * loop can return, so FormClose already finds the project loaded when it switches the unit system.
 * The two globals carry the outcome from the slots and FormShow to FormClose. The button table
 * drives the pictures, the layout and the loading alike.
 */
#include "ui/main_window/start_page.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QShowEvent>
#include <QToolButton>

#include "model/analysis_drivers.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/results.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/settings_file.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/common/window_placement.h"
#include "ui/main_window/file_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/section_view/section_view.h"

namespace quarn {

// True once a project button was followed through; FormClose does nothing while it is false.
// FormShow clears it so that an earlier showing cannot trigger the unit switch.
bool StartPageClosedByProject = false;
// The unit system to return to after a project is loaded: 0 for SI1Click, 1 for Tech1Click, 2 for
// Imp1Click.
int SavedUnitSystem = 0;

namespace {

/// What tells the project buttons apart.
struct ProjectButton {
    // Goes into the button's object name and selects the details of its picture; it is neither the
    // place in the table nor the number in the caption.
    int number;           // RzBmpButtonN
    // Differs from number: button 6 takes entry 4, because button 5 is the blank project, which
    // has an entry of its own, 7.
    int templateIndex;    // into TemplateFileNames
    bool showInput;       // ticks "Show Input"
    bool blank;           // Run off, Edit mode
    int labelTag;
    const char* caption;  // built-in caption of the label below the picture
    const char* labelName;
};

// The templates fill the page's grid in table order, so moving a row moves its button. The blank
// row takes no grid place, so its position in the table does not matter.
constexpr ProjectButton kButtons[] = {
    {1, 0, true, false, 18020, "01. Additional layer on foundation, slope on the back of the wall and load on backfill", "RzLabel4"},
    {2, 1, true, false, 18025, "02. Load on the wall", "RzLabel5"},
    {3, 2, true, false, 18030, "03. Additional layer on foundation and slope on the back of the wall", "RzLabel6"},
    {4, 3, false, false, 18035, "04. Bridge support with phreatic surface and load on backfill", "RzLabel7"},
    {6, 4, true, false, 18040, "05. Additional layer on foundation, slope in front of the wall, external steps and load on backfill", "RzLabel8"},
    {7, 5, true, false, 18045, "06. Additional layer on foundation, slope in the back of the wall and external steps", "RzLabel9"},
    {8, 6, false, false, 18050, "07. Sack gabion on the base of the structure", "RzLabel10"},
    {5, 7, true, true, 18015, "New Blank Project", "RzLabel2"},
};

// The pointer is into the constant table and stays valid; an unknown number gives nullptr, which
// the caller must check.
const ProjectButton* FindButton(int number) {
    for (const ProjectButton& b : kButtons)
        if (b.number == number) return &b;
    return nullptr;
}

const QColor kStone(150, 146, 136);
const QColor kStoneDark(92, 88, 80);
const QColor kSoil(196, 160, 108);
const QColor kWater(70, 130, 200);
const QColor kAccent(32, 96, 72);

/// One gabion box with its mesh.
void DrawGabion(QPainter& p, const QRectF& box) {
    p.setPen(QPen(kStoneDark, 1));
    p.setBrush(kStone);
    p.drawRect(box);
    p.setPen(QPen(kStoneDark.lighter(130), 0.6));
    // Vertical wires every 5 pixels, strictly inside the right edge: a box 18.24 wide gets them at
    // 5, 10 and 15.
    for (double x = box.left() + 5; x < box.right(); x += 5) p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
}

/// The template's picture: a small wall section of our own, steps and backfill varied by
/// template so the buttons can be told apart at a glance.
QPixmap ProjectPicture(int number, bool blank, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(246, 248, 246));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    if (blank) {
        p.setPen(QPen(kAccent, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8, 8, w - 16, h - 16));
        p.setPen(QPen(kAccent, 5));
        p.drawLine(QPointF(w / 2, h / 2 - 18), QPointF(w / 2, h / 2 + 18));
        p.drawLine(QPointF(w / 2 - 18, h / 2), QPointF(w / 2 + 18, h / 2));
        return pixmap;
    }
    // Leaves a 14 pixel strip of foundation; with the 86 pixel template picture, ground is at 72.
    const double ground = h - 14;
    // Foundation and backfill.
    p.setPen(Qt::NoPen);
    p.setBrush(kSoil.darker(115));
    p.drawRect(QRectF(0, ground, w, h - ground));
    // Gives 3 to 5 courses: button 1 gets 4, button 2 gets 5, button 3 gets 3.
    const int levels = 3 + number % 3;
    // The wall's top is at y = 18 whatever the number of courses, which keeps the space above free
    // for the load arrows and the number. For button 1, (72 - 18) / 4 makes each box 13.5 high.
    const double boxH = (ground - 18) / levels;
    const double baseW = w * 0.38;
    const double left = w * 0.16;
    const bool steppedOutside = number == 6 || number == 7;
    double topRight = left + baseW;
    QPainterPath backfill;
    backfill.moveTo(left + baseW, ground);
    // Only collects the back outline, so that the backfill can be painted before the boxes. The
    // drawing loop below repeats the same width and x formulas; change both together or soil and
    // wall no longer meet.
    for (int i = 0; i < levels; ++i) {
        // Dividing by levels + 1 keeps the top box from shrinking to nothing: with 4 courses it is
        // still 2/5 of the base.
        const double width = baseW - i * (baseW / (levels + 1));
        // A stepped front moves in a little less per course than the width shrinks, so the back
        // stays nearly upright. With 3 courses and a base of 45.6, the front moves 9.12 and the
        // width loses 11.4, so the back shifts by 2.28.
        const double x = steppedOutside ? left + i * (baseW / (levels + 2)) : left;
        const QRectF box(x, ground - (i + 1) * boxH, width, boxH);
        if (i == levels - 1) topRight = box.right();
        backfill.lineTo(box.right(), box.bottom());
        backfill.lineTo(box.right(), box.top());
    }
    const bool sloped = number == 1 || number == 3 || number == 6 || number == 7 || number == 8;
    // A slope rises from the wall's top at 18 to 6 at the right edge; otherwise the soil runs
    // level with the top.
    backfill.lineTo(w, sloped ? 6.0 : ground - levels * boxH);
    backfill.lineTo(w, ground);
    backfill.closeSubpath();
    p.setBrush(kSoil);
    p.drawPath(backfill);
    // Painted after the backfill, which would cover it, and before the boxes.
    if (number == 4 || number == 8) {
        p.setPen(QPen(kWater, 2));
        p.drawLine(QPointF(topRight, ground - 1.5 * boxH), QPointF(w, ground - 1.8 * boxH));
    }
    for (int i = 0; i < levels; ++i) {
        const double width = baseW - i * (baseW / (levels + 1));
        const double x = steppedOutside ? left + i * (baseW / (levels + 2)) : left;
        DrawGabion(p, QRectF(x, ground - (i + 1) * boxH, width, boxH));
    }
    if (number == 1 || number == 2 || number == 4) {
        // A load: arrows on the backfill (or on the wall for the second template).
        const double x0 = number == 2 ? left + 4 : topRight + 10;
        p.setPen(QPen(QColor(180, 40, 40), 1.5));
        for (int i = 0; i < 4; ++i) {
            const double x = x0 + i * 9;
            p.drawLine(QPointF(x, 2), QPointF(x, 14));
            p.drawLine(QPointF(x - 3, 10), QPointF(x, 14));
            p.drawLine(QPointF(x + 3, 10), QPointF(x, 14));
        }
    }
    p.setPen(kAccent);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    // The captions skip the blank project's 5, so buttons 6, 7 and 8 show 5, 6 and 7.
    p.drawText(QRectF(4, 2, 30, 16), Qt::AlignLeft, QStringLiteral("%1").arg(number == 6 ? 5 : number > 6 ? number - 1 : number));
    return pixmap;
}

/// The full-size background: white with a green band and a thin rule under the headings.
QPixmap BackgroundPicture(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, 0, 90);
    band.setColorAt(0, QColor(218, 234, 224));
    band.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, size.width(), 90), band);
    // The left column is filled after the band and covers its first 290 pixels.
    p.fillRect(QRect(0, 0, 290, size.height()), QColor(240, 245, 242));
    p.setPen(QPen(kAccent, 2));
    p.drawLine(20, 54, 270, 54);
    p.drawLine(310, 54, size.width() - 20, 54);
    return pixmap;
}

// The parent owns the label. Sizes above 14 pixels are bold, so the titles and the blank project's
// label are, and the 11 pixel template captions are not.
QLabel* Heading(QWidget* parent, const char* name, int tag, const char* text, QRect at, int pixelSize) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    SetComponentTag(label, tag);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(pixelSize > 14);
    label->setFont(font);
    label->setGeometry(at);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

Tfrm_Begin::Tfrm_Begin(TForm1& form, FileCommands& files) : QDialog(&form), form_(form), files_(files) {
    setObjectName(QStringLiteral("frm_Begin"));
    RegisterTranslatedWindow(QStringLiteral("frm_Begin"), this);
    setWindowTitle(QStringLiteral("Quarndex"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(910, 500);
    LetContentScroll(this);  // a laptop at 150 % text is less than 500 logical pixels high
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, BackgroundPicture(QSize(910, 500)));
    setPalette(palette);

    Heading(this, "RzLabel1", 18000, "Recent Projects", QRect(24, 26, 250, 26), 18);
    auto* open = new QToolButton(this);
    open->setObjectName(QStringLiteral("RzToolbarButton7"));
    SetComponentTag(open, 18005);
    open->setText(QStringLiteral("Open..."));
    open->setGeometry(24, 66, 140, 30);
    open->setCursor(Qt::PointingHandCursor);
    connect(open, &QToolButton::clicked, this, &Tfrm_Begin::RzToolbarButton7Click);
    Heading(this, "RzLabel3", 18010, "Template Projects", QRect(314, 26, 400, 26), 18);

    const QSize picture(120, 86);
    // Counts templates only, four to a row: slot 5 is column 1, row 1, with its picture at (460,
    // 284) and its label at y = 374.
    int templateSlot = 0;
    for (const ProjectButton& b : kButtons) {
        QRect pictureAt;
        QRect labelAt;
        if (b.blank) {
            pictureAt = QRect(QPoint(24, 300), QSize(180, 120));
            labelAt = QRect(24, 426, 250, 40);
        } else {
            const int column = templateSlot % 4;
            const int row = templateSlot / 4;
            ++templateSlot;
            pictureAt = QRect(QPoint(314 + column * 146, 70 + row * 214), picture);
            labelAt = QRect(314 + column * 146, 160 + row * 214, 136, 110);
        }
        auto* button = new QToolButton(this);
        // projectButton looks the button up by this name, so the two patterns must agree.
        button->setObjectName(QStringLiteral("RzBmpButton%1").arg(b.number));
        button->setAutoRaise(true);
        button->setIcon(QIcon(ProjectPicture(b.number, b.blank, pictureAt.size())));
        button->setIconSize(pictureAt.size());
        button->setGeometry(pictureAt.adjusted(-2, -2, 2, 2));
        button->setCursor(Qt::PointingHandCursor);
        const int number = b.number;
        connect(button, &QToolButton::clicked, this, [this, number] { RzBmpButtonClick(number); });
        Heading(this, b.labelName, b.labelTag, b.caption, labelAt, b.blank ? 15 : 11);
    }
    ApplyDpiRule(this);  // AfterConstruction
}

void Tfrm_Begin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // centring then would undo the user's own placement.
    if (!event->spontaneous()) CentreWindowOn(this, parentWidget());
}

QToolButton* Tfrm_Begin::projectButton(int number) const {
    return findChild<QToolButton*>(QStringLiteral("RzBmpButton%1").arg(number));
}

void Tfrm_Begin::ShowModal() {
    FormShow();
    RunModalDialog(*this);
    FormClose();
}

// Works once per main window: the flag is cleared whether settings were loaded or first written,
// so later showings keep the language in force.
void ReadSettingsOnce(TForm1& form) {
    if (!form.FirstStartPageShowing) return;
    if (QFileInfo::exists(SettingsFile())) {
        LoadSettings();
        LanguageCode = LanguageCodeFromText(LanguageIdText);
    } else {
        // A first run: the program's own defaults, English and SI.
        SaveSettings();
    }
    form.FirstStartPageShowing = false;
}

// The settings come first because they may set LanguageCode, which the language command uses next.
void Tfrm_Begin::FormShow() {
    StartPageClosedByProject = false;
    // The closing slash is needed: RzBmpButtonClick appends the template's file name directly.
    StartFolder = QDir(ProgramFolder()).absolutePath().toStdString() + "/";
    ReadSettingsOnce(form_);
    form_.RunLanguageCommandOf(LanguageCode);
    TranslateForm(this);
    // The system a template is converted to when the page closes: the one the user prefers,
    // never the SI the page itself switches to below.
    SavedUnitSystem = PreferredUnitSystem();
    form_.SI1Click();
}

// After Open or the close box the flag is false, so neither the unit switch nor the product window
// follows.
void Tfrm_Begin::FormClose() {
    if (!StartPageClosedByProject) return;
    switch (SavedUnitSystem) {
    case 0: form_.SI1Click(); break;
    case 1: form_.Tech1Click(); break;
    case 2: form_.Imp1Click(); break;
    default: break;
    }
    if (form_.commands().ShowProductWindow) form_.commands().ShowProductWindow();
}

void Tfrm_Begin::RzBmpButtonClick(int number) {
    const ProjectButton* b = FindButton(number);
    if (b == nullptr) return;
    // New's question comes first: Cancel (or a save that did not happen) keeps the project and
    // leaves the page as its close box does.
    form_.New1Click();
    if (!ProjectUnchanged) {
        StartPageClosedByProject = false;
        reject();
        return;
    }
    StartPageClosedByProject = true;
    accept();
    MainWindowCommands& c = form_.commands();
    if (c.PanelResultsClear) c.PanelResultsClear();
    if (b->showInput) {
        // Acts only when the box is not yet ticked, so the handler does not run again for a state
        // already shown. setChecked emits no clicked signal, hence the direct call.
        if (auto* showInput = form_.showInputBox(); showInput && !showInput->isChecked()) {
            showInput->setChecked(true);
            if (c.RzCheckBox1Click) c.RzCheckBox1Click();
        }
    }
    const QString fileName = QString::fromLatin1(TemplateFileNames[b->templateIndex]);
    // Set before the reading, since the same path is passed to ReadProjectFile; the failure branch
    // then resets the project.
    CurrentFilePath = StartFolder + fileName.toStdString();
    if (ReadProjectFile(CurrentFilePath)) {
        CurrentFileName = QFileInfo(fileName).completeBaseName().toStdString();
        files_.UpdateCaption();
    } else {
        // A missing or unreadable template must not leave its path for Save.
        form_.ResetToNewProject();
    }
    form_.ShowProjectInfo();
    files_.AfterProjectRead();
    // The old results were cleared above and the new project has not been run, so there is nothing
    // to preview.
    SetEnabledByObjectName(&form_, "rzbtn_preview", false);
    SectionView* view = form_.sectionView();
    view->RedrawSection();

    SetEnabledByObjectName(&form_, "rzbtn_calculate", !b->blank);
    form_.viewState().RenderViewResetPending = true;
    // The mode must be set before RzRadioGroup2Click, which runs for the templates too, with the
    // mode they found.
    if (b->blank) view->setModeItem(0);
    view->RzRadioGroup2Click();
}

// The page is dismissed before Open1Click starts, and the cleared flag keeps FormClose from
// switching the units of whatever gets opened.
void Tfrm_Begin::RzToolbarButton7Click() {
    StartPageClosedByProject = false;
    reject();
    if (form_.commands().PanelResultsClear) form_.commands().PanelResultsClear();
    files_.Open1Click();
}

}  // namespace quarn

#include "products/serviceability_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QWindow>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "model/catalogue.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "products/product_database.h"
#include "products/serviceability_wall_view.h"
#include "products/zmt_pictures.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/common/window_placement.h"
#include "ui/main_window/input_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section_view/section_view.h"

namespace quarn {

QPointer<Tfrm_ZMT> frm_ZMT;

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int tag = 0) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(l, tag);
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int tag = 0) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (tag != 0) SetComponentTag(b, tag);
    return b;
}

/// The 10-pixel strip, the title and "&Ok" shared by the two information boxes.
QPushButton* InformationFrame(QDialog* box, const QString& title, int titleTag, QLabel** titleLabel) {
    auto* strip = new QWidget(box);
    strip->setObjectName(QStringLiteral("strip"));
    strip->setGeometry(0, 0, box->width(), 10);
    FillBackground(strip, WindowsColour(Tfrm_ZMT::kHeaderColour));
    box->setWindowTitle(title);
    // The caption follows the language as the title does.
    SetComponentTag(box, titleTag);
    *titleLabel = MakeLabel(box, "RzLabel1", title, titleTag);
    QFont f = (*titleLabel)->font();
    f.setBold(true);
    f.setPointSize(12);
    (*titleLabel)->setFont(f);
    (*titleLabel)->setGeometry(20, 20, box->width() - 40, 28);
    auto* ok = MakeButton(box, "RzBitBtn7", QStringLiteral("&Ok"));
    ok->setGeometry(box->width() - 110, box->height() - 42, 90, 28);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
    return ok;
}

void CentreOver(QWidget* window, const QWidget* owner) {
    if (owner == nullptr) return;
    CentreWindowOn(window, owner);
}

// The window's caption: the name of the check it shows, in the language in force, with the
// catalogue's double blank after the abbreviation closed up.
QString ServiceabilityCaption() {
    return QString::fromStdString(TranslateText("SLS  Serviceability Limit State", 150400)).simplified();
}

}  // namespace

// ---- Information boxes --------------------------------------------------------------------------

Tfrm_ZMT_Results_Inf::Tfrm_ZMT_Results_Inf(QWidget* parent) : ZmtInformationBox(parent) {
    setObjectName(QStringLiteral("frm_ZMT_Results_Inf"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(459, 296);  // sizeable
    QLabel* title = nullptr;
    ok_ = InformationFrame(this, QStringLiteral("ZMT Results"), 160000, &title);
    struct Row {
        int colour;
        int tag;
        const char* text;
    };
    const Row rows[] = {
        {ZmtGreenColour, 160100, "The Serviceability Limit State is satisfied."},
        {ZmtAmberColour, 160200,
         "Warning - Acceptability of calculated Serviceability Limit State to be evaluated "
         "depending on the category of structure."},
        {ZmtRedColour, 160300, "The Serviceability Limit State is not satisfied."},
    };
    int y = 62;
    int n = 1;
    for (const Row& r : rows) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image%1").arg(n));
        icon->setPixmap(VerdictSquare(r.colour));
        icon->setGeometry(20, y + 4, 28, 28);
        const QByteArray name = QStringLiteral("RzLabel%1").arg(n + 1).toLatin1();
        QLabel* text = MakeLabel(this, name.constData(), QString::fromUtf8(r.text), r.tag);
        text->setWordWrap(true);
        text->setGeometry(60, y, width() - 80, 40);
        y += 56;
        ++n;
    }
    RegisterTranslatedWindow(objectName(), this);
}

Tfrm_Alternative_Design_Inf::Tfrm_Alternative_Design_Inf(QWidget* parent) : ZmtInformationBox(parent) {
    setObjectName(QStringLiteral("frm_Alternative_Design_Inf"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(626, 287);
    FillBackground(this, Qt::white);
    QLabel* title = nullptr;
    ok_ = InformationFrame(this, QStringLiteral("Alternative Gabion Wall Design "), 201500, &title);
    auto bold = [](QLabel* l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    };
    QLabel* user = MakeLabel(this, "RzLabel2", QStringLiteral("User Defined"), 201600);
    bold(user);
    user->setGeometry(20, 58, 580, 20);
    QLabel* userText = MakeLabel(this, "RzLabel3",
        QStringLiteral("Serviceability Limit State analysis based on the wall designed by the user "
                       "in Menu > Wall Setup."),
        201700);
    userText->setWordWrap(true);
    userText->setGeometry(20, 78, 586, 34);
    QLabel* strong = MakeLabel(this, "RzLabel4", QStringLiteral("StrongFace"), 201800);
    bold(strong);
    strong->setGeometry(20, 118, 580, 20);
    QLabel* strongText = MakeLabel(this, "RzLabel5",
        QStringLiteral(
            "Serviceability Limit State analysis with Strong Face gabions in all layers.\n"
            "Strong Face gabion are an excellent solution for use when a gabion wall or revetment "
            "needs a stronger face than normal.\n"
            "The units can be used where there are higher loads within the gabion structure or in "
            "a situation where a higher abrasion resistance is required on the face of the "
            "gabion.\n"
            "This can occur for example in river or lake works where there is the risk of ice "
            "movement and increased potential for damage."),
        201900);
    strongText->setWordWrap(true);
    strongText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    strongText->setGeometry(20, 136, 586, 104);
    paragraphs_ = {{{user, userText}, {strong, strongText}}};
    RegisterTranslatedWindow(objectName(), this);
}

void Tfrm_Alternative_Design_Inf::fitTexts() {
    // Each heading over its paragraph, the paragraph as tall as its words need in the box's
    // language (never shorter than drawn for English), the OK button under the last one.
    constexpr int kDesignHeights[2] = {34, 104};
    int y = 58;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        auto [heading, text] = paragraphs_[i];
        heading->move(20, y);
        y += i == 0 ? 20 : 18;
        const int h = std::max(kDesignHeights[i], text->heightForWidth(text->width()));
        text->setGeometry(20, y, text->width(), h);
        y += h + 6;
    }
    const int height = std::max(287, y - 6 + 5 + 42);
    setFixedSize(width(), height);
    ok_->move(width() - 110, height - 42);
}

void ZmtInformationBox::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        fitTexts();
        CentreOver(this, Form1);
    }
    QDialog::showEvent(event);
}

// ---- The window ---------------------------------------------------------------------------------

Tfrm_ZMT::Tfrm_ZMT(ServiceabilityLinks links, QWidget* parent)
    : QDialog(parent), links_(std::move(links)) {
    setObjectName(QStringLiteral("frm_ZMT"));
    setWindowTitle(ServiceabilityCaption());
    // A single border with the system menu only: no resizing by the person.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    FillBackground(this, Qt::white);
    buildComponents();
    RegisterTranslatedWindow(objectName(), this);
    ApplyDpiRule(this);  // AfterConstruction
}

Tfrm_ZMT::~Tfrm_ZMT() = default;

void Tfrm_ZMT::buildComponents() {
    RzPanel1_ = new QWidget(this);
    RzPanel1_->setObjectName(QStringLiteral("RzPanel1"));
    FillBackground(RzPanel1_, WindowsColour(kHeaderColour));
    lb_ZMT_ = MakeLabel(RzPanel1_, "lb_ZMT", QStringLiteral("Results"), kResultsTag);
    QFont big = lb_ZMT_->font();
    big.setPixelSize(26);
    lb_ZMT_->setFont(big);
    QPalette light = lb_ZMT_->palette();
    light.setColor(QPalette::WindowText, QColor(245, 245, 245));
    lb_ZMT_->setPalette(light);
    lb_ZMT_->setGeometry(16, 8, 120, 34);
    lb_title_ = MakeLabel(RzPanel1_, "lb_title", QStringLiteral("| "));
    QFont titleFont = lb_title_->font();
    titleFont.setPixelSize(18);
    lb_title_->setFont(titleFont);
    lb_title_->setPalette(light);
    lb_title_->setGeometry(140, 12, 760, 28);

    // Bound by the printed report and the run over all standards; disabled until then.
    RzBitBtn1_ = MakeButton(RzPanel1_, "RzBitBtn1", QStringLiteral("Print report"), kPrintReportTag);
    RzBitBtn17_ = MakeButton(RzPanel1_, "RzBitBtn17", QStringLiteral("Run ALL NORMATIVES "), 5255);
    for (QPushButton* b : {RzBitBtn1_, RzBitBtn17_}) {
        b->setEnabled(false);
        QFont f = b->font();
        f.setPixelSize(11);  // both captions fit the 135 pixels between the two buttons
        b->setFont(f);
        b->resize(130, 30);
    }

    PageC_ZMT_ = new QStackedWidget(this);  // a page control whose tabs are hidden
    PageC_ZMT_->setObjectName(QStringLiteral("PageC_ZMT"));
    TabSheet1_ = new QWidget;
    TabSheet1_->setObjectName(QStringLiteral("TabSheet1"));
    FillBackground(TabSheet1_, Qt::white);
    TabSheet2_ = new QWidget;
    TabSheet2_->setObjectName(QStringLiteral("TabSheet2"));
    PageC_ZMT_->addWidget(TabSheet1_);
    PageC_ZMT_->addWidget(TabSheet2_);
    PageC_ZMT_->setCurrentWidget(TabSheet1_);
    for (int k = 1; k <= 20; ++k) {
        const QByteArray sig = QStringLiteral("Sig_%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray def = QStringLiteral("Def_%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
        sig_[static_cast<size_t>(k)] = MakeLabel(TabSheet2_, sig.constData(), QString::fromUtf8("σ = "));
        def_[static_cast<size_t>(k)] = MakeLabel(TabSheet2_, def.constData(), QString::fromUtf8("ε = "));
        sig_[static_cast<size_t>(k)]->move(10, 20 * k);
        def_[static_cast<size_t>(k)]->move(120, 20 * k);
    }

    // The colour mode of the gabion panels; only "color gabion" is ever used.
    rg_color_ = new QGroupBox(this);
    rg_color_->setObjectName(QStringLiteral("rg_color"));
    auto* column = new QVBoxLayout(rg_color_);
    const char* items[] = {"color curves", "color gabion", "gabion texture"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(items[i]), rg_color_);
        item->setObjectName(QStringLiteral("rg_color_%1").arg(i));
        item->setChecked(i == 1);
        column->addWidget(item);
    }
    rg_color_->hide();
}

Tfrm_ZMT_Wall* Tfrm_ZMT::wallView() const { return view_; }

QLabel* Tfrm_ZMT::Sig(int k) const { return k >= 1 && k <= 20 ? sig_[static_cast<size_t>(k)] : nullptr; }
QLabel* Tfrm_ZMT::Def(int k) const { return k >= 1 && k <= 20 ? def_[static_cast<size_t>(k)] : nullptr; }

void Tfrm_ZMT::setInformationBoxes(Tfrm_ZMT_Results_Inf* results, Tfrm_Alternative_Design_Inf* design) {
    resultsInfo_ = results;
    designInfo_ = design;
}

int Tfrm_ZMT::showModal() {
    modalShowing_ = true;
    const int result = RunModalDialog(*this);
    modalShowing_ = false;
    return result;
}

void Tfrm_ZMT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!watchingHandle_ && windowHandle() != nullptr) {
        watchingHandle_ = true;
        windowHandle()->installEventFilter(this);
    }
    if (!event->spontaneous()) FormShow();
}

void Tfrm_ZMT::done(int result) {
    FormClose();
    QDialog::done(result);
}

void Tfrm_ZMT::setClientSize(int width, int height) {
    if (size() == QSize(width, height)) return;
    setFixedSize(width, height);
    FormResize();
}

void Tfrm_ZMT::centreOnMainWindow() { CentreOver(this, links_.mainWindow); }

void Tfrm_ZMT::LayoutZmtButtons() {
    const ZmtButtonLefts lefts = LayoutZmtButtonLefts(width());
    RzBitBtn17_->move(lefts.runAll, 10);
    RzBitBtn17_->setVisible(true);
    RzBitBtn1_->move(lefts.printReport, 10);
    layOutHeaderTitles();
}

void Tfrm_ZMT::layOutHeaderTitles() {
    // The header's word ("Results", "Resultados", ...) takes the room its language needs; the
    // product title follows it up to the header's buttons.
    lb_ZMT_->resize(std::max(120, lb_ZMT_->sizeHint().width()), 34);
    const int left = std::max(140, lb_ZMT_->x() + lb_ZMT_->width() + 4);
    const int right = RzBitBtn1_->x() > left ? RzBitBtn1_->x() - 10 : left + 760;
    lb_title_->setGeometry(left, 12, std::min(760, right - left), 28);
}

void Tfrm_ZMT::FormShow() {
    setWindowTitle(ServiceabilityCaption());
    // The product the check ran with. Closed by its close box without a confirmed choice, the
    // product window leaves no chosen name but sets the default product in force: that one.
    const std::string& product = ChosenProductName.empty() ? MeshZmtText : ChosenProductName;
    lb_title_->setText(QStringLiteral("| ") + QString::fromStdString(product));
    title_ = lb_title_->text();
    const bool refitting = inRefit_;
    inRefit_ = true;  // the moves of this showing are its own
    fittedFrame_ = ownFrame_.isNull() ? ExpectedFrameMargins(this) : ownFrame_;
    layOutAtSize(fittingSize());
    centreOnMainWindow();
    inRefit_ = refitting;
}

ZmtClientSize Tfrm_ZMT::fittingSize() const {
    // As large as the rule asks where the screen holds it; on a smaller screen the window
    // gives way so that its frame stays inside the work area, and the wall view narrows.
    const int mainHeight = links_.mainWindow ? links_.mainWindow->height() : 0;
    const QRect area = PlacementArea(this);
    const QMargins frame = ownFrame_.isNull() ? ExpectedFrameMargins(this) : ownFrame_;
    return FitZmtClientSize(mainHeight, area.width() - frame.left() - frame.right(),
                            area.height() - frame.top() - frame.bottom());
}

void Tfrm_ZMT::layOutAtSize(ZmtClientSize size) {
    RzPanel1_->setGeometry(0, 0, size.width, kZmtHeaderHeight);
    setClientSize(size.width, height());
    setClientSize(width(), size.height);
    PageC_ZMT_->setGeometry(0, kZmtHeaderHeight, width() - kZmtPageWidthMargin,
                            height() - kZmtHeaderHeight - kZmtPageBottomMargin);
    layOutHeaderTitles();
    RzButton1Click();
    rg_colorClick();
}

void Tfrm_ZMT::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    refitToOwnFrame();
}

bool Tfrm_ZMT::eventFilter(QObject* watched, QEvent* event) {
    // The window manager may frame the window without moving it; the frame is known by the
    // time the window is first exposed. Sized afterwards, not inside the exposure.
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(this, [self = QPointer<Tfrm_ZMT>(this)] { if (self) self->refitToOwnFrame(); },
                                  Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void Tfrm_ZMT::refitToOwnFrame() {
    // Before its first framing the window can only expect the main window's frame, and a
    // maximised main window has no side borders, so the guess may fall short by the borders.
    if (inRefit_ || !isVisible() || windowHandle() == nullptr) return;
    const QMargins own = windowHandle()->frameMargins();
    if (own.isNull()) return;
    ownFrame_ = own;  // later showings fit for it from the start
    if (own == fittedFrame_) return;
    inRefit_ = true;
    fittedFrame_ = own;
    const ZmtClientSize size = fittingSize();
    if (size != ZmtClientSize{width(), height()}) {
        lb_title_->setText(title_);  // the new view starts on User Defined
        layOutAtSize(size);
    }
    KeepWindowOnScreen(this);
    inRefit_ = false;
}

void Tfrm_ZMT::FormResize() {
    // A size change inside a run step (or inside this) would replace the view being built.
    if (inResize_ || inRunStep_) return;
    inResize_ = true;
    RzPanel1_->setGeometry(0, 0, width(), kZmtHeaderHeight);
    LayoutZmtButtons();
    PageC_ZMT_->setGeometry(0, kZmtHeaderHeight, width(), height());
    if (view_ && view_->RzPanel2()) {
        view_->RzPanel2()->resize(view_->width(), view_->RzPanel2()->height());
        view_->RzPanel2()->update();
    }
    RzButton1Click();
    rg_colorClick();
    inResize_ = false;
}

void Tfrm_ZMT::RzButton1Click() {
    if (inRunStep_) return;
    inRunStep_ = true;
    // The old view leaves the page at once; it is freed later, since this step may run inside
    // one of its own handlers.
    if (Tfrm_ZMT_Wall* old = view_) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto* view = new Tfrm_ZMT_Wall(this);
    view_ = view;
    TabSheet1_->setGeometry(PageC_ZMT_->rect());  // the page as the page area is now
    view->setParent(TabSheet1_);
    view->setGeometry(TabSheet1_->rect());
    view->show();  // its showing lays it out and computes
    if (view_ == view && view->RzPanel2()) {
        view->RzPanel2()->resize(view->width(), view->RzPanel2()->height());
        view->RzPanel2()->update();
    }
    inRunStep_ = false;
}

void Tfrm_ZMT::rg_colorClick() {
    Tfrm_ZMT_Wall* view = view_;
    if (view == nullptr) return;
    for (int k = 1; k <= 20; ++k) {
        if (auto* img = view->part<QLabel>(QStringLiteral("Img%1").arg(k).toLatin1().constData())) img->hide();
    }
    auto name = [](const char* stem, int k) {
        return QStringLiteral("%1%2").arg(QString::fromLatin1(stem)).arg(k, 2, 10, QLatin1Char('0')).toLatin1();
    };
    for (int k = 1; k <= 20; ++k)
        if (auto* gab = view->part<QLabel>(name("gab_", k).constData()))
            gab->setProperty("colour", kGabionStartColour);
    for (int k = 1; k <= 20; ++k) {
        auto* gab = view->part<QLabel>(name("gab_", k).constData());
        auto* sf = view->part<QLabel>(name("SF_", k).constData());
        if (gab == nullptr || sf == nullptr) continue;
        const int colour = WindowsColourValue(sf->palette().color(QPalette::WindowText));
        gab->setProperty("colour", colour);
        FillBackground(gab, WindowsColour(colour));
    }
}

void Tfrm_ZMT::FormClose() {
    if (links_.selectViewMode) links_.selectViewMode(1);
    if (Tfrm_ZMT_Wall* view = view_) view->RzPanel7Click();
}

// ---- Binding ------------------------------------------------------------------------------------

Tfrm_ZMT* CreateServiceabilityWindow(TForm1& form, InputCommands* input) {
    if (frm_ZMT) return frm_ZMT;
    ServiceabilityLinks links;
    links.mainWindow = &form;
    QPointer<TForm1> main(&form);
    links.panelText = [main](PanelField field) {
        if (!main || !main->rzpanel_SF()) return PanelValueText(PanelResults[field].value);
        QLineEdit* f = main->rzpanel_SF()->factorField(field);
        return f ? f->text() : PanelValueText(PanelResults[field].value);
    };
    if (input != nullptr) links.wallSetup = input->Formwsetup();
    links.products = &ProductDatabase();
    links.wallSetupCommand = [main] {
        if (main && main->commands().Setup1Click) main->commands().Setup1Click();
    };
    links.runAll = [main] {
        if (main && main->runAllCommand()) main->runAllCommand()->All1Click();
    };
    links.selectViewMode = [main](int item) {
        if (!main || !main->sectionView()) return;
        main->sectionView()->setModeItem(item);
        main->sectionView()->RzRadioGroup2Click();
    };

    auto* window = new Tfrm_ZMT(std::move(links), &form);
    window->setInformationBoxes(new Tfrm_ZMT_Results_Inf(&form), new Tfrm_Alternative_Design_Inf(&form));
    frm_ZMT = window;
    QPointer<Tfrm_ZMT> shown(window);
    if (RunAllCommand* run = form.runAllCommand())
        run->setServiceabilityWindow([shown] { if (shown) shown->showModal(); },
                                     [shown] { return shown && shown->isModalShowing(); });
    return window;
}

}  // namespace quarn

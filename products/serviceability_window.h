// The serviceability check window (frm_ZMT): a header bar with the title and two buttons, and
// a page area whose only visible page holds the wall view (products/serviceability_wall_view.h),
// made anew by every showing and every change of size. It shows modally at the end of every
// run of all analyses. Two small information boxes of the check live here too.
//
// "Print report" and "Run ALL NORMATIVES " are placed and laid out here but stay disabled until
// the printed report and the run over all standards bind them (by object name or through the
// accessors below).
#pragma once

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <utility>

#include "model/run_all.h"
#include "products/serviceability_layout.h"

class QDomDocument;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace quarn {

class InputCommands;
class TForm1;
class TFormwsetup;
class Tfrm_ZMT_Wall;

/// What the window and its wall view reach of the rest of the program. Every member may be
/// empty; tests give their own.
struct ServiceabilityLinks {
    /// The window is centred on it and takes its height from it.
    QPointer<QWidget> mainWindow;
    /// The main window's result field's text (ned_SFSliding, ...).
    std::function<QString(PanelField)> panelText;
    /// The wall setup dialog: its layer grid and strong-face product list.
    QPointer<TFormwsetup> wallSetup;
    /// The product database the strong-face product is read from.
    const QDomDocument* products = nullptr;
    /// The main window's wall setup command (fill, show, on OK write back and redraw).
    std::function<void()> wallSetupCommand;
    /// The run of all analyses (the All command).
    std::function<void()> runAll;
    /// Sets the main window's view mode item (0 edit, 1 render) and switches to it.
    std::function<void(int item)> selectViewMode;
};

/// The two small boxes of the check: modal, centred on the main window, a coloured strip at the
/// top and "&Ok" (RzBitBtn7) that closes them.
class ZmtInformationBox : public QDialog {
    Q_OBJECT
public:
    explicit ZmtInformationBox(QWidget* parent = nullptr) : QDialog(parent) {}
    QPushButton* RzBitBtn7() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;
    /// Fits the box to its texts in the language in force (before each showing).
    virtual void fitTexts() {}
    QPushButton* ok_ = nullptr;
};

/// "ZMT Results": the three verdicts next to their colours.
class Tfrm_ZMT_Results_Inf : public ZmtInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_ZMT_Results_Inf(QWidget* parent = nullptr);
};

/// "Alternative Gabion Wall Design ": what the two options of the wall view compute.
class Tfrm_Alternative_Design_Inf : public ZmtInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_Alternative_Design_Inf(QWidget* parent = nullptr);

protected:
    void fitTexts() override;

private:
    std::array<std::pair<QLabel*, QLabel*>, 2> paragraphs_{};  // heading, paragraph
};

class Tfrm_ZMT : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHeaderColour = 6973952;  // RGB 0, 106, 106
    static constexpr int kGabionStartColour = 16449792;
    static constexpr int kResultsTag = 152800;
    static constexpr int kPrintReportTag = 160400;

    explicit Tfrm_ZMT(ServiceabilityLinks links, QWidget* parent = nullptr);
    ~Tfrm_ZMT() override;

    /// Shows the window modally through the dialog runner.
    int showModal();
    /// True from the start of showModal until it returns.
    bool isModalShowing() const { return modalShowing_; }

    void FormShow();
    void FormResize();
    /// The main window in render mode, then the wall view's "User Defined".
    void FormClose();
    /// The run step: a new wall view in the first page, shown (it lays out and computes).
    void RzButton1Click();
    /// Colour-gabion mode: pictures hidden, each gabion panel in its result label's colour.
    void rg_colorClick();
    void LayoutZmtButtons();
    /// The header word and the product title beside it, sized to the language in force.
    void layOutHeaderTitles();
    /// Client size in one step; runs FormResize when the size changes.
    void setClientSize(int width, int height);

    /// The title text of the last showing; the wall view's options append to it.
    const QString& ZmtWindowTitle() const { return title_; }

    const ServiceabilityLinks& links() const { return links_; }
    /// The current wall view (null before the first showing).
    Tfrm_ZMT_Wall* wallView() const;
    /// "Print report" (RzBitBtn1) and "Run ALL NORMATIVES " (RzBitBtn17), disabled until bound.
    QPushButton* printReportButton() const { return RzBitBtn1_; }
    QPushButton* runAllStandardsButton() const { return RzBitBtn17_; }
    QWidget* RzPanel1() const { return RzPanel1_; }
    QLabel* lb_ZMT() const { return lb_ZMT_; }
    QLabel* lb_title() const { return lb_title_; }
    QStackedWidget* PageC_ZMT() const { return PageC_ZMT_; }
    QWidget* TabSheet1() const { return TabSheet1_; }
    QWidget* TabSheet2() const { return TabSheet2_; }
    QGroupBox* rg_color() const { return rg_color_; }
    /// The σ and ε labels of the hidden page, 1..20.
    QLabel* Sig(int k) const;
    QLabel* Def(int k) const;

    Tfrm_ZMT_Results_Inf* resultsInformation() const { return resultsInfo_; }
    Tfrm_Alternative_Design_Inf* alternativeDesignInformation() const { return designInfo_; }
    void setInformationBoxes(Tfrm_ZMT_Results_Inf* results, Tfrm_Alternative_Design_Inf* design);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildComponents();
    void centreOnMainWindow();
    /// The client size the screen leaves for the frame as now known.
    ZmtClientSize fittingSize() const;
    /// Sizes the window, its header and page, and builds the wall view anew.
    void layOutAtSize(ZmtClientSize size);
    /// Once the window manager has framed the window: a frame other than the one expected
    /// sizes the window again so that the frame lies inside the work area.
    void refitToOwnFrame();

    ServiceabilityLinks links_;
    QPointer<Tfrm_ZMT_Wall> view_;
    QString title_;
    bool modalShowing_ = false;
    bool inRunStep_ = false;
    bool inResize_ = false;
    bool inRefit_ = false;
    QMargins fittedFrame_;  // the frame the size was fitted for
    QMargins ownFrame_;     // the frame the window manager last gave the window
    bool watchingHandle_ = false;

    QWidget* RzPanel1_ = nullptr;
    QLabel* lb_ZMT_ = nullptr;
    QLabel* lb_title_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    QPushButton* RzBitBtn17_ = nullptr;
    QStackedWidget* PageC_ZMT_ = nullptr;
    QWidget* TabSheet1_ = nullptr;
    QWidget* TabSheet2_ = nullptr;
    QGroupBox* rg_color_ = nullptr;
    std::array<QLabel*, 21> sig_{};
    std::array<QLabel*, 21> def_{};
    QPointer<Tfrm_ZMT_Results_Inf> resultsInfo_;
    QPointer<Tfrm_Alternative_Design_Inf> designInfo_;
};

/// The window of the run (frm_ZMT), null until CreateServiceabilityWindow.
extern QPointer<Tfrm_ZMT> frm_ZMT;

/// Creates the window and its two information boxes (dialogs of the main window, freed with it)
/// with the links to the main window's results, wall setup, run and view mode, and makes it the
/// window the run of all analyses shows at its end. `input`: the input commands whose wall setup
/// dialog the view fills and reads (may be null). Once; later calls return the window.
Tfrm_ZMT* CreateServiceabilityWindow(TForm1& form, InputCommands* input);

}  // namespace quarn

#include "ui/common/progress_windows.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "model/results.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/common/window_pictures.h"
#include "ui/common/window_placement.h"

namespace quarn {

namespace {

constexpr int kBandHeight = 36;
// The run's Cancel: the analysis commands' Cancel message number.
constexpr int kCancelTag = 5060;
constexpr int kCancelWidth = 90;

QColor WindowsColour(unsigned value) {
    // Windows colour values keep red in the low byte.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The picture band with the title label on it.
QLabel* MakeBand(QWidget* window, int width, QLabel** title) {
    auto* band = new QLabel(window);
    band->setObjectName(QStringLiteral("img_band"));
    band->setGeometry(0, 0, width, kBandHeight);
    band->setPixmap(DrawBandPicture(band->size()));

    auto* label = new QLabel(QStringLiteral("Information"), window);
    label->setObjectName(QStringLiteral("RzLabel2"));
    SetComponentTag(label, SolveProgressWindow::kTitleTag);
    label->setGeometry(12, 0, width - 24, kBandHeight);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    *title = label;
    // The title label is also the window's caption; without one X11 shows the program file's name.
    window->setWindowTitle(label->text());
    return band;
}

QWidget* MakeDarkPanel(QWidget* window, const QRect& geometry) {
    auto* panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("RzPanel1"));
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, WindowsColour(kProgressPanelColour));
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
    return panel;
}

QLabel* MakeInfoLabel(QWidget* panel, const QString& name, const QString& text, int tag, int y) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    if (tag != 0) SetComponentTag(label, tag);
    label->setGeometry(12, y, panel->width() - 24, 20);
    return label;
}

QProgressBar* MakeBar(QWidget* panel, int y) {
    auto* bar = new QProgressBar(panel);
    bar->setObjectName(QStringLiteral("rzprgbar_calculate"));
    bar->setGeometry(12, y, panel->width() - 24, 18);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

}  // namespace

SolveProgressWindow::SolveProgressWindow(QWidget* mainWindow, PauseFunction pause)
    : QDialog(mainWindow, Qt::Tool), pause_(PauseOrSleep(std::move(pause))) {
    setObjectName(QStringLiteral("frm_Solve"));
    setFixedSize(kClientWidth, kClientHeight);
    band_ = MakeBand(this, kClientWidth, &RzLabel2_);
    panel_ = MakeDarkPanel(this, QRect(0, kBandHeight, kClientWidth, kClientHeight - kBandHeight));
    lb_info_ = MakeInfoLabel(panel_, QStringLiteral("lb_info"), QStringLiteral("Solving..."),
                             kInfoTag, 16);
    rzprgbar_calculate_ = MakeBar(panel_, 48);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kTimerMilliseconds);
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &SolveProgressWindow::Timer1Timer);
    ApplyDpiRule(this);
}

void SolveProgressWindow::FormShow() {
    TranslateForm(this);
    setWindowTitle(RzLabel2_->text());
    setWindowOpacity(kOpacityAlpha / 255.0);
    // Counted from the showing: a timer that fired before the window was up would close a
    // window that is not open yet and leave the modal call waiting for ever.
    Timer1_->start();
}

void SolveProgressWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreWindowOn(this, parentWidget());
        FormShow();
    }
    QDialog::showEvent(event);
}

void SolveProgressWindow::Timer1Timer() {
    Timer1_->stop();
    for (int percent = 1; percent <= 100; ++percent) {
        rzprgbar_calculate_->setValue(percent);
        // Paint now: the pauses keep the event loop from doing it.
        if (rzprgbar_calculate_->isVisible()) rzprgbar_calculate_->repaint();
        pause_(1);
    }
    for (int i = 0; i < 100; ++i) pause_(1);
    pause_(100);
    close();
}

void RunSolveProgress(QWidget* mainWindow, PauseFunction pause, int timerMilliseconds) {
    auto window = std::make_unique<SolveProgressWindow>(mainWindow, std::move(pause));
    window->timer()->setInterval(timerMilliseconds);
    RunModalDialog(*window);
}

SolveAllProgressWindow::SolveAllProgressWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frm_solve_all"));
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kClientWidth / 2, kClientHeight);
    band_ = MakeBand(this, kClientWidth, &RzLabel2_);
    panel_ = MakeDarkPanel(this, QRect(0, kBandHeight, kClientWidth, kClientHeight - kBandHeight));
    lb_info_ = MakeInfoLabel(panel_, QStringLiteral("lb_info"), QStringLiteral("Solving..."),
                             SolveProgressWindow::kInfoTag, 12);
    RzLabel1_ = MakeInfoLabel(panel_, QStringLiteral("RzLabel1"), QString(), 0, 40);
    rzprgbar_calculate_ = MakeBar(panel_, 76);
    btn_cancel_ = new QPushButton(QStringLiteral("Cancel"), panel_);
    btn_cancel_->setObjectName(QStringLiteral("btn_cancel"));
    SetComponentTag(btn_cancel_, kCancelTag);
    btn_cancel_->setGeometry(panel_->width() - 12 - kCancelWidth, 98, kCancelWidth, 22);
    connect(btn_cancel_, &QPushButton::clicked, this, [] { AbortRequested = 1; });
    // The texts name standards and approaches whose names can be long, and the approaches run
    // side by side are listed together: they break into lines rather than being cut.
    for (QLabel* label : {lb_info_, RzLabel1_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // A label whose text changes asks its parent to lay out again.
    panel_->installEventFilter(this);
}

void SolveAllProgressWindow::fitTexts() {
    if (fitting_) return;
    fitting_ = true;
    const int w = std::max(1, width() - 24);
    constexpr int kLineHeight = 20;
    int y = 12;
    for (QLabel* label : {lb_info_, RzLabel1_}) {
        const int h = std::max(kLineHeight, label->heightForWidth(w));
        label->setGeometry(12, y, w, h);
        y += h + 8;
    }
    y += 8;
    rzprgbar_calculate_->setGeometry(12, y, w, rzprgbar_calculate_->height());
    y += rzprgbar_calculate_->height() + 4;
    btn_cancel_->move(width() - 12 - btn_cancel_->width(), y);
    y += btn_cancel_->height() + 2;
    const int height = std::max(kClientHeight, kBandHeight + y);
    panel_->setGeometry(0, kBandHeight, width(), height - kBandHeight);
    if (height != this->height()) resize(width(), height);
    fitting_ = false;
}

bool SolveAllProgressWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::LayoutRequest) fitTexts();
    return QWidget::eventFilter(watched, event);
}

void SolveAllProgressWindow::ShowOnTop() {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal != nullptr && modal != this ? modal : mainWindow_;
    if (parentWidget() != owner) setParent(owner, windowFlags());
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void SolveAllProgressWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        fitTexts();
        CentreWindowOn(this, mainWindow_);
        setWindowTitle(RzLabel2_->text());
    }
    QWidget::showEvent(event);
}

void SolveAllProgressWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Back to the main window: the window it was shown over may go before the program does.
    if (!event->spontaneous() && parentWidget() != mainWindow_) setParent(mainWindow_, windowFlags());
}

}  // namespace quarn

namespace quarn {

void SolveAllProgressWindow::resizeEvent(QResizeEvent* event) {
    // Sizeable: the band, the panel and what spans them follow the width.
    const int w = width();
    band_->setGeometry(0, 0, w, kBandHeight);
    band_->setPixmap(DrawBandPicture(band_->size()));
    RzLabel2_->setGeometry(12, 0, w - 24, kBandHeight);
    panel_->setGeometry(0, kBandHeight, w, height() - kBandHeight);
    // A new width may need more or fewer lines.
    fitTexts();
    QWidget::resizeEvent(event);
}

}  // namespace quarn

#include "ui/common/splash_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>

#include <clocale>

#include "ui/common/dpi_rule.h"
#include "ui/common/window_pictures.h"
#include "ui/common/window_placement.h"

namespace quarn {

std::int32_t SplashFinished = 0;

void ApplyProgramNumberFormat() {
    // The engineering core formats and parses numbers without any locale ("." always). What
    // is left is Qt's own number handling (spin boxes, validators, QLocale::toString) and the
    // C library, which QApplication sets from the environment: both get the C conventions,
    // decimal "." and thousands ",".
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

namespace {

QString ProgramFolder() {
    const QByteArray overridden = qgetenv("QUARN_PROGRAM_DIR");
    if (!overridden.isEmpty()) return QString::fromLocal8Bit(overridden);
    return QCoreApplication::applicationDirPath();
}

}  // namespace

SplashWindow::SplashWindow(PauseFunction pause, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      pause_(PauseOrSleep(std::move(pause))) {
    setObjectName(QStringLiteral("frm_Splash"));
    setFixedSize(kClientWidth, kClientHeight);

    img_Splah_ = new QLabel(this);
    img_Splah_->setObjectName(QStringLiteral("img_Splah"));
    img_Splah_->setGeometry(0, 0, kClientWidth, 360);
    img_Splah_->setPixmap(DrawSplashPicture(img_Splah_->size()));

    RzLabel1_ = new QLabel(this);
    RzLabel1_->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1_->setGeometry(kClientWidth - 330, 364, 320, 18);
    RzLabel1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    loadingLabel_ = new QLabel(QStringLiteral("Loading system..."), this);
    loadingLabel_->setObjectName(QStringLiteral("lb_loading"));
    loadingLabel_->setGeometry(10, 364, 300, 18);

    RzProgressBar1_ = new QProgressBar(this);
    RzProgressBar1_->setObjectName(QStringLiteral("RzProgressBar1"));
    RzProgressBar1_->setGeometry((kClientWidth - 667) / 2, 387, 667, 6);
    RzProgressBar1_->setRange(0, 100);
    RzProgressBar1_->setValue(0);
    RzProgressBar1_->setTextVisible(false);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kTimerMilliseconds);
    connect(Timer1_, &QTimer::timeout, this, &SplashWindow::Timer1Timer);
    // Enabled from creation, like the rest of the start-up it waits for.
    Timer1_->start();

    // Creation step.
    ApplyProgramNumberFormat();
    RzLabel1_->setText(QString::fromUtf8(kVersionText));
    programFolder_ = ProgramFolder();

    ApplyDpiRule(this);
    CentreWindowOn(this, nullptr);
}

void SplashWindow::Timer1Timer() {
    Timer1_->stop();
}

void SplashWindow::RunClosingAnimation() {
    for (int percent = 1; percent <= 100; ++percent) {
        RzProgressBar1_->setValue(percent);
        // Paint now: the pauses keep the event loop from doing it.
        if (RzProgressBar1_->isVisible()) RzProgressBar1_->repaint();
        pause_(kStepPauseMilliseconds);
    }
    pause_(kFinalPauseMilliseconds);
    SplashFinished = 1;
    animationDone_ = true;
}

void SplashWindow::FormCloseQuery(bool& canClose) {
    canClose = !Timer1_->isActive();
    // A later query (the window being closed after start-up hid it) does not replay the
    // four-second animation.
    if (canClose && !animationDone_) RunClosingAnimation();
}

bool SplashWindow::MayClose() {
    bool canClose = false;
    FormCloseQuery(canClose);
    return canClose;
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    if (MayClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace quarn

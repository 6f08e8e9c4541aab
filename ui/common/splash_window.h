// The splash window shown while the program starts.
//
// Creating it fixes the program-wide number format and shows the version text. Its timer fires
// once, 400 ms after the window is created; until then the start-up loop's close query is answered no.
// The first query after that runs the closing animation (the bar through 1..100 % with a
// 10 ms pause per step, then a 3000 ms pause), sets SplashFinished and answers yes.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

#include "ui/common/window_pause.h"

class QCloseEvent;
class QLabel;
class QProgressBar;
class QTimer;

namespace quarn {

/// 1 once the splash window's closing animation has ended; the start-page handler clears it.
extern std::int32_t SplashFinished;

/// The version text shown by the splash window and the about box.
inline constexpr char kVersionText[] = "QUARN 3.1 r3.1.06| 2023.10.16";

/// Makes every number shown or read by the desktop use "." for decimals and "," for
/// thousands, whatever the system settings say.
void ApplyProgramNumberFormat();

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 686;
    static constexpr int kClientHeight = 399;
    static constexpr int kTimerMilliseconds = 400;
    static constexpr int kStepPauseMilliseconds = 10;
    static constexpr int kFinalPauseMilliseconds = 3000;

    /// Runs the creation step. An empty pause sleeps for real.
    explicit SplashWindow(PauseFunction pause = {}, QWidget* parent = nullptr);

    /// The close query: canClose becomes true exactly when Timer1 has fired; the first time it
    /// does, the closing animation runs before the answer.
    void FormCloseQuery(bool& canClose);
    /// The close query as a plain answer.
    bool MayClose();

    /// Timer1's handler: fires once, then disables the timer.
    void Timer1Timer();

    QTimer* timer() const { return Timer1_; }
    QLabel* versionLabel() const { return RzLabel1_; }
    QProgressBar* progressBar() const { return RzProgressBar1_; }
    /// The program folder noted at creation.
    const QString& programFolder() const { return programFolder_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RunClosingAnimation();

    PauseFunction pause_;
    QLabel* img_Splah_ = nullptr;
    QLabel* RzLabel1_ = nullptr;
    QLabel* loadingLabel_ = nullptr;
    QProgressBar* RzProgressBar1_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QString programFolder_;
    bool animationDone_ = false;
};

}  // namespace quarn

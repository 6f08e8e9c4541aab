// The offscreen platform with one screen of a chosen size (its own is 800 x 600), for the
// QApplication a fixture creates after this object: a window maximised on it takes the screen,
// and window placement sees it as the work area.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace quarn::testing {

class OffscreenScreen {
public:
    /// name: a file-name part, so that tests run side by side with other screens do not
    /// share one description.
    OffscreenScreen(const char* name, int width, int height) : saved_(qgetenv("QT_QPA_PLATFORM")) {
        const QString config = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/screen_%1.json").arg(QLatin1String(name));
        // Written whole and renamed into place: a test beside this one never reads it half
        // written.
        QSaveFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2, "height": %3,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(QLatin1String(name))
                           .arg(width)
                           .arg(height)
                           .toUtf8());
            file.commit();
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    ~OffscreenScreen() { qputenv("QT_QPA_PLATFORM", saved_); }
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

private:
    QByteArray saved_;
};

}  // namespace quarn::testing

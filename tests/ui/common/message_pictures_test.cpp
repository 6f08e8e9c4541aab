// Pictures of the message dialogs and the text query, written under the test output folder
// for a person to look at (icon, wrapping, buttons, focus frame). Not a picture comparison:
// each dialog is shown, made active and grabbed through the runner, and the test checks only
// that something was drawn at the dialog's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "dialog_test_support.h"
#include "ui/common/app_title.h"
#include "ui/common/message_dialogs.h"

using namespace quarn;
using quarn::testing::DialogTest;

namespace {

class MessagePicturesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    // Answers the next dialog by grabbing it into `file` and closing it with the cancel result.
    void GrabNextInto(const char* file) {
        answer_ = [this, file](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            Drain();
            const QImage image = d.grab().toImage();
            EXPECT_FALSE(image.isNull()) << file;
            EXPECT_EQ(image.size(), d.size()) << file;
            EXPECT_TRUE(Varied(image)) << file;
            EXPECT_TRUE(image.save(folder_ + QLatin1Char('/') + QString::fromLatin1(file))) << file;
            d.done(kResultCancel);
            return d.result();
        };
    }

    // More than one colour: the text and the controls were drawn.
    static bool Varied(const QImage& image) {
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                if (image.pixel(x, y) != first) return true;
        return false;
    }

    const QString folder_ = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/screenshots");
};

}  // namespace

TEST_F(MessagePicturesTest, YesNoCancelConfirmation) {
    GrabNextInto("message_confirm_yes_no_cancel.png");
    ShowMessageBox(QStringLiteral("The project has been changed. Save the changes before closing?"),
                   MessageType::Confirmation, kButtonsYesNoCancel);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(MessagePicturesTest, ErrorWithALongPathWithoutBlanks) {
    GrabNextInto("message_error_long_path.png");
    const QString path =
        QStringLiteral("/home/engineer/projects/") +
        QStringLiteral("retaining_walls_2026/north_embankment_section_").repeated(4) +
        QStringLiteral("final_design_revision_C.qxs");
    ShowMessageBox(QStringLiteral("Cannot open file ") + path, MessageType::Error, kButtonsOk);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(MessagePicturesTest, OneWordNotice) {
    GrabNextInto("message_notice_one_word.png");
    ShowNotice(QStringLiteral("Done"));
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(MessagePicturesTest, TextQuery) {
    GrabNextInto("ask_text.png");
    QString value = QStringLiteral("Gabion wall, section A-A");
    AskText(QStringLiteral("Project title"), QStringLiteral("Title of the project:"), value);
    EXPECT_EQ(shown_.size(), 1u);
}

// The program's own message dialogs, built offscreen and answered through the scripted runner.
#include "ui/common/message_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "dialog_test_support.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// Checks the message dialogs in two ways. BuildMessageForm returns a form that is never run, for
// looking at captions, layout and the default and cancel buttons; ShowMessageBox, ShowNotice and
// their At variants run the dialog, and the lambda in answer_ supplies the modal result they
// return. Expected sizes are computed from the dialog units of the form's own font through MulDiv,
// so they follow the font in use. The order of the names here is the order in which the buttons
// must stand.
const QStringList kAllButtonNames = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "Help"};
// Nine bits for the nine names above. UnusedBitsSelectNothing uses the complement, 0xFB00, so the
// two masks together cover all 16 bits without overlap.
constexpr MessageButtonSet kAllButtons = 0x04FF;  // bits 0..7 and 10

// sendEvent delivers at once, so result() already holds what the key did; a key that nothing
// handles leaves it as it was. The event carries a key code but no text.
int PressKey(QDialog& dialog, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    return dialog.result();
}

// Hands the close event straight to the dialog, which also serves for forms that were built and
// never shown.
int CloseBox(QDialog& dialog) {
    QCloseEvent close;
    QCoreApplication::sendEvent(&dialog, &close);
    return dialog.result();
}

// Both captions are read with fromUtf8; name only labels the trace of a failing row.
struct TypeCase {
    const char* name;
    MessageType type;
    const char* english;
    const char* spanish;  // UTF-8
};

// Custom is absent because it has neither a caption of its own nor an icon; it has a separate test
// below.
const TypeCase kTypeCases[] = {
    {"Warning", MessageType::Warning, "Warning", "Advertencia"},
    {"Error", MessageType::Error, "Error", "Error"},
    {"Information", MessageType::Information, "Information", "Informaci\xC3\xB3n"},
    {"Confirmation", MessageType::Confirmation, "Confirm", "Confirmar"},
};

class MessageDialogTest : public DialogTest {};

}  // namespace

TEST_F(MessageDialogTest, CaptionsAndIconsOfEachTypeWithoutCatalogue) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        auto form = BuildMessageForm(QStringLiteral("Some text"), c.type, kButtonsOk);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.english));
        EXPECT_NE(form->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Message"))->text(), QStringLiteral("Some text"));
    }
}

TEST_F(MessageDialogTest, CaptionsOfEachTypeFromTheSpanishCatalogue) {
    // Bound before the loop, so that every form in it is built under the Spanish catalogue.
    BindSpanish();
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.name);
        auto form = BuildMessageForm(QStringLiteral("x"), c.type, kButtonsOk);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.spanish));
    }
}

TEST_F(MessageDialogTest, CustomTypeHasTheApplicationTitleAndNoIconInAnyLanguage) {
    // The language without a catalogue must come first: BindSpanish is not undone inside the loop.
    for (bool spanish : {false, true}) {
        if (spanish) BindSpanish();
        auto form = BuildMessageForm(QStringLiteral("x"), MessageType::Custom, kButtonsOk);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarn test title"));
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Image")), nullptr);
    }
}

TEST_F(MessageDialogTest, NineButtonsInKindOrderWithBuiltInCaptions) {
    auto form = BuildMessageForm(QStringLiteral("x"), MessageType::Warning, kAllButtons);
    const auto shown = quarn::testing::Describe(*form);
    EXPECT_EQ(shown.buttonNames, kAllButtonNames);
    EXPECT_EQ(shown.buttonCaptions,
              QStringList({"&Yes", "&No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "Help"}));
}

TEST_F(MessageDialogTest, NineButtonCaptionsFromTheSpanishCatalogue) {
    BindSpanish();
    auto form = BuildMessageForm(QStringLiteral("x"), MessageType::Warning, kAllButtons);
    const auto shown = quarn::testing::Describe(*form);
    EXPECT_EQ(shown.buttonNames, kAllButtonNames);  // names stay, captions follow the language
    EXPECT_EQ(shown.buttonCaptions,
              QStringList({QString::fromUtf8("&S\xC3\xAD"), "&No", "Aceptar", "Cancelar", "Abortar",
                           "Reintentar", "Ignorar", "Todos", "Ayuda"}));
}

TEST_F(MessageDialogTest, UnusedBitsSelectNothing) {
    // Bits 8, 9 and 11..15.
    auto form = BuildMessageForm(QStringLiteral("x"), MessageType::Warning, 0xFB00);
    EXPECT_TRUE(form->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(form->defaultButton(), nullptr);
    EXPECT_EQ(form->cancelButton(), nullptr);
    // Even a form without a single button can be left: the close box gives Cancel.
    EXPECT_EQ(CloseBox(*form), kResultCancel);
}

TEST_F(MessageDialogTest, EachButtonGivesItsModalResult) {
    struct Case {
        const char* name;
        int result;
    };
    // The results are written as plain numbers to pin the values themselves, not just the
    // constants. Help is left out because pressing it does not end the dialog.
    const Case cases[] = {{"Yes", 6}, {"No", 7},     {"OK", 1},     {"Cancel", 2},
                          {"Abort", 3}, {"Retry", 4}, {"Ignore", 5}, {"All", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer_ = [&](QDialog& d) { return Click(d, QString::fromLatin1(c.name)); };
        EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Warning, kAllButtons, 0), c.result);
    }
}

TEST_F(MessageDialogTest, EnterEscAndCloseBoxOnEachButtonSet) {
    struct Case {
        const char* name;
        MessageButtonSet buttons;
        int enter, esc, closeBox;
    };
    // In these sets Enter gives Yes, else OK, else Retry. Esc gives Cancel, else No, else OK, and
    // does nothing for AbortRetryIgnore, which has none of the three. The close box gives Cancel
    // even where no such button exists: YesNo returns Yes, No and Cancel for the three ways.
    const Case cases[] = {
        {"YesNoCancel", kButtonsYesNoCancel, kResultYes, kResultCancel, kResultCancel},
        {"YesNo", kButtonsYesNo, kResultYes, kResultNo, kResultCancel},
        {"OK", kButtonsOk, kResultOk, kResultOk, kResultCancel},
        {"OKCancel", kButtonOk | kButtonCancel, kResultOk, kResultCancel, kResultCancel},
        {"RetryCancel", kButtonRetry | kButtonCancel, kResultRetry, kResultCancel, kResultCancel},
        {"AbortRetryIgnore", kButtonAbort | kButtonRetry | kButtonIgnore, kResultRetry, kResultNone,
         kResultCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer_ = [](QDialog& d) { return PressKey(d, Qt::Key_Return); };
        EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Confirmation, c.buttons, 0), c.enter);
        answer_ = [](QDialog& d) { return PressKey(d, Qt::Key_Escape); };
        EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Confirmation, c.buttons, 0), c.esc);
        answer_ = [](QDialog& d) { return CloseBox(d); };
        EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Confirmation, c.buttons, 0), c.closeBox);
    }
}

// A bare letter answers as the underlined letter of its button, in the language in force; a
// letter no button carries answers nothing.
TEST_F(MessageDialogTest, TheUnderlinedLetterAloneAnswers) {
    // A row with spanish set binds the catalogue for the rest of the test, so rows that rely on
    // the built-in captions must stand before the first Spanish one.
    struct Case {
        const char* name;
        bool spanish;
        int key;
        int result;
    };
    const Case cases[] = {
        {"Y is Yes", false, Qt::Key_Y, kResultYes},   {"N is No", false, Qt::Key_N, kResultNo},
        {"S is S\xC3\xAD", true, Qt::Key_S, kResultYes}, {"N is No in Spanish", true, Qt::Key_N, kResultNo},
        {"Q is nothing", false, Qt::Key_Q, kResultNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.spanish) BindSpanish();
        answer_ = [&c](QDialog& d) { return PressKey(d, c.key); };
        EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Confirmation, kButtonsYesNoCancel, 0),
                  c.result);
    }
}

TEST_F(MessageDialogTest, EnterPressesTheFocusedButton) {
    answer_ = [](QDialog& d) {
        // The window is shown first because a widget in a hidden window cannot take the keyboard
        // focus. Yes is what Enter gives on this set otherwise, so No proves that the focused
        // button wins.
        d.show();
        d.findChild<QPushButton*>(QStringLiteral("No"))->setFocus();
        return PressKey(d, Qt::Key_Return);
    };
    EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Confirmation, kButtonsYesNo, 0), kResultNo);
}

// The program's own title on a short notice reads whole under openbox at 96 dpi: its title bar
// writes the caption in DejaVu Sans Bold 8 pt and takes about 120 px more (a window icon, three
// buttons, padding): "QUARN WIN" read "QUA… WIN" in a notice 180 px wide and whole at 190.
TEST_F(MessageDialogTest, ShortNoticeLeavesRoomForTheWholeTitleUnderOpenbox) {
    // Set before the form is built, since the form's width depends on the caption.
    SetApplicationTitle(QStringLiteral("QUARN WIN"));
    auto form = BuildMessageForm(QStringLiteral("Done"), MessageType::Custom, kButtonsOk);
    QFont openboxTitle(QStringLiteral("DejaVu Sans"));
    openboxTitle.setPixelSize(11);  // 8 pt at 96 dpi
    openboxTitle.setBold(true);
    const int needed = QFontMetrics(openboxTitle).horizontalAdvance(QStringLiteral("QUARN WIN")) + 120;
    // Both widths go into the test report, where they help when another machine's fonts change the
    // outcome.
    RecordProperty("width", form->width());
    RecordProperty("needed", needed);
    EXPECT_GE(form->width(), needed);
    // A fixed floor beside the measured one, in case the font found here is narrower than the
    // title bar's.
    EXPECT_GE(form->width(), 190);
}

TEST_F(MessageDialogTest, OneWordNoticeIsAsWideAsItsButtonPlusMarginsOrItsTitle) {
    auto form = BuildMessageForm(QStringLiteral("Done"), MessageType::Custom, kButtonsOk);
    const DialogUnits du = DialogUnitsOf(form->font());
    // With a zero unit every expected size below would collapse to zero. As an example, du.x = 7
    // makes the button 88 px (87.5 rounded up) and each margin 14 px, so byButton is 116.
    ASSERT_GT(du.x, 0);
    // Client width = max(text width, one button) + 2 horizontal margins, the button being
    // 50/4 dialog units wide and a margin 8/4; but never so narrow that the title bar cuts the
    // caption (a short notice used to show "Quarn t… title").
    const int byButton = MulDiv(50, du.x, 4) + 2 * MulDiv(8, du.x, 4);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int byTitle = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Quarn test title")) + kMessageTitleBarChromeWidth;
    // Makes sure the title is the deciding width with these fonts; otherwise the next check would
    // not exercise that rule.
    ASSERT_GT(byTitle, byButton);
    EXPECT_EQ(form->width(), byTitle);
    // Height = text line + button + vertical spacing + 2 vertical margins.
    const auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
    // Each part is rounded by itself before adding. With du.y = 13 the button is 23, the spacing
    // 16 and the margins 13 each, so the form is 65 px taller than its text.
    EXPECT_EQ(form->height(),
              message->height() + MulDiv(14, du.y, 8) + MulDiv(10, du.y, 8) + 2 * MulDiv(8, du.y, 8));
    const auto* ok = form->findChild<QPushButton*>(QStringLiteral("OK"));
    EXPECT_EQ(ok->x(), (byTitle - MulDiv(50, du.x, 4)) / 2);  // centred
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quarn test title"));
}

TEST_F(MessageDialogTest, IconShiftsTheTextAndButtonsAreCentred) {
    auto form = BuildMessageForm(QStringLiteral("A somewhat longer question for the person?"),
                                 MessageType::Confirmation, kButtonsYesNoCancel);
    const DialogUnits du = DialogUnitsOf(form->font());
    const int hMargin = MulDiv(8, du.x, 4);
    const auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
    // The text starts after the margin, the 32 px icon and a gap of 10/4 units: with du.x = 7 that
    // is 14 + 32 + 18 = 64.
    EXPECT_EQ(message->x(), hMargin + 32 + MulDiv(10, du.x, 4));
    const auto* yes = form->findChild<QPushButton*>(QStringLiteral("Yes"));
    const auto* cancel = form->findChild<QPushButton*>(QStringLiteral("Cancel"));
    // Three buttons and the two gaps between them; with du.x = 7 this is 3 * 88 + 2 * 7 = 278 px.
    const int groupWidth = 3 * MulDiv(50, du.x, 4) + 2 * MulDiv(4, du.x, 4);
    EXPECT_EQ(yes->x(), (form->width() - groupWidth) / 2);
    // Yes fixes the left end of the group and Cancel the right end, so together they also check
    // the widths and gaps in between.
    EXPECT_EQ(cancel->x() + cancel->width(), yes->x() + groupWidth);
    EXPECT_EQ(form->defaultButton(), yes);
    EXPECT_EQ(form->cancelButton(), cancel);
}

TEST_F(MessageDialogTest, LongTextWithoutBlanksStaysWithinHalfTheScreen) {
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    // 60 * 18 + 11 = 1091 characters without a blank, so wrapping at words alone could not keep
    // the label narrow.
    const QString path = QStringLiteral("/very/long/folder/").repeated(60) + QStringLiteral("project.gpj");
    auto form = BuildMessageForm(path, MessageType::Error, kButtonsOk);
    const auto* message = form->findChild<QLabel*>(QStringLiteral("Message"));
    EXPECT_LE(message->width(), half);
    // Nothing is cut off: the text takes several lines instead.
    EXPECT_GT(message->height(), 3 * QFontMetrics(form->font()).height());
    // This text is shorter than the 4096-character run limit tested below, so the label holds it
    // with no break opportunity added.
    EXPECT_EQ(message->text(), path);
}

// The longest run of characters without a blank or a break opportunity.
qsizetype LongestUnbrokenRun(const QString& text) {
    qsizetype longest = 0, run = 0;
    for (const QChar c : text) {
        // A blank or a zero-width space (U+200B) sets the count back to zero, so "ab c" gives 2
        // and an empty text 0.
        run = (c.isSpace() || c == QChar(0x200B)) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Generated hostile texts: what reaches the label is bounded (the layout's work grows faster
// than an unbroken run), and nothing but the cut tail and invisible break opportunities differ.
TEST_F(MessageDialogTest, HugeTextsReachTheLabelBoundedAndUnbroken) {
    const QString token = QStringLiteral("0123456789").repeated(20000);  // 200 000 characters
    const QString words = QStringLiteral("word ").repeated(20000);       // 100 000 characters
    const QString path = QStringLiteral("/folder").repeated(1430);       // 10 010 characters
    struct Case {
        const char* name;
        QString text;
        QString shownWithoutBreaks;
    };
    // The limit is 30 000 characters, after which one ellipsis (U+2026) stands for the rest. The
    // path has 7 * 1430 = 10 010, so it stays whole.
    const Case cases[] = {
        {"a 200 000-character token: cut", token, token.left(30000) + QChar(0x2026)},
        {"100 000 characters of words: cut", words, words.left(30000) + QChar(0x2026)},
        {"a 10 010-character path: whole, with break opportunities", path, path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = BuildMessageForm(c.text, MessageType::Error, kButtonsOk);
        const QString shown = form->findChild<QLabel*>(QStringLiteral("Message"))->text();
        // At most 30 000 characters, the ellipsis and one break opportunity for each full 4096 of
        // them: 30001 / 4096 is 7, so 30 008 in all.
        EXPECT_LE(shown.size(), 30001 + 30001 / 4096);
        EXPECT_LE(LongestUnbrokenRun(shown), 4096);
        // Taking the invisible breaks out again must give the expected text exactly, which shows
        // that nothing else was altered.
        EXPECT_EQ(QString(shown).remove(QChar(0x200B)), c.shownWithoutBreaks);
    }
}

// A text taller than the screen (a file's whole bad line, say) keeps the window within the
// screen's free height, whatever position the caller asks for; the text scrolls, whole.
TEST_F(MessageDialogTest, TextTallerThanTheScreenScrollsInsideAWindowThatFits) {
    const int available = QGuiApplication::primaryScreen()->availableGeometry().height();
    QStringList lines;
    for (int i = 1; i <= 400; ++i) lines << QStringLiteral("line %1 of a long notice").arg(i);
    const QString text = lines.join(QStringLiteral("\r\n"));
    struct Case {
        const char* name;
        MessageType type;
        int y;
    };
    // A y of -1 asks for centring and 10 is a real position, so both ways of placing the window
    // are held to the height limit.
    const Case cases[] = {
        {"notice, centred", MessageType::Custom, -1},
        {"error, placed near the top", MessageType::Error, 10},
    };
    for (const Case& c : cases) {
        // Stays 0 if the dialog is never run, which the check for a height above 0 then catches.
        int height = 0;
        answer_ = [&](QDialog& d) {
            height = d.height();
            const auto* message = d.findChild<QLabel*>(QStringLiteral("Message"));
            EXPECT_NE(message, nullptr) << c.name;
            // The null case is handled by hand because ASSERT macros return without a value and so
            // cannot be used in a lambda that returns int.
            if (message) {
                EXPECT_EQ(message->text(), text) << c.name;
                EXPECT_GT(message->height(), available) << c.name;  // nothing cut from the text
                // The label is the scroll area's own widget: its parent is the viewport, and the
                // viewport's parent is the QScrollArea.
                EXPECT_NE(qobject_cast<QScrollArea*>(message->parentWidget()->parentWidget()), nullptr)
                    << c.name;
            }
            return Click(d, QStringLiteral("OK"));
        };
        EXPECT_EQ(ShowMessageBoxAt(text, c.type, kButtonsOk, 0, -1, c.y), kResultOk) << c.name;
        EXPECT_GT(height, 0) << c.name;
        EXPECT_LE(height, available) << c.name;
    }
    // A short text still gets a window of its own size, without a scroll area.
    auto form = BuildMessageForm(QStringLiteral("Done"), MessageType::Custom, kButtonsOk);
    EXPECT_EQ(form->findChild<QScrollArea*>(), nullptr);
}

TEST_F(MessageDialogTest, LineBreaksInTheTextStartNewLines) {
    auto one = BuildMessageForm(QStringLiteral("first"), MessageType::Custom, kButtonsOk);
    // The pair \r\n has to act as a line break in the label, which shows as a taller text than the
    // single line has.
    auto two = BuildMessageForm(QStringLiteral("first\r\nsecond"), MessageType::Custom, kButtonsOk);
    EXPECT_GT(two->findChild<QLabel*>(QStringLiteral("Message"))->height(),
              one->findChild<QLabel*>(QStringLiteral("Message"))->height());
}

TEST_F(MessageDialogTest, PositionIsCentredOrGivenPerEdge) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint pos;
    answer_ = [&](QDialog& d) {
        // The position is read while the dialog is being answered, before the call that owns it
        // returns.
        pos = d.pos();
        return Click(d, QStringLiteral("OK"));
    };
    EXPECT_EQ(ShowNotice(QStringLiteral("Done")), kResultOk);
    // A second form with the same text and type supplies the size that the shown one had. The
    // halves are divided separately, so an odd width or height rounds just as in the expected
    // position.
    auto form = BuildMessageForm(QStringLiteral("Done"), MessageType::Custom, kButtonsOk);
    EXPECT_EQ(pos, QPoint(screen.width() / 2 - form->width() / 2, screen.height() / 2 - form->height() / 2));
    const QPoint centred = pos;
    EXPECT_EQ(ShowNoticeAt(QStringLiteral("Done"), 10, -1), kResultOk);
    // Each edge is decided by itself: 10 fixes the left edge while -1 keeps the vertical centre.
    EXPECT_EQ(pos, QPoint(10, centred.y()));
    EXPECT_EQ(ShowNoticeAt(QStringLiteral("Done"), -1, 20), kResultOk);
    EXPECT_EQ(pos, QPoint(centred.x(), 20));
    // Zero is a real coordinate and puts the window in the corner; it does not mean centred.
    EXPECT_EQ(ShowMessageBoxAt(QStringLiteral("Done"), MessageType::Custom, kButtonsOk, 0, 0, 0), kResultOk);
    EXPECT_EQ(pos, QPoint(0, 0));
}

TEST_F(MessageDialogTest, NoticeIsCustomWithOneOkButton) {
    answer_ = [](QDialog& d) { return Click(d, QStringLiteral("OK")); };
    EXPECT_EQ(ShowNotice(QStringLiteral("Saved.")), kResultOk);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, QStringLiteral("Quarn test title"));
    EXPECT_EQ(shown_[0].message, QStringLiteral("Saved."));
    EXPECT_EQ(shown_[0].buttonNames, QStringList({"OK"}));
    EXPECT_FALSE(shown_[0].hasImage);
}

TEST_F(MessageDialogTest, HelpButtonAsksForHelpAndDoesNotClose) {
    // A value no call here passes, so 417 can only have come through the handler.
    int asked = -1;
    SetHelpRequestHandler([&](int context) { asked = context; });
    bool stillOpen = false;
    answer_ = [&](QDialog& d) {
        // isVisible() tells whether Help left the dialog open only if the dialog was visible
        // before the click.
        d.show();
        Click(d, QStringLiteral("Help"));
        stillOpen = d.isVisible();
        return Click(d, QStringLiteral("OK"));
    };
    EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MessageType::Information, kButtonOk | kButtonHelp, 417),
              kResultOk);
    EXPECT_EQ(asked, 417);
    EXPECT_TRUE(stillOpen);
    // The handler refers to the local variable asked, so it must be removed before this test
    // returns. The next test also needs no handler to be set.
    SetHelpRequestHandler(nullptr);
}

TEST_F(MessageDialogTest, HelpWithoutHandlerSaysHelpIsNotAvailable) {
    // The notice opens from inside the click on Help, so answer_ is entered again before the first
    // call ends. The outer call has depth 1 and presses Help; the nested one has depth 2, skips
    // Help and presses OK on the notice. Without the count, the nested call would look for Help in
    // the notice as well.
    int depth = 0;
    answer_ = [&](QDialog& d) {
        if (++depth == 1) Click(d, QStringLiteral("Help"));
        --depth;
        return Click(d, QStringLiteral("OK"));
    };
    ShowMessageBox(QStringLiteral("x"), MessageType::Information, kButtonOk | kButtonHelp, 5);
    // The question is recorded first and the notice second, so index 1 is the notice.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].message, QStringLiteral("Help files are not available on this platform."));
}

// Halves round away from zero: 17.5 becomes 18 and -17.5 becomes -18. A divisor of zero gives 0
// instead of a division fault. The layout checks above rest on this rounding.
TEST_F(MessageDialogTest, MulDivRoundsToNearest) {
    EXPECT_EQ(MulDiv(8, 7, 4), 14);
    EXPECT_EQ(MulDiv(10, 7, 4), 18);   // 17.5 rounds up
    EXPECT_EQ(MulDiv(14, 13, 8), 23);  // 22.75
    EXPECT_EQ(MulDiv(-10, 7, 4), -18);
    EXPECT_EQ(MulDiv(1, 1, 0), 0);
}

#include "ui/common/message_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/catalogue.h"
#include "ui/common/app_title.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/window_placement.h"

namespace quarn {

namespace {

// One button kind: its name, built-in caption (the catalogue number is -(position + 1)),
// bit and modal result, in the order the buttons are laid out.
struct ButtonKind {
    const char* name;
    const char* caption;
    int bit;
    int result;
};
constexpr ButtonKind kButtonKinds[] = {
    {"Yes", "&Yes", 0, kResultYes},          {"No", "&No", 1, kResultNo},
    {"OK", "OK", 2, kResultOk},              {"Cancel", "Cancel", 3, kResultCancel},
    {"Abort", "Abort", 4, kResultAbort},     {"Retry", "Retry", 5, kResultRetry},
    {"Ignore", "Ignore", 6, kResultIgnore},  {"All", "All", 7, kResultAll},
    {"Help", "Help", 10, kResultNone},
};

const char* const kTypeCaptions[] = {"Warning", "Error", "Information", "Confirm"};

QString Translated(const char* builtIn, int number) {
    return QString::fromStdString(TranslateText(builtIn, number));
}

QRect ScreenArea() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry();
    return QRect(0, 0, 1024, 768);
}

// The part of the screen windows may cover (without the task bars).
QRect AvailableArea() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry();
    return ScreenArea();
}

// Message texts may carry CR LF line breaks; the layout wants Unicode line separators.
QString LayoutText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

// The text laying out handles fast. The layout's cost grows faster than the length of an
// unbroken run (a hundred thousand characters without a blank took about a second, a million
// a minute), so a run longer than any path the system allows gets an invisible break
// opportunity (a zero-width space) every kMaxUnbrokenRun characters, and a text longer than
// any notice the program writes is cut, with "…" at the cut. Ordinary messages pass unchanged.
constexpr qsizetype kMaxUnbrokenRun = 4096;
constexpr qsizetype kMaxMessageChars = 30000;
QString ShownMessageText(const QString& text) {
    QString t = text;
    if (t.size() > kMaxMessageChars) {
        qsizetype cut = kMaxMessageChars;
        if (t.at(cut).isLowSurrogate()) --cut;  // never half a character
        t.truncate(cut);
        t += QChar(0x2026);
    }
    QString out;
    out.reserve(t.size() + t.size() / kMaxUnbrokenRun);
    qsizetype run = 0;
    for (const QChar c : t) {
        if (c.isSpace()) {
            run = 0;
        } else {
            if (run >= kMaxUnbrokenRun && !c.isLowSurrogate()) {
                out += QChar(0x200B);
                run = 0;
            }
            ++run;
        }
        out += c;
    }
    return out;
}

// Lays the text out in lines of at most `width` pixels, breaking at blanks and, where a word
// alone is wider than the line, inside the word, so no part of a long path or number is cut off.
// Returns the size the lines take.
QSize LayOutMessage(QTextLayout& layout, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0, w = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        w = std::max(w, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSize(std::min(width, static_cast<int>(std::ceil(w))), static_cast<int>(std::ceil(y)));
}

// The word-wrapping message label: paints with the same layout that sized it.
class MessageLabel : public QLabel {
public:
    MessageLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);  // messages may hold "<" and "&" from file names
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QTextLayout layout(LayoutText(text()), font());
        LayOutMessage(layout, std::max(1, width()));
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, QPointF(0, 0));
    }
};

QIcon TypeIcon(const QWidget* window, MessageType type) {
    const QStyle::StandardPixmap kind =
        type == MessageType::Warning       ? QStyle::SP_MessageBoxWarning
        : type == MessageType::Error       ? QStyle::SP_MessageBoxCritical
        : type == MessageType::Information ? QStyle::SP_MessageBoxInformation
                                           : QStyle::SP_MessageBoxQuestion;
    return window->style()->standardIcon(kind, nullptr, window);
}

HelpRequestHandler& HelpHandler() {
    static HelpRequestHandler handler;
    return handler;
}

}  // namespace

void RequestHelp(int context) {
    if (HelpHandler()) {
        HelpRequestHandler handler = HelpHandler();
        handler(context);
        return;
    }
    ShowNotice(QStringLiteral("Help files are not available on this platform."));
}

DialogUnits DialogUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int total =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {total / 52, metrics.height()};
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const long long n = static_cast<long long>(a) * b;
    const long long q = (2 * std::llabs(n) + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

TMessageForm::TMessageForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TMessageForm"));
}

QPushButton* TMessageForm::button(const QString& name) const {
    return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

void TMessageForm::reject() { done(kResultCancel); }

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // A focused button answers Enter itself; otherwise the default button does.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            QPushButton* target = (focused && focused->parent() == this) ? focused : defaultButton_;
            if (target) target->click();
            event->accept();
            return;
        }
        case Qt::Key_Escape:
            if (cancelButton_) cancelButton_->click();
            event->accept();
            return;
        default:
            break;
        }
    }
    // As in every desktop message box, the underlined letter of a button answers on its own
    // ("Y" for "&Yes"); Alt plus the letter still works through the button's shortcut.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        const int key = event->key();
        for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (!b->isEnabled()) continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == key) {
                b->click();
                event->accept();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void TMessageForm::closeEvent(QCloseEvent* event) {
    done(kResultCancel);
    event->accept();
}

int TitleBarWidth(const QString& title) {
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kMessageTitleBarChromeWidth;
}

std::unique_ptr<TMessageForm> BuildMessageForm(const QString& fullText, MessageType type,
                                               MessageButtonSet buttons) {
    const QString text = ShownMessageText(fullText);
    auto form = std::make_unique<TMessageForm>();
    const DialogUnits du = DialogUnitsOf(form->font());
    const int hMargin = MulDiv(8, du.x, 4);
    const int vMargin = MulDiv(8, du.y, 8);
    const int hSpacing = MulDiv(10, du.x, 4);
    const int vSpacing = MulDiv(10, du.y, 8);
    const int buttonWidth = MulDiv(50, du.x, 4);
    const int buttonHeight = MulDiv(14, du.y, 8);
    const int buttonSpacing = MulDiv(4, du.x, 4);

    const QRect screen = ScreenArea();
    const int textLimit = std::max(1, screen.width() / 2);
    QTextLayout layout(LayoutText(text), form->font());
    const QSize textSize = LayOutMessage(layout, textLimit);
    const int tw = textSize.width();
    const int th = textSize.height();

    // However long the text, the window fits the screen's free height with its buttons and
    // margins; a text taller than that scrolls inside it.
    const int chromeHeight = buttonHeight + vSpacing + 2 * vMargin;
    const int shownTh = std::min(th, std::max(32, AvailableArea().height() - chromeHeight));
    const bool scrolls = shownTh < th;
    const int shownTw = scrolls ? tw + form->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : tw;

    const bool hasIcon = type != MessageType::Custom;
    int w1 = shownTw, h1 = shownTh;
    if (hasIcon) {
        w1 += 32 + hSpacing;
        h1 = std::max(h1, 32);
    }

    int n = 0;
    for (const ButtonKind& kind : kButtonKinds)
        if (buttons & (1u << kind.bit)) ++n;
    const int groupWidth = n > 0 ? n * buttonWidth + (n - 1) * buttonSpacing : 0;

    // The caption must read whole in the title bar too: a short notice is otherwise narrower
    // than its own title and the window manager elides it.
    const QString title = type == MessageType::Custom
                              ? ApplicationTitle()
                              : Translated(kTypeCaptions[static_cast<int>(type)], -static_cast<int>(type) - 10);
    const int clientWidth = std::max({w1 + 2 * hMargin, groupWidth + 2 * hMargin, TitleBarWidth(title)});
    const int clientHeight = h1 + chromeHeight;
    form->setFixedSize(clientWidth, clientHeight);
    CentreWindowOn(form.get(), nullptr);

    form->setWindowTitle(title);
    if (type != MessageType::Custom) {
        auto* image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(hMargin, vMargin, 32, 32);
        image->setPixmap(TypeIcon(form.get(), type).pixmap(32, 32));
    }

    if (scrolls) {
        auto* area = new QScrollArea(form.get());
        area->setObjectName(QStringLiteral("MessageScroller"));
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setGeometry(w1 - shownTw + hMargin, vMargin, shownTw, shownTh);
        auto* message = new MessageLabel(text, area);
        message->setObjectName(QStringLiteral("Message"));
        message->setFixedSize(tw, th);
        area->setWidget(message);
    } else {
        auto* message = new MessageLabel(text, form.get());
        message->setObjectName(QStringLiteral("Message"));
        message->setGeometry(w1 - tw + hMargin, vMargin, tw, th);
    }

    const bool defaultOk = buttons & kButtonOk;
    const bool defaultYes = !defaultOk && (buttons & kButtonYes);
    const int defaultBit = defaultOk ? 2 : defaultYes ? 0 : 5;
    const int cancelBit = (buttons & kButtonCancel) ? 3 : (buttons & kButtonNo) ? 1 : 2;

    int x = (clientWidth - groupWidth) / 2;
    const int top = h1 + vMargin + vSpacing;
    int position = 0;
    for (const ButtonKind& kind : kButtonKinds) {
        ++position;  // 1-based: the catalogue number is -position
        if (!(buttons & (1u << kind.bit))) continue;
        auto* button = new QPushButton(Translated(kind.caption, -position), form.get());
        button->setObjectName(QString::fromLatin1(kind.name));
        button->setGeometry(x, top, buttonWidth, buttonHeight);
        button->setAutoDefault(false);
        TMessageForm* owner = form.get();
        if (kind.bit == 10) {
            QObject::connect(button, &QPushButton::clicked, owner,
                             [owner] { RequestHelp(owner->helpContext()); });
        } else {
            const int result = kind.result;
            QObject::connect(button, &QPushButton::clicked, owner, [owner, result] { owner->done(result); });
        }
        if (kind.bit == defaultBit) {
            button->setDefault(true);
            form->defaultButton_ = button;
        }
        if (kind.bit == cancelBit) form->cancelButton_ = button;
        x += buttonWidth + buttonSpacing;
    }
    if (form->defaultButton_) form->defaultButton_->setFocus();
    return form;
}

int ShowMessageBoxAt(const QString& text, MessageType type, MessageButtonSet buttons,
                     int helpContext, int x, int y) {
    // Owned here, so the window is freed however the showing ends.
    std::unique_ptr<TMessageForm> form = BuildMessageForm(text, type, buttons);
    form->setHelpContext(helpContext);
    if (x >= 0 || y >= 0) {
        // A place asked for near an edge still shows the whole box.
        if (x >= 0) form->move(x, form->y());
        if (y >= 0) form->move(form->x(), y);
        KeepWindowOnScreen(form.get());
    }
    return RunModalDialog(*form);
}

int ShowMessageBox(const QString& text, MessageType type, MessageButtonSet buttons, int helpContext) {
    return ShowMessageBoxAt(text, type, buttons, helpContext, -1, -1);
}

int ShowNotice(const QString& text) { return ShowNoticeAt(text, -1, -1); }

int ShowPlatformMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), ShownMessageText(text), QMessageBox::Ok);
    return RunModalDialog(box);
}

int ShowNoticeAt(const QString& text, int x, int y) {
    return ShowMessageBoxAt(text, MessageType::Custom, kButtonsOk, 0, x, y);
}

HelpRequestHandler SetHelpRequestHandler(HelpRequestHandler handler) {
    return std::exchange(HelpHandler(), std::move(handler));
}

}  // namespace quarn

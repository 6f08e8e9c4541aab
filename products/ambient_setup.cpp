/*
 * Builds and runs a modal window with three groups of radio buttons and a description that follows
 * the third group. The table kGroups drives both the constructor, which creates the widgets with
 * built-in English texts, and ShowTexts, which later finds them again by object name or button id
 * and translates them. Each time the program shows the window, showEvent calls FormShow, which
 * refreshes the texts, puts every group back to its first item and runs the click handlers. The
 * handlers repaint their group through PaintGroup. OK accepts the dialog without handing over any
 * choice.
 */
#include "products/ambient_setup.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <iterator>
#include <vector>

#include "model/catalogue.h"
#include "products/zmt_textures.h"
#include "ui/common/window_placement.h"

namespace quarn {

namespace {

// Indexed by the button id in the third group, so the order must match that group's items in
// kGroups. The position also fixes the catalogue number.
constexpr const char* kCorrosivityDescriptions[] = {
    "Temperate zone, atmospheric environment with low pollution, e.g. rural areas, small towns (over 100 m "
    "above sea level). Dry or cold zone, atmospheric environment with short time of alloy wetness, e.g. "
    "deserts, sub-arctic areas.",
    "Temperate zone, atmospheric environment with medium pollution or some effect of chlorides, e.g. urban "
    "areas, coastal areas with low deposition of chlorides e.g. subtropical and tropical zone, atmosphere "
    "with low pollution.",
    "Temperate zone, atmospheric environment with high pollution or substantial effect of chlorides, e.g. "
    "polluted urban areas, industrial areas, coastal areas without spray of salt water, "
    "e.g. subtropical and tropical zone, atmosphere with medium pollution industrial areas, coastal areas, "
    "shelter positions at coastline.",
    "Temperate and subtropical zone, atmospheric environment with very high pollution, e.g. industrial "
    "areas, coastal areas, shelter positions at coastline.",
};

// The catalogue numbers of the descriptions: the first, then one every 5.
constexpr int kFirstDescriptionNumber = 5200;

struct Caption {
    const char* text;  // built-in English, shown while no catalogue is bound
    int number;
};

// The name serves as object name for both the panel and its button group, and ShowTexts finds the
// panel by it. The geometry is relative to the window.
struct GroupSpec {
    const char* name;
    Caption heading;
    std::vector<Caption> items;
    QRect geometry;
};

// The working lives: a number of years, then the catalogue's word for years.
constexpr int kWorkingLives[] = {10, 25, 50, 100, 120};
constexpr Caption kYears = {"Years", 5170};

// A group's position here is also its position in groups_. The second group has no items because
// its captions are put together from kWorkingLives and the word for years; code that walks the
// items has to treat index 1 separately.
const GroupSpec kGroups[3] = {
    {"RzRadioGroup1", {"Condition", 5150}, {{"Dry Condition", 5155}, {"Wet Condition", 5160}},
     QRect(30, 80, 240, 190)},
    {"RzRadioGroup2", {"Working life", 5165}, {}, QRect(300, 80, 240, 190)},
    {"RzRadioGroup3",
     {"Ambient Level", 5175},
     {{"C2 Low aggressive", 5180},
      {"C3 Medium aggressive", 5185},
      {"C4 High aggressive", 5190},
      {"C5 Very high aggressive", 5195}},
     QRect(570, 80, 240, 190)},
};

constexpr Caption kTitle = {"Ambient Setup", 5145};

QString Translated(const Caption& c) { return QString::fromStdString(TranslateText(c.text, c.number)); }

const QColor kPanel(0x22, 0x2e, 0x38);
const QColor kHeading(0xf2, 0xb1, 0x34);

// The parent owns the label and deletes it. The object name matters where ShowTexts searches for
// the label again.
QLabel* Text(QWidget* parent, const char* name, const QString& text, QRect geometry, const QColor& colour,
             int pointSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

}  // namespace

Tfrm_AmbientSetup::Tfrm_AmbientSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_AmbientSetup"));
    setWindowTitle(QString::fromLatin1(kTitle.text));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    // Drawn once and kept, since the window has a fixed size; paintEvent only copies it.
    background_ = DrawBackground();

    Text(this, "RzLabelHeading", QStringLiteral("|  Ambient Setup"), QRect(30, 22, 500, 36), kHeading, 18, true);

    for (int g = 0; g < 3; ++g) {
        const GroupSpec& spec = kGroups[g];
        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(spec.name));
        panel->setGeometry(spec.geometry);
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, kPanel);
        panel->setPalette(p);
        panel->setFocusPolicy(Qt::StrongFocus);
        Text(panel, "Heading", QString::fromLatin1(spec.heading.text), QRect(14, 8, 210, 24), kHeading, 11, true);
        // The group belongs to the window, not to the panel, though both carry the same name.
        // Searches by name must therefore also give the type, as ShowTexts does with QFrame.
        auto* buttons = new QButtonGroup(this);
        buttons->setObjectName(QString::fromLatin1(spec.name));
        const size_t count = g == 1 ? std::size(kWorkingLives) : spec.items.size();
        for (size_t i = 0; i < count; ++i) {
            const QString text = g == 1 ? QStringLiteral("%1 %2").arg(kWorkingLives[i]).arg(QLatin1String(kYears.text))
                                        : QString::fromLatin1(spec.items[i].text);
            auto* radio = new QRadioButton(text, panel);
            radio->setObjectName(QStringLiteral("%1Item%2").arg(QLatin1String(spec.name)).arg(i));
            // Rows are 28 pixels apart. The fifth working life starts at 40 + 28 * 4 = 152 and
            // ends at 176, inside the panel height of 190.
            radio->setGeometry(18, 40 + 28 * static_cast<int>(i), 210, 24);
            // The explicit id equals the item's index. Without it Qt would hand out negative ids,
            // and item, ShowTexts and CorrosivityDescription could not use them as indexes.
            buttons->addButton(radio, static_cast<int>(i));
        }
        groups_[static_cast<size_t>(g)] = buttons;
    }
    // idClicked answers to clicks, not to setChecked, which is why FormShow has to call the
    // handlers itself.
    connect(groups_[0], &QButtonGroup::idClicked, this, [this] { RzRadioGroup1Click(); });
    connect(groups_[1], &QButtonGroup::idClicked, this, [this] { RzRadioGroup2Click(); });
    connect(groups_[2], &QButtonGroup::idClicked, this, [this] { RzRadioGroup3Click(); });

    RzLabel7_ = Text(this, "RzLabel7", QString(), QRect(30, 290, 780, 120), QColor(0xe6, 0xed, 0xf2), 11, false);
    RzLabel7_->setWordWrap(true);
    RzLabel7_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text(this, "RzLabelFS", QStringLiteral("FS = 1.35"), QRect(30, 440, 300, 40), kHeading, 16, true);

    RzBmpButton1_ = new QPushButton(QStringLiteral("OK"), this);
    RzBmpButton1_->setObjectName(QStringLiteral("RzBmpButton1"));
    RzBmpButton1_->setGeometry(700, 480, 110, 36);
    // Keeps the Enter key from pressing OK while the focus is elsewhere in the dialog.
    RzBmpButton1_->setAutoDefault(false);
    connect(RzBmpButton1_, &QPushButton::clicked, this, &Tfrm_AmbientSetup::RzBmpButton1Click);
}

// The group counts from 1 to 3 and is not checked, while the index counts from 0. An index without
// a button gives null.
QRadioButton* Tfrm_AmbientSetup::item(int group, int index) const {
    return qobject_cast<QRadioButton*>(RzRadioGroup(group)->button(index));
}

QString Tfrm_AmbientSetup::CorrosivityDescription(int item) {
    // Also catches the -1 that checkedId returns when nothing is chosen; the description is then
    // empty.
    if (item < 0 || item >= static_cast<int>(std::size(kCorrosivityDescriptions))) return {};
    // Item 2 takes number 5200 + 5 * 2 = 5210.
    return QString::fromStdString(TranslateText(kCorrosivityDescriptions[item], kFirstDescriptionNumber + 5 * item));
}

// Changes texts only, so the choices survive and it can be called again after a change of
// language. A label that is not found under its name is skipped.
void Tfrm_AmbientSetup::ShowTexts() {
    setWindowTitle(Translated(kTitle));
    if (auto* heading = findChild<QLabel*>(QStringLiteral("RzLabelHeading"), Qt::FindDirectChildrenOnly))
        heading->setText(QStringLiteral("|  ") + Translated(kTitle));
    for (int g = 0; g < 3; ++g) {
        const GroupSpec& spec = kGroups[g];
        if (auto* panel = findChild<QFrame*>(QLatin1String(spec.name), Qt::FindDirectChildrenOnly))
            if (auto* heading = panel->findChild<QLabel*>(QStringLiteral("Heading"))) heading->setText(Translated(spec.heading));
        const QString years = Translated(kYears);
        for (QAbstractButton* b : groups_[static_cast<size_t>(g)]->buttons()) {
            const int i = groups_[static_cast<size_t>(g)]->id(b);
            b->setText(g == 1 ? QStringLiteral("%1 %2").arg(kWorkingLives[i]).arg(years)
                              : Translated(spec.items[static_cast<size_t>(i)]));
        }
    }
}

void Tfrm_AmbientSetup::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not put the user's choices back to the first items.
    if (!event->spontaneous()) {
        // Centred on the screen, whatever window opened it.
        CentreWindowOn(this, nullptr);
        FormShow();
    }
    QDialog::showEvent(event);
}

void Tfrm_AmbientSetup::FormShow() {
    ShowTexts();
    // Checking the first button releases the one chosen before, as the groups are exclusive.
    for (QButtonGroup* g : groups_) g->button(0)->setChecked(true);
    // Each handler moves the focus to its group's chosen item, so the last call decides: the focus
    // ends up in group 2.
    RzRadioGroup3Click();
    RzRadioGroup1Click();
    RzRadioGroup2Click();
}

// Relies on the checked state being up to date, so it has to run after the choice has changed. The
// whole group is repainted because the item that lost the choice must also return to its plain
// look.
void Tfrm_AmbientSetup::PaintGroup(int n) {
    QButtonGroup* group = RzRadioGroup(n);
    // Colour and weight are set on each item, so the chosen one stands out on any style.
    for (QAbstractButton* b : group->buttons()) {
        const bool chosen = b == group->checkedButton();
        QPalette p = b->palette();
        // Both text roles are set, so the colour holds whichever of them a style uses for radio
        // buttons.
        p.setColor(QPalette::WindowText, QColor(FromWindowsColour(chosen ? kChosenItemColour : kItemColour)));
        p.setColor(QPalette::ButtonText, QColor(FromWindowsColour(chosen ? kChosenItemColour : kItemColour)));
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(chosen);
        b->setFont(f);
    }
    if (QAbstractButton* chosen = group->checkedButton()) chosen->setFocus(Qt::OtherFocusReason);
}

void Tfrm_AmbientSetup::RzRadioGroup1Click() { PaintGroup(1); }
void Tfrm_AmbientSetup::RzRadioGroup2Click() { PaintGroup(2); }

void Tfrm_AmbientSetup::RzRadioGroup3Click() {
    PaintGroup(3);
    RzLabel7_->setText(CorrosivityDescription(RzRadioGroup(3)->checkedId()));
}

void Tfrm_AmbientSetup::RzBmpButton1Click() { accept(); }

void Tfrm_AmbientSetup::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Child widgets are painted after their parent, so the panels and labels appear on top of the
    // picture.
    p.drawPixmap(0, 0, background_);
    QDialog::paintEvent(event);
}

QPixmap Tfrm_AmbientSetup::DrawBackground() {
    QPixmap picture(kWidth, kHeight);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(0x1e, 0x2a, 0x33));
    sky.setColorAt(1.0, QColor(0x0f, 0x16, 0x1c));
    p.fillRect(picture.rect(), sky);
    // A faint row of gabion baskets along the bottom edge.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x46, 0x58, 0x6a), 1));
    // Baskets start at x = 0, 60 and so on to 780. The last one spans 782 to 838 and just fits the
    // width of 839.
    for (int x = 0; x < kWidth; x += 60) {
        p.setBrush(QColor(0x2c, 0x3a, 0x46));
        p.drawRect(x + 2, kHeight - 34, 56, 30);
        // Four wires per basket, at 12, 24, 36 and 48 from its start; 60 would already lie
        // outside.
        for (int gx = x + 12; gx < x + 58; gx += 12) p.drawLine(gx, kHeight - 34, gx, kHeight - 4);
    }
    // The rule at y = 64 runs between the heading, which ends at 58, and the groups, which start
    // at 80.
    p.setPen(QPen(QColor(0xf2, 0xb1, 0x34), 2));
    p.drawLine(30, 64, kWidth - 30, 64);
    return picture;
}

}  // namespace quarn

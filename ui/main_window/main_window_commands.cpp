#include "ui/main_window/main_window_commands.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

#include "model/project.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/dialogs/eurocode_window.h"
#include "ui/main_window/legend_panel.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section/hot_spots.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

constexpr char kNoProgramMessage[] = "Acrobat Reader not found!";

struct DocumentEntry {
    const char* fileName;        // the tutorial manual's is chosen by language
    const char* missingMessage;
    bool reportsNoProgram;
};

const DocumentEntry& Entry(Document document) {
    static const DocumentEntry entries[] = {
        {nullptr, "File QUARN User Guide Manual.pdf not found", true},
        {"Quarn_Reference Manual.pdf", "File Quarn_Reference Manual.pdf not found", true},
        {"Software Terms and Conditions.pdf", "File Software Terms and Conditions.pdf not found", false},
        {"QUARN_ZMT_Manual.pdf", "File QUARN_ZMT_Manual.pdf not found", true},
        {"Privacy Policy Vendraloni Software Suite.pdf",
         "File Privacy Policy Vendraloni Software Suite.pdf not found", true},
    };
    return entries[static_cast<int>(document)];
}

/// Moves a widget out of its parent's layout so that it can be placed by coordinates.
void TakeOutOfLayout(QWidget* widget) {
    if (widget == nullptr || widget->parentWidget() == nullptr) return;
    if (QLayout* layout = widget->parentWidget()->layout()) layout->removeWidget(widget);
}

/// Keeps the collapse button in step with the results overlay (down while the overlay is
/// hidden), and runs the header layout when the toolbar band is resized or its unit label
/// changes. It only reaches the window and the panel while they are whole: during
/// the main window's destruction the casts fail and it does nothing.
class PanelWatch : public QObject {
public:
    PanelWatch(TForm1* form, ResultsPanel* panel, QToolButton* collapse)
        : QObject(form), form_(form), panel_(panel), collapse_(collapse) {}

    void Sync() {
        auto* panel = qobject_cast<ResultsPanel*>(panel_.data());
        if (panel == nullptr || collapse_ == nullptr) return;
        const QSignalBlocker block(collapse_);
        collapse_->setChecked(panel->isHidden());
        collapse_->setArrowType(panel->isHidden() ? Qt::RightArrow : Qt::LeftArrow);
        collapse_->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == panel_.data()) {
            if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize)
                Sync();
        } else if (type == QEvent::Resize || type == QEvent::LayoutRequest) {
            // LayoutRequest: the unit label's text changed.
            if (auto* form = qobject_cast<TForm1*>(form_)) LayoutHeader(*form);
        }
        return false;
    }

private:
    QObject* form_;
    QPointer<QWidget> panel_;
    QPointer<QToolButton> collapse_;
};

/// The collapse button: up shows the results overlay and the thrust panel, down hides both.
void spb_colapseClick(TForm1& form, bool down) {
    for (QWidget* panel : {static_cast<QWidget*>(form.rzpanel_SF()), static_cast<QWidget*>(form.rzpanel_AT())}) {
        if (panel == nullptr) continue;
        panel->setVisible(!down);
        if (!down) panel->raise();
    }
}

/// RzButton1Click: the recorded segments and labels of the last drawing, one line each, into
/// the hidden memo.
void ListRecordedGeometry(QPlainTextEdit* memo) {
    if (memo == nullptr) return;
    QStringList lines;
    const int segments = std::min(HotSpotSegmentCount, HotSpotCapacity);
    for (int i = 1; i <= segments; ++i) {
        const HotSpotRecord& r = HotSpotList[i];
        lines << QStringLiteral("%1 %2 %3 (%4,%5)-(%6,%7)")
                     .arg(i)
                     .arg(QString::fromStdString(r.material))
                     .arg(r.materialOrdinal)
                     .arg(r.segX1)
                     .arg(r.segY1)
                     .arg(r.segX2)
                     .arg(r.segY2);
    }
    const int circles = std::min(HotSpotCircleCount, HotSpotCapacity);
    for (int i = 1; i <= circles; ++i) {
        const HotSpotRecord& r = HotSpotList[i];
        lines << QStringLiteral("%1 circle \"%2\" (%3,%4) r %5")
                     .arg(i)
                     .arg(QString::fromStdString(r.circledText))
                     .arg(r.circledX)
                     .arg(r.circledY)
                     .arg(r.circledRadius);
    }
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace

QString DocumentFileName(Document document, int languageCode) {
    if (document == Document::TutorialManual) {
        switch (languageCode) {
        case 2: return QString::fromUtf8("Quarn_Manual do Usu\u00e1rio_R9-PT.pdf");
        case 4: return QString::fromUtf8("Quarn_Guia de Utilizaci\u00f3n_R9-SP.pdf");
        default: return QStringLiteral("Quarn_User Guide Manual_R9.pdf");
        }
    }
    return QString::fromUtf8(Entry(document).fileName);
}

void OpenDocument(Document document, int languageCode, const DocumentOpener& opener) {
    const DocumentEntry& entry = Entry(document);
    const QString path = QDir(ProgramFolder()).filePath(DocumentFileName(document, languageCode));
    if (!QFileInfo(path).isFile()) {
        ShowNotice(QString::fromUtf8(entry.missingMessage));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!opened && entry.reportsNoProgram) ShowNotice(QString::fromLatin1(kNoProgramMessage));
}

void LayoutHeader(TForm1& form) {
    // The right logo is placed in window coordinates of its band, which spans the window.
    if (auto* logo = form.headerLogo()) {
        logo->adjustSize();
        const QPoint at = logo->parentWidget()->mapFrom(&form, QPoint(form.width() - 166, 0));
        logo->move(at.x(), std::max(0, (logo->parentWidget()->height() - logo->height()) / 2));
    }
    auto* unit = form.unitLabel();
    auto* caption = form.unitsCaption();
    if (unit == nullptr) return;
    unit->adjustSize();
    QWidget* band = unit->parentWidget();
    const int y = std::max(0, (band->height() - unit->height()) / 2);
    const int left = band->mapFrom(&form, QPoint(form.width() - unit->width() - 13, 0)).x();
    unit->move(left, y);
    // "Units:" stands 65 pixels left of the unit name; a longer caption (another language,
    // larger text) moves further left rather than run under the name.
    int captionOffset = 65;
    if (caption != nullptr) {
        caption->adjustSize();
        captionOffset = std::max(65, caption->width() + 6);
        caption->move(left - captionOffset, std::max(0, (band->height() - caption->height()) / 2));
    }
    // The band's reserve for the two labels: room for the widest unit name, so that a switch
    // never moves the buttons.
    auto* row = qobject_cast<QBoxLayout*>(band->layout());
    QSpacerItem* reserve = row != nullptr && row->count() > 0 ? row->itemAt(row->count() - 1)->spacerItem() : nullptr;
    if (reserve != nullptr) {
        const QFontMetrics metrics(unit->font());
        int widest = 0;
        for (const char* name : {"SI", "Technical", "Imperial"})
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(name)));
        const int width = captionOffset + widest + 13;
        if (reserve->sizeHint().width() != width) {
            reserve->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            row->invalidate();
        }
    }
}

MainWindowCommandParts BindMainWindowCommands(TForm1& form, DocumentOpener opener) {
    MainWindowCommandParts parts;
    MainWindowCommands& c = form.commands();
    SectionView* view = form.sectionView();

    // The side panel's Run and the older "Make all analysis" run what the toolbar runs.
    c.RzBitBtn27Click = [&form] {
        if (form.commands().rzbtn_calculateClick) form.commands().rzbtn_calculateClick();
    };
    c.SpeedButton9Click = [&form] {
        if (form.commands().All1Click) form.commands().All1Click();
    };

    parts.eurocode = new Tfrm_EUROCODE(&form);
    QPointer<Tfrm_EUROCODE> eurocode = parts.eurocode;
    c.dxBarButton33Click = [eurocode] {
        if (eurocode) RunModalDialog(*eurocode);
    };

    // Documents and help.
    auto document = [opener](Document d) {
        return [opener, d] { OpenDocument(d, LanguageCode, opener); };
    };
    c.dxBarButton66Click = document(Document::TutorialManual);
    c.dxBarButton67Click = document(Document::ReferenceManual);
    c.dxBarButton68Click = document(Document::TermsAndConditions);
    c.dxBarButton69Click = document(Document::ZmtManual);
    c.dxBarButton70Click = document(Document::PrivacyPolicy);
    c.Contents1Click = [] { RequestHelp(0); };

    c.Fullscreen1Click = [&form, view] {
        form.showMaximized();
        if (view) view->RedrawSection();
    };

    c.RzCheckBox1Click = [&form, view] {
        auto* showInput = form.showInputBox();
        auto* splitter = form.sideSplitter();
        if (showInput == nullptr || splitter == nullptr || view == nullptr) return;
        const int total = splitter->width();
        const bool shown = showInput->isChecked();
        const int side = shown ? 400 : 0;
        splitter->setSizes({side, std::max(0, total - side)});
        for (int i = 0; i < 3; ++i) {
            if (shown) view->Left1Click();
            else view->Right1Click();
        }
    };

    // The header: the three items leave their layouts and are placed by coordinates.
    TakeOutOfLayout(form.headerLogo());
    TakeOutOfLayout(form.unitLabel());
    TakeOutOfLayout(form.unitsCaption());
    // The toolbar's own items keep clear of the two labels at its right end: the band's last
    // item is a reserve that LayoutHeader sizes to what the labels take.
    if (auto* unit = form.unitLabel()) {
        if (auto* row = qobject_cast<QBoxLayout*>(unit->parentWidget()->layout()))
            row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
    c.LayoutHeader = [&form] { LayoutHeader(form); };

    // The legend over the section view, below the results overlay.
    if (view != nullptr) {
        parts.legend = new LegendPanel(view);
        view->addOverlayPanel(parts.legend);
        QPointer<LegendPanel> legend = parts.legend;
        c.PaintLegend = [&form, legend] {
            if (!legend) return;
            const int resultsHeight = form.rzpanel_SF() ? form.rzpanel_SF()->height() : 0;
            legend->Paint(resultsHeight);
        };
        c.ShowLegend = [&form, legend](bool show) {
            if (!legend) return;
            if (show && form.commands().PaintLegend) form.commands().PaintLegend();
            legend->setVisible(show);
        };
    }
    QPointer<QPlainTextEdit> memo = form.geometryMemo();
    c.RzButton1Click = [memo] { ListRecordedGeometry(memo); };

    // The collapse button follows the results overlay's state. It stands first in the band
    // above the section, over which the overlay's strip is never laid: on the overlay's edge
    // it would cover the pan buttons while the overlay is hidden, and the section beside it
    // while the overlay shows.
    parts.collapse = form.collapseButton();
    auto* watch = new PanelWatch(&form, form.rzpanel_SF(), parts.collapse);
    if (parts.collapse != nullptr && view != nullptr) {
        if (auto* band = parts.collapse->parentWidget(); band != nullptr && band->layout() != nullptr)
            band->layout()->removeWidget(parts.collapse);
        view->addBandControl(parts.collapse);
        parts.collapse->setCheckable(true);
        parts.collapse->setAutoRaise(false);
        parts.collapse->setFixedSize(16, 16);
        parts.collapse->setToolTip(QStringLiteral("Show or hide the results"));
        QObject::connect(parts.collapse, &QToolButton::clicked, &form,
                         [&form](bool down) { spb_colapseClick(form, down); });
        parts.collapse->show();
    }
    if (form.rzpanel_SF()) form.rzpanel_SF()->installEventFilter(watch);
    if (auto* unit = form.unitLabel())
        unit->parentWidget()->installEventFilter(watch);
    watch->Sync();

    // A run shows its results: the overlay comes up with the thrust panel once a design pass
    // has filled them; the collapse button can put it away again.
    if (RunAllCommand* run = form.runAllCommand())
        QObject::connect(run, &RunAllCommand::legendPaintRequested, &form, [&form] { spb_colapseClick(form, false); });

    LayoutHeader(form);
    return parts;
}

}  // namespace quarn

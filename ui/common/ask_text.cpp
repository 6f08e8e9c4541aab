// The one-line text query window.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

#include "model/catalogue.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/window_placement.h"

namespace quarn {

bool AskText(const QString& caption, const QString& prompt, QString& value) {
    auto window = std::make_unique<QDialog>(
        nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("AskTextForm"));
    window->setWindowTitle(caption);
    const DialogUnits du = DialogUnitsOf(window->font());

    // Wide enough for the caption to read whole in the title bar (a translated caption may be
    // longer than the box), never narrower than its usual 180 dialog units.
    const int width = std::max(MulDiv(180, du.x, 4), TitleBarWidth(caption));
    const int height = MulDiv(63, du.y, 8);
    window->setFixedSize(width, height);
    CentreWindowOn(window.get(), nullptr);

    auto* label = new QLabel(prompt, window.get());
    label->setObjectName(QStringLiteral("Prompt"));
    label->move(MulDiv(8, du.x, 4), MulDiv(8, du.y, 8));
    label->adjustSize();

    auto* edit = new QLineEdit(window.get());
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setMaxLength(kAskTextMaxLength);
    edit->setGeometry(label->x(), MulDiv(19, du.y, 8), width - 2 * label->x(), edit->sizeHint().height());
    edit->setText(value.left(kAskTextMaxLength));
    edit->selectAll();
    edit->setFocus();

    const int top = MulDiv(41, du.y, 8);
    const int bw = MulDiv(50, du.x, 4);
    const int bh = MulDiv(14, du.y, 8);
    auto* ok = new QPushButton(QString::fromStdString(TranslateText("OK", -3)), window.get());
    ok->setObjectName(QStringLiteral("OK"));
    // The two buttons side by side, centred (38 and 92 dialog units in the usual width).
    const int buttonsLeft = (width - (2 * bw + MulDiv(4, du.x, 4))) / 2;
    ok->setGeometry(buttonsLeft, top, bw, bh);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromStdString(TranslateText("Cancel", -4)), window.get());
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(buttonsLeft + bw + MulDiv(4, du.x, 4), top, bw, bh);
    QDialog* dialog = window.get();
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(kResultOk); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(kResultCancel); });
    // Esc and the close box both go through reject: the cancel result, as the Cancel button.
    QObject::connect(dialog, &QDialog::rejected, dialog, [dialog] { dialog->setResult(kResultCancel); });

    if (RunModalDialog(*window) != kResultOk) return false;
    value = edit->text();
    return true;
}

}  // namespace quarn

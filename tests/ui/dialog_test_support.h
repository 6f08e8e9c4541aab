// Shared pieces of the dialog tests: a QApplication per test, the catalogue binding and a
// scripted dialog runner that records what each dialog showed and answers it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "model/catalogue.h"
#include "model/project.h"
#include "platform/host.h"
#include "ui/common/app_title.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"

namespace quarn::testing {

/// What a scripted dialog showed.
struct ShownDialog {
    QString title;
    QString message;            // the "Message" label's text, if any
    QStringList buttonNames;    // in left-to-right order
    QStringList buttonCaptions; // the same order
    bool hasImage = false;
};

inline ShownDialog Describe(QDialog& dialog) {
    ShownDialog shown;
    shown.title = dialog.windowTitle();
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("Message"))) shown.message = label->text();
    shown.hasImage = dialog.findChild<QLabel*>(QStringLiteral("Image")) != nullptr;
    auto buttons = dialog.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    for (const QPushButton* b : buttons) {
        shown.buttonNames << b->objectName();
        shown.buttonCaptions << b->text();
    }
    return shown;
}

/// Clicks the named button of a dialog and returns the dialog's result.
inline int Click(QDialog& dialog, const QString& name) {
    auto* button = dialog.findChild<QPushButton*>(name);
    EXPECT_NE(button, nullptr) << name.toStdString();
    if (button) button->click();
    return dialog.result();
}

/// A scripted answer for an entry dialog: shows it (so its showing step runs), lets `fill`
/// change its fields, then presses OK (Button1) or Cancel (Button2) and hides it again.
inline std::function<int(QDialog&)> FillAndClose(std::function<void(QDialog&)> fill, bool ok = true) {
    return [fill = std::move(fill), ok](QDialog& d) {
        d.show();
        fill(d);
        const int result = Click(d, ok ? QStringLiteral("Button1") : QStringLiteral("Button2"));
        d.hide();
        return result;
    };
}

/// Base fixture: fresh QApplication, reset records, no catalogue, no runner hook, and a
/// scripted runner that records every dialog and answers with `answer` (by default the
/// first button).
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        SetApplicationTitle(QStringLiteral("Quarn test title"));
        SetProgramDefaults();
        ResetProject();
        UnbindCatalogue();
        ResetHostHooks();
        SetDialogRunnerHook([this](QDialog& dialog) {
            shown_.push_back(Describe(dialog));
            if (answer_) return answer_(dialog);
            return dialog.result();
        });
    }
    void TearDown() override {
        ResetDialogRunnerHook();
        ResetHostHooks();
        UnbindCatalogue();
        SetApplicationTitle(QString::fromUtf8(kStartupApplicationTitle));
        catalogue_.reset();
        app_.reset();
    }

    void BindSpanish() { BindModule(QStringLiteral("txcat_sp.so")); }
    void BindEnglish() { BindModule(QStringLiteral("txcat_en.so")); }
    void BindModule(const QString& fileName) {
        QString error;
        catalogue_ = CatalogueLibrary::LoadFrom(QStringLiteral(QUARN_BIN_DIR), fileName, &error);
        ASSERT_NE(catalogue_, nullptr) << error.toStdString();
        BindCatalogue(catalogue_->handle(), catalogue_->lookup());
    }

    /// Lets posted events run.
    static void Drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    std::vector<ShownDialog> shown_;
    std::function<int(QDialog&)> answer_;

private:
    int argc_ = 1;
    char arg0_[16] = "ui_tests";
    char* argv_[2] = {arg0_, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<CatalogueLibrary> catalogue_;
};

}  // namespace quarn::testing

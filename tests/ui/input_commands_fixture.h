// The input commands' test fixture: a small hand-checked wall, the commands without a main
// window, and a scripted runner that shows each dialog offscreen, lets a step per dialog (by
// object name) fill it, and presses OK, as a person would.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "dialog_test_support.h"
#include "tests/support/small_wall.h"
#include "ui/main_window/input_commands.h"

namespace quarn::testing {

/// What the script does with one kind of dialog (by object name); the default answers the
/// prompt with `typed`, message boxes with Yes, every other dialog with its OK after showing.
using Step = std::function<int(QDialog&)>;

class InputCommandsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        testing_support::SetSmallHandCheckedWall();
        commands_ = std::make_unique<InputCommands>(nullptr, nullptr);
        answer_ = [this](QDialog& d) {
            seen_.push_back(d.objectName());
            captions_.push_back(d.windowTitle());
            const auto step = steps_.find(d.objectName());
            if (step != steps_.end()) return step->second(d);
            if (d.objectName() == QStringLiteral("AskTextForm")) {
                d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(typed_);
                return Click(d, QStringLiteral("OK"));
            }
            if (d.objectName() == QStringLiteral("TMessageForm")) {
                auto* yes = d.findChild<QPushButton*>(QStringLiteral("Yes"));
                return Click(d, yes != nullptr ? QStringLiteral("Yes") : QStringLiteral("OK"));
            }
            d.show();
            const int result = Click(d, QStringLiteral("Button1"));
            d.hide();
            return result;
        };
    }
    void TearDown() override {
        commands_.reset();
        DialogTest::TearDown();
    }

    /// Shows the dialog, lets `fill` change it, then presses OK (or Cancel).
    static Step Fill(std::function<void(QDialog&)> fill, bool ok = true) {
        return FillAndClose(std::move(fill), ok);
    }
    static QLineEdit* EditOf(QDialog& d, const char* name) {
        return d.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    /// The messages of the notices and message boxes shown.
    QStringList Messages() const {
        QStringList messages;
        for (const auto& s : shown_)
            if (!s.message.isEmpty()) messages << s.message;
        return messages;
    }

    std::unique_ptr<InputCommands> commands_;
    std::map<QString, Step> steps_;
    QString typed_;
    QStringList seen_;
    QStringList captions_;
};

}  // namespace quarn::testing

// Shared set-up of the section editor tests: a section view on a template project, the input
// commands with their dialogs, a context menu with the editor's items, and the editor, all
// answered through the scripted dialog runner.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

#include "dialog_test_support.h"
#include "model/layer_edits.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "tests/support/template_projects.h"
#include "ui/main_window/input_commands.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_editing.h"
#include "ui/section_view/section_editor.h"
#include "ui/section_view/section_view.h"

namespace quarn::testing {

class SectionEditorTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ResetSectionSelection();
        ProjectUnchanged = true;
        view_ = std::make_unique<SectionView>(&state_);
        view_->resize(760, 520);
        commands_ = std::make_unique<InputCommands>(nullptr, view_.get());
        popup_ = new QMenu(view_.get());
        for (const char* name : {"PopupAddlayer1", "Insertlayer1", "Deletelayer1", "Modifylayer3", "Editlayers1"})
            popup_->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        editor_ = std::make_unique<SectionEditor>(view_.get(), commands_.get(), popup_);
        editor_->setImperialItemCheck([this] { return imperialChecked_; });
        SectionViewHooks hooks;
        hooks.hideEditorGrips = [this] { editor_->HideGrips(); };
        view_->setHooks(hooks);
        answer_ = [this](QDialog& d) {
            seen_ << d.objectName();
            const auto step = steps_.find(d.objectName());
            if (step != steps_.end()) return step->second(d);
            if (d.findChild<QPushButton*>(QStringLiteral("Yes")) != nullptr) return Click(d, QStringLiteral("Yes"));
            if (d.findChild<QPushButton*>(QStringLiteral("OK"))) return Click(d, QStringLiteral("OK"));
            return static_cast<int>(QDialog::Rejected);  // entry dialogs: Cancel
        };
    }
    void TearDown() override {
        popup_->hide();
        editor_.reset();
        commands_.reset();
        view_.reset();
        ResetSectionSelection();
        DialogTest::TearDown();
    }

    /// Reads a template in technical units (metres) and shows it in edit mode.
    void Load(const char* name) {
        ASSERT_TRUE(testing_support::LoadTemplateProject(name));
        ShowSection();
    }
    void ShowSection() {
        view_->show();
        view_->RedrawSection();
        ASSERT_FALSE(view_->lastDrawingFailed());
    }

    QLabel* Image() const { return view_->image1(); }

    static QPoint Pixel(const Point& world) {
        const PixelPoint p = WorldToScreen(world, ViewWindow);
        return {p.x, p.y};
    }
    static QPoint QuadCentre(int i) {
        int x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            x += LayerScreenQuads[static_cast<size_t>(4 * i + k)].x;
            y += LayerScreenQuads[static_cast<size_t>(4 * i + k)].y;
        }
        return {x / 4, y / 4};
    }
    static PixelPoint Corner(int i, int k) { return LayerScreenQuads[static_cast<size_t>(4 * i + k - 1)]; }
    /// The upper left corner of a grip centred on the truncated midpoint of two corners.
    static QPoint GripAtMidpoint(PixelPoint a, PixelPoint b) { return {(a.x + b.x) / 2 - 4, (a.y + b.y) / 2 - 4}; }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(Image(), button, Qt::NoModifier, at); }
    /// A double click as Qt delivers it to a widget: press, release, double click, release.
    void DoubleClick(QPoint at) {
        QTest::mouseClick(Image(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(Image(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(Image(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        int k = key;
        editor_->FormKeyDown(k, modifiers);
    }
    QAction* PopupItem(const char* name) const {
        for (QAction* a : popup_->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
    static std::string Unit() { return UnitNames[1]; }

    SectionViewState state_;
    std::unique_ptr<SectionView> view_;
    std::unique_ptr<InputCommands> commands_;
    QMenu* popup_ = nullptr;
    std::unique_ptr<SectionEditor> editor_;
    bool imperialChecked_ = false;
    QStringList seen_;
    std::map<QString, std::function<int(QDialog&)>> steps_;
};

}  // namespace quarn::testing

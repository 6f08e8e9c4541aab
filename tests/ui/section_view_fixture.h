// Shared set-up of the section view tests: a fresh QApplication and project per test, a view
// on the fixture's own state with hooks that count redraws and keep the layer menus, and a few
// pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "tests/support/template_projects.h"
#include "ui/section/hot_spots.h"
#include "ui/section_view/section_view.h"

namespace quarn::testing {

class SectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        SetProgramDefaults();
        ResetProject();
        InvalidateResultFlags();
        DxfMode = false;
        AnalysisAborted = false;
        CurrentFileName.clear();
        CurrentFilePath.clear();
        OverallSearchData.circleCount = 0;
        OverallSafetyFactor = 0.0;
        view_ = std::make_unique<SectionView>(&state_);
        view_->setHooks(CountingHooks());
    }
    void TearDown() override {
        view_.reset();
        app_.reset();
    }

    /// Hooks that count redraws (one call of the section commands' hook per redraw) and keep
    /// the layer menus' state.
    SectionViewHooks CountingHooks() {
        SectionViewHooks hooks;
        hooks.setSectionCommandsEnabled = [this](bool on) {
            ++redraws_;
            commandsEnabled_ = on;
        };
        hooks.setLayerMenus = [this](const LayerMenuState& m) { menus_ = m; };
        return hooks;
    }

    /// A redraw as in a maximised main window with the given client size.
    void RedrawMaximised(int clientWidth, int clientHeight) {
        SectionViewHooks hooks = CountingHooks();
        hooks.maximisedClientSize = [clientWidth, clientHeight](int& w, int& h) {
            w = clientWidth;
            h = clientHeight;
            return true;
        };
        view_->setHooks(hooks);
        view_->RedrawSection();
    }

    void Load(const char* name) { ASSERT_TRUE(testing_support::LoadTemplateProject(name)); }

    /// Into render mode through the radio group, as the main window's first showing does.
    void EnterRenderMode() {
        view_->setModeItem(1);
        view_->RzRadioGroup2Click();
    }
    void EnterEditMode() {
        view_->setModeItem(0);
        view_->RzRadioGroup2Click();
    }

    SectionViewState state_;
    std::unique_ptr<SectionView> view_;
    int redraws_ = 0;
    bool commandsEnabled_ = false;
    LayerMenuState menus_;

private:
    int argc_ = 1;
    char arg0_[16] = "ui_tests";
    char* argv_[2] = {arg0_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline PixelPoint CornerOf(int block, int k) { return LayerScreenQuads[4 * block + k - 1]; }

inline QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

inline int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == colour) ++n;
    return n;
}

}  // namespace quarn::testing

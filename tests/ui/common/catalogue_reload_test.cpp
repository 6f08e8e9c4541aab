// A catalogue module loaded a second time while it is bound: dropping the first catalogue must
// not release the module under the second (the start page runs the English command while the
// first showing's English catalogue is bound).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>

#include <memory>

#include "dialog_test_support.h"
#include "model/catalogue.h"
#include "tests/support/program_folder.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/main_window.h"

namespace quarn {
namespace {

bool IsLoaded(const QString& path) {
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

class CatalogueReloadTest : public testing::DialogTest {
protected:
    void TearDown() override {
        form_.reset();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }
    std::unique_ptr<TForm1> form_;
};

TEST_F(CatalogueReloadTest, TheModuleStaysUntilItsLastCatalogueGoes) {
    const QString folder = testing::MakeProgramFolder(QStringLiteral("reload"));
    auto first = CatalogueLibrary::Load(QStringLiteral("txcat_sp.so"));
    auto second = CatalogueLibrary::Load(QStringLiteral("txcat_sp.so"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const QString path = second->path();
    const std::string text = second->Text(16000);
    ASSERT_FALSE(text.empty());
    first.reset();
    EXPECT_TRUE(IsLoaded(path));
    EXPECT_EQ(second->Text(16000), text);  // the module is still there
    second.reset();
    EXPECT_FALSE(IsLoaded(path));
}

TEST_F(CatalogueReloadTest, TheEnglishCommandOverTheBoundEnglishModule) {
    InstallDesktopHostHooks();
    SetPixelsPerInchSource([] { return 96; });
    testing::MakeProgramFolder(QStringLiteral("reload_english"));
    form_ = std::make_unique<TForm1>();
    BindLanguageCommands(*form_);
    form_->show();  // binds the English module
    Drain();
    ASSERT_NE(CatalogueModule, nullptr);
    form_->commands().English1Click();  // loads the same module again and drops the first
    Drain();
    EXPECT_EQ(LanguageCode, 0);
    EXPECT_EQ(CatalogueText(1005), TranslateText("", 1005));
    EXPECT_FALSE(CatalogueText(1005).empty());
}

}  // namespace
}  // namespace quarn

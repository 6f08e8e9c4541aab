#include "ui/main_window/language_commands.h"

#include <QAbstractButton>
#include <QAction>

#include <memory>

#include "model/catalogue.h"
#include "model/project.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/qt_translations.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/main_window/main_window.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

using Hook = std::function<void()> MainWindowCommands::*;

// The module names are the program's own (".so" beside the program); Italian, French,
// Chinese, Turkish and German are used when present and reported as not found otherwise.
const LanguageCommand kCommands[] = {
    {"English1Click", &MainWindowCommands::English1Click, "txcat_en.so", 0, "quarn_en.hlp", false},
    {"Italian1Click", &MainWindowCommands::Italian1Click, "txcat_it.so", 1, "quarn_en.hlp", false},
    {"Portuguese1Click", &MainWindowCommands::Portuguese1Click, "txcat_pt.so", 2, "quarn_pt.hlp", false},
    {"French1Click", &MainWindowCommands::French1Click, "txcat_fr.so", 3, "quarn_en.hlp", false},
    {"Spanish1Click", &MainWindowCommands::Spanish1Click, "txcat_sp.so", 4, "quarn_sp.hlp", false},
    {"russian1click", &MainWindowCommands::russian1click, "txcat_ru.so", 7, "quarn_pt.hlp", false},
    {"chinese1Click", &MainWindowCommands::chinese1Click, "txcat_cn.so", 10, "quarn_pt.hlp", false},
    {"turkish1Click", &MainWindowCommands::turkish1Click, "txcat_tr.so", 11, "quarn_tr.hlp", false},
    {"Australian1Click", &MainWindowCommands::Australian1Click, "txcat_as.so", 12, "quarn_as.hlp", false},
    {"German1Click", &MainWindowCommands::German1Click, "txcat_ge.so", kKeepLanguageCode, "quarn_ge.hlp", true},
};

}  // namespace

std::span<const LanguageCommand> LanguageCommands() { return kCommands; }

const LanguageCommand* FindLanguageCommand(const QString& handler) {
    for (const LanguageCommand& c : kCommands)
        if (handler == QLatin1String(c.handler)) return &c;
    return nullptr;
}

bool RunLanguageCommand(TForm1& form, const LanguageCommand& command) {
    const QString fileName = QString::fromLatin1(command.fileName);
    // The loader's own reason (missing, not loadable, no getnmsg) is not shown: to the user
    // each of them means the language's file is not there.
    std::unique_ptr<CatalogueLibrary> library = CatalogueLibrary::Load(fileName);
    if (!library) {
        ShowNotice(QString::fromStdString(TranslateText("File not found: ", 14)) + fileName);
        return false;
    }
    if (command.languageCode != kKeepLanguageCode) LanguageCode = command.languageCode;
    // The new lookup is bound before the old module goes, so no lookup ever points into a
    // released module; handing the new one to the window releases the old one.
    BindCatalogue(library->handle(), library->lookup());
    form.setCatalogue(std::move(library));
    UseQtTranslationsFor(fileName);
    // Recorded only: there is no help viewer on this platform.
    form.setHelpFile(QString::fromLatin1(command.helpFile));
    if (command.mainWindowOnly) {
        if (QAction* german = form.action(QStringLiteral("German1"))) german->setChecked(true);
        TranslateForm(&form);
    } else {
        extra_translate();
    }
    return true;
}

void BindLanguageCommands(TForm1& form) {
    RegisterTranslatedWindow(QStringLiteral("Form1"), &form);
    // The view-mode items' captions are set by code.
    if (SectionView* view = form.sectionView()) {
        RegisterCodeText(view->modeItem(0), 160500, "Edit mode");
        RegisterCodeText(view->modeItem(1), 160600, "Render mode");
    }
    for (const LanguageCommand& c : kCommands) {
        const LanguageCommand* command = &c;
        form.commands().*(c.hook) = [&form, command] { RunLanguageCommand(form, *command); };
    }
}

}  // namespace quarn

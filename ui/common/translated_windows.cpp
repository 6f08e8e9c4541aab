/*
 * Remembers the windows, buttons, combo boxes and pictures that depend on the language, and
 * refreshes them when extra_translate is called. The Register functions fill one shared Registry,
 * and the refresh reads from it. Widgets are held by QPointer, which turns null when the widget is
 * destroyed, so the registry owns none of them and its readers test each pointer before use.
 */
#include "ui/common/translated_windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

#include "model/catalogue.h"
#include "model/project.h"
#include "ui/common/translate_form.h"

namespace quarn {

namespace {

// `defaultText` is kept as a bare pointer and read again at each refresh, so it must outlive the
// entry, as a string literal does.
struct CodeText {
    QPointer<QAbstractButton> item;
    std::int32_t number;
    const char* defaultText;
};

struct Registry {
    std::map<QString, QPointer<QWidget>> windows;
    std::vector<CodeText> codeTexts;
    std::vector<QPointer<QComboBox>> loadClassBoxes;
    // The reduction-factor help window's shown picture and its stored Image2..Image4.
    QPointer<QLabel> reductionFactorShown;
    std::array<QPointer<QLabel>, 3> reductionFactorStored;
};

// Built on the first call, so a registration finds it ready however early it comes.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsListedName(const QString& name) {
    for (const char* listed : kTranslatedWindowNames)
        if (name == QLatin1String(listed)) return true;
    return false;
}

QString Translated(const char* defaultText, std::int32_t number) {
    return QString::fromStdString(TranslateText(defaultText, number));
}

// The load classes in the order of their codes 1..4.
struct LoadClassText {
    std::int32_t number;
    const char* defaultText;
};
// The position matters twice: index i is both the combo box item and the load class code less one.
// Index 2, for example, is item 2, code 3 and text 160900.
constexpr LoadClassText kLoadClassTexts[] = {{160700, "Permanent Favorable"},
                                             {160800, "Permanent Unfavorable"},
                                             {160900, "Variable Favorable"},
                                             {161000, "Variable Unfavorable"}};

void ShowReductionFactorPicture() {
    const Registry& r = TheRegistry();
    if (r.reductionFactorShown == nullptr) return;
    // The stored pictures are Image2, Image3 and Image4, in that order.
    const QString name = ReductionFactorPictureName(LanguageCode);
    // Index 0 stands for Image2, so a name of "Image3" matches at i = 1. If that stored label is
    // gone, the picture shown stays as it is.
    for (size_t i = 0; i < r.reductionFactorStored.size(); ++i)
        if (name == QStringLiteral("Image%1").arg(i + 2)) {
            if (const QLabel* stored = r.reductionFactorStored[i]) r.reductionFactorShown->setPixmap(stored->pixmap());
            return;
        }
}

void SetCodeTexts() {
    Registry& r = TheRegistry();
    for (const CodeText& t : r.codeTexts)
        if (t.item) t.item->setText(Translated(t.defaultText, t.number));
    for (const QPointer<QComboBox>& box : r.loadClassBoxes) {
        if (!box) continue;
        // A box with fewer than four items gets only the texts it has room for, and items after
        // the fourth keep theirs.
        for (int i = 0; i < 4 && i < box->count(); ++i)
            box->setItemText(i, Translated(kLoadClassTexts[i].defaultText, kLoadClassTexts[i].number));
    }
}

}  // namespace

bool RegisterTranslatedWindow(const QString& name, QWidget* window) {
    if (!IsListedName(name)) return false;
    // A null `window` is accepted and leaves the name without a window, which extra_translate then
    // skips.
    TheRegistry().windows[name] = window;
    return true;
}

QWidget* TranslatedWindow(const QString& name) {
    const auto& windows = TheRegistry().windows;
    const auto it = windows.find(name);
    // A destroyed window gives null, just like a name that was never registered.
    return it == windows.end() ? nullptr : it->second.data();
}

// Registering the same button again replaces its entry, so the latest number and default text
// count. The caption itself changes only at the next extra_translate.
void RegisterCodeText(QAbstractButton* item, std::int32_t number, const char* defaultText) {
    if (item == nullptr) return;
    auto& texts = TheRegistry().codeTexts;
    // Forget places whose widgets are gone, so windows created again and again (tests) do not
    // make the list grow.
    std::erase_if(texts, [item](const CodeText& t) { return !t.item || t.item == item; });
    texts.push_back({item, number, defaultText});
}

void RegisterLoadClassBox(QComboBox* box) {
    if (box == nullptr) return;
    auto& boxes = TheRegistry().loadClassBoxes;
    // Drops destroyed boxes, and this box too if it is already listed, so each live box has one
    // entry.
    std::erase_if(boxes, [box](const QPointer<QComboBox>& b) { return !b || b == box; });
    boxes.push_back(box);
}

void RegisterReductionFactorPictures(QLabel* shown, const std::array<QLabel*, 3>& stored) {
    Registry& r = TheRegistry();
    r.reductionFactorShown = shown;
    for (size_t i = 0; i < stored.size(); ++i) r.reductionFactorStored[i] = stored[i];
}

QString ReductionFactorPictureName(int languageCode) {
    switch (languageCode) {
    case 2: return QStringLiteral("Image3");
    case 4: return QStringLiteral("Image4");
    default: return QStringLiteral("Image2");
    }
}

void extra_translate() {
    for (const char* name : kTranslatedWindowNames)
        if (QWidget* window = TranslatedWindow(QLatin1String(name))) TranslateForm(window);
    ShowReductionFactorPicture();
    // Runs after TranslateForm, so a registered button that also carries a tag ends up with its
    // code text.
    SetCodeTexts();
}

}  // namespace quarn

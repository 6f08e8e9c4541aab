#include "ui/common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quarn {

namespace {

// The translator lives as a named child of the application object, so there is never more
// than one and it goes with the application.
const QLatin1String kTranslatorName("QuarnQtTranslations");

QTranslator* InstalledTranslator() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr ? app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

QString QtLocaleOfCatalogue(const QString& catalogueFile) {
    // Portuguese: Qt ships only the Brazilian translation, nearer to the reader than English.
    static const struct {
        const char* file;
        const char* locale;
    } kLocales[] = {{"txcat_it.so", "it"}, {"txcat_pt.so", "pt_BR"}, {"txcat_fr.so", "fr"},
                    {"txcat_sp.so", "es"}, {"txcat_ru.so", "ru"},    {"txcat_cn.so", "zh_CN"},
                    {"txcat_tr.so", "tr"}, {"txcat_ge.so", "de"}};
    for (const auto& l : kLocales)
        if (catalogueFile.compare(QLatin1String(l.file), Qt::CaseInsensitive) == 0) return QString::fromLatin1(l.locale);
    return {};
}

bool UseQtTranslationsFor(const QString& catalogueFile) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    if (QTranslator* old = InstalledTranslator()) {
        // Removing it sends the language change that puts open windows back in English.
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const QString locale = QtLocaleOfCatalogue(catalogueFile);
    if (locale.isEmpty()) return false;
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace quarn

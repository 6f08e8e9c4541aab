#include "ui/common/catalogue_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <map>

namespace quarn {

QString ProgramFolder() {
    QString folder = qEnvironmentVariable("QUARN_PROGRAM_DIR");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(QDir(folder).absolutePath());
}

namespace {

// Live catalogues per module path. Qt shares one loaded module between the QLibrary objects of
// one path, and an unload through any of them releases it for all: a language command that
// loads the module already bound (English at the first start) would otherwise release the
// module under the new lookup as it drops the old catalogue.
std::map<QString, int>& LiveCatalogues() {
    static std::map<QString, int> live;
    return live;
}

}  // namespace

CatalogueLibrary::~CatalogueLibrary() {
    lookup_ = nullptr;
    if (!library_.isLoaded()) return;
    auto& live = LiveCatalogues();
    const auto it = live.find(library_.fileName());
    if (it != live.end() && --it->second > 0) return;  // another catalogue still uses the module
    if (it != live.end()) live.erase(it);
    library_.unload();
}

std::unique_ptr<CatalogueLibrary> CatalogueLibrary::Load(const QString& fileName, QString* error) {
    return LoadFrom(ProgramFolder(), fileName, error);
}

std::unique_ptr<CatalogueLibrary> CatalogueLibrary::LoadFrom(const QString& folder,
                                                             const QString& fileName,
                                                             QString* error) {
    auto fail = [error](const QString& why) -> std::unique_ptr<CatalogueLibrary> {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    // Only a plain file name: anything with a folder part could reach outside the program folder.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String(".") ||
        fileName == QLatin1String("..")) {
        return fail(QStringLiteral("Not a catalogue file name: %1").arg(fileName));
    }
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir(base).absoluteFilePath(fileName);
    // Checked here so that QLibrary never goes on to try other names for a missing file.
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("File not found: %1").arg(fileName));

    std::unique_ptr<CatalogueLibrary> lib(new CatalogueLibrary());
    lib->fileName_ = fileName;
    lib->library_.setFileName(path);
    if (!lib->library_.load()) {
        return fail(QStringLiteral("Cannot load %1: %2").arg(fileName, lib->library_.errorString()));
    }
    auto entry = reinterpret_cast<CatalogueLookupFunction>(lib->library_.resolve("getnmsg"));
    if (entry == nullptr) {
        lib->library_.unload();
        return fail(QStringLiteral("%1 is not a message catalogue (no getnmsg)").arg(fileName));
    }
    lib->lookup_ = entry;
    ++LiveCatalogues()[lib->library_.fileName()];
    return lib;
}

std::string CatalogueLibrary::Text(std::int32_t number) const {
    return lookup_ != nullptr ? CopyCatalogueText(lookup_(number)) : std::string();
}

QString CatalogueLibrary::QText(std::int32_t number) const {
    return QString::fromStdString(Text(number));
}

}  // namespace quarn

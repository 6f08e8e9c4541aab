// Loading a message catalogue module. A module is loaded only from the program folder, by its
// absolute path: neither Qt nor the dynamic loader searches the program folder for a bare name,
// and a bare name could pick up a planted library from the search path.
#pragma once

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "model/catalogue.h"

namespace quarn {

/// The folder the program's shipped files and modules sit in: the environment variable
/// QUARN_PROGRAM_DIR when set and not empty (tests point it at fixtures), else the folder of
/// the running program. Always absolute and cleaned.
QString ProgramFolder();

/// One loaded catalogue module with its bound getnmsg. Unloaded when destroyed; texts taken
/// from it must be copied first (Text does).
class CatalogueLibrary {
public:
    ~CatalogueLibrary();
    CatalogueLibrary(const CatalogueLibrary&) = delete;
    CatalogueLibrary& operator=(const CatalogueLibrary&) = delete;

    /// Loads fileName (a bare file name such as "txcat_sp.so") from ProgramFolder(). Returns
    /// null, with a reason in *error when given, when the name is not a bare file name, the
    /// file is missing, it does not load, or it has no getnmsg export.
    static std::unique_ptr<CatalogueLibrary> Load(const QString& fileName, QString* error = nullptr);

    /// The same from an explicit folder (absolute or made absolute here).
    static std::unique_ptr<CatalogueLibrary> LoadFrom(const QString& folder, const QString& fileName,
                                                      QString* error = nullptr);

    CatalogueLookupFunction lookup() const { return lookup_; }
    /// Opaque handle for CatalogueModule.
    const void* handle() const { return this; }
    QString path() const { return library_.fileName(); }
    QString fileName() const { return fileName_; }

    /// The module's text of a number, copied at once into UTF-8.
    std::string Text(std::int32_t number) const;
    /// The same as a QString.
    QString QText(std::int32_t number) const;

private:
    CatalogueLibrary() = default;

    QLibrary library_;
    QString fileName_;
    CatalogueLookupFunction lookup_ = nullptr;
};

}  // namespace quarn

// Loading the design standards document at start: the stored data file is decoded into the
// temporary XML file in the user data folder, that file is read with QDomDocument and deleted;
// when it cannot be read, the plain "QUARNDEX_.ovl" beside the program is read instead.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "model/standards_database.h"

class QDomDocument;

namespace quarn {

/// The local application data folder (QStandardPaths::GenericDataLocation), created when
/// missing. The temporary XML files of the standards and the products are written here.
QString UserDataFolder();

/// Parses an XML document of ours. False, with the reason in `error`, when the bytes are not
/// well-formed XML or carry a document type declaration (entities, external or not, are never
/// expanded, so none may be declared).
bool ReadXmlDocument(const QByteArray& bytes, QDomDocument& document, QString* error = nullptr);

/// The common start-up step of the stored databases: `load` reads `temporaryPath` (the file a
/// decoder just wrote); when that fails, `load` reads `plainPath`. The temporary file is deleted
/// in either case. Returns whether one of them loaded; the plain file's failure in `error`.
bool LoadTemporaryOrPlain(const QString& temporaryPath, const QString& plainPath,
                          const std::function<bool(const QString& path, QString* error)>& load,
                          QString* error = nullptr);

/// Reads a standards document into its elements. False, with the reason in `error`, when the
/// bytes are no well-formed XML, carry a document type declaration (entities, external or
/// not, are never expanded) or lack the DATABASE or StandardsList element.
bool ReadStandardsXml(const QByteArray& bytes, std::vector<StandardElement>& elements,
                      QString* error = nullptr);

/// Reads the document in `path` and installs it as StandardsDatabase. False, with StandardsDatabase
/// untouched, when the file cannot be read as a standards document.
bool LoadStandardsFile(const QString& path, QString* error = nullptr);

/// The start-up step: decode "Sysdata_.txt" of `programFolder` into `dataFolder`, load the
/// temporary file, else "QUARNDEX_.ovl" of `programFolder`, and delete the temporary file. When
/// neither loads, says so and goes on with no standards. Returns whether standards were loaded.
bool LoadStandardsAtStart(const QString& programFolder, const QString& dataFolder);

}  // namespace quarn

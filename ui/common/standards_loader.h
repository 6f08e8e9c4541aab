// Loading the design standards document at start: the stored data file is decoded in memory
// and read with QDomDocument; when it cannot be read, the plain "QUARNDEX_.ovl" beside the
// program is read instead.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "model/standards_database.h"

class QDomDocument;

namespace quarn {

/// The program's own data folder ("Quarn" in the user's data folder, e.g.
/// ~/.local/share/Quarn), created when missing; empty when the system names no data folder.
/// Never the shared root that every desktop program writes into.
QString UserDataFolder();

/// Parses an XML document of ours. False, with the reason in `error`, when the bytes are not
/// well-formed XML, carry a document type declaration (entities, external or not, are never
/// expanded, so none may be declared), or nest deeper or carry more attributes on one element
/// than our databases ever do (such documents would take the parser minutes).
bool ReadXmlDocument(const QByteArray& bytes, QDomDocument& document, QString* error = nullptr);

/// Reads a data file beside the program whole. False, with the reason in `error`, when it
/// cannot be read or is far larger than our data files (kMaxDataFileBytes).
bool ReadDataFile(const QString& path, QByteArray& bytes, QString* error = nullptr);

/// The common start-up step of the stored databases: `load` reads `decoded` (the document a
/// decoder just produced in memory); when that is empty or fails, `load` reads the bytes of
/// `plainPath`. Returns whether one of them loaded; the plain file's failure in `error`.
bool LoadDecodedOrPlain(const QByteArray& decoded, const QString& plainPath,
                        const std::function<bool(const QByteArray& bytes, QString* error)>& load,
                        QString* error = nullptr);

/// Reads a standards document into its elements. False, with the reason in `error`, when the
/// bytes are no well-formed XML, carry a document type declaration (entities, external or
/// not, are never expanded) or lack the DATABASE or StandardsList element.
bool ReadStandardsXml(const QByteArray& bytes, std::vector<StandardElement>& elements,
                      QString* error = nullptr);

/// Reads the document in `path` and installs it as StandardsDatabase. False, with StandardsDatabase
/// untouched, when the file cannot be read as a standards document.
bool LoadStandardsFile(const QString& path, QString* error = nullptr);

/// The start-up step: decode "Sysdata_.txt" of `programFolder` and load it, else
/// "QUARNDEX_.ovl" of `programFolder`. When neither loads, says so and goes on with no
/// standards. Returns whether standards were loaded.
bool LoadStandardsAtStart(const QString& programFolder);

}  // namespace quarn

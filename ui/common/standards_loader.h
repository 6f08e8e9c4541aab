// Loading the design standards document at start: the stored data file is decoded in memory
// and read with QDomDocument; when it cannot be read, the plain "QUARNDEX_.ovl" beside the
// program is read instead.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "model/standards_database.h"
#include "model/stored_data.h"

class QDomDocument;

namespace quarn {

/// The program's own data folder ("Quarn" in the user's data folder, e.g.
/// ~/.local/share/Quarn), created when missing; empty when the system names no data folder.
/// Never the shared root that every desktop program writes into.
QString UserDataFolder();

/// Parses an XML document of ours. False, with the reason in `error`, when the bytes are not
/// well-formed XML, carry a document type declaration (entities, external or not, are never
/// expanded, so none may be declared), or nest deeper or carry more attributes on one element
/// than our databases ever do (XmlBoundsProblem, checked on the raw bytes before any parser:
/// such documents would take the parser minutes).
bool ReadXmlDocument(const QByteArray& bytes, QDomDocument& document, QString* error = nullptr);

/// Reads a data file beside the program whole. False, with the reason in `error`, when it
/// cannot be read or is far larger than our data files (kMaxDataFileBytes).
bool ReadDataFile(const QString& path, QByteArray& bytes, QString* error = nullptr);

/// How a stored database came to be loaded at start.
struct DatabaseLoad {
    bool loaded = false;
    bool fromPlain = false;  // the plain file was loaded in place of the stored data file
    /// Why the stored data file gave no usable document; empty when it loaded, or when the
    /// decoder has already said why (a missing or far too large file).
    QString storedProblem;
    QString plainProblem;  // why the plain file was not loaded (when it was tried)
};

/// The common start-up step of the stored databases: `load` reads the document the decoder
/// produced in memory; when there is none or it fails, `load` reads the bytes of `plainPath`.
/// The caller says what went wrong, whichever file it was.
DatabaseLoad LoadDecodedOrPlain(const DecodeResult& decoded, const QString& plainPath,
                                const std::function<bool(const QByteArray& bytes, QString* error)>& load);

/// Reads a standards document into its elements. False, with the reason in `error`, when the
/// bytes are no well-formed XML, carry a document type declaration (entities, external or
/// not, are never expanded) or lack the DATABASE or StandardsList element.
bool ReadStandardsXml(const QByteArray& bytes, std::vector<StandardElement>& elements,
                      QString* error = nullptr);

/// Reads the document in `path` and installs it as StandardsDatabase. False, with StandardsDatabase
/// untouched, when the file cannot be read as a standards document.
bool LoadStandardsFile(const QString& path, QString* error = nullptr);

/// The start-up step: decode "Sysdata_.txt" of `programFolder` and load it, else
/// "QUARNDEX_.ovl" of `programFolder`. When the stored file is refused, says why and which
/// file is used instead; when neither loads, says why for each and goes on with no standards.
/// Returns whether standards were loaded.
bool LoadStandardsAtStart(const QString& programFolder);

}  // namespace quarn

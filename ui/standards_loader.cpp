/*
 * Turns an XML document of design standards into element records and installs them as the
 * program's database. At start the decoded temporary file is tried before the plain one, both
 * through LoadStandardsFile. Installing comes after a complete parse, so a failed attempt changes
 * nothing; the database is emptied only when neither file loads.
 */
#include "ui/standards_loader.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "model/stored_data.h"
#include "platform/host.h"

namespace quarn {

namespace {

// XML forbids repeated attribute names within an element, so no entry overwrites another.
XmlAttributes AttributesOf(const QDomElement& e) {
    XmlAttributes out;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr a = map.item(i).toAttr();
        out[a.name().toStdString()] = a.value().toStdString();
    }
    return out;
}

// Our documents need no document type declaration; refusing any keeps entity tricks (external
// files, expansion bombs) out of the loader altogether.
bool HasDocumentType(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    // Malformed input also ends this loop and yields false; setContent then reports the error with
    // its position.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD) return true;
        // A document type declaration can only stand before the root element, so the first start
        // tag settles the answer without reading the rest.
        if (reader.tokenType() == QXmlStreamReader::StartElement) return false;
    }
    return false;
}

bool Fail(QString* error, const QString& why) {
    if (error != nullptr) *error = why;
    return false;
}

}  // namespace

QString UserDataFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

bool ReadXmlDocument(const QByteArray& bytes, QDomDocument& document, QString* error) {
    // This has to come before setContent, which would otherwise process the declaration.
    if (HasDocumentType(bytes)) return Fail(error, QStringLiteral("a document type declaration is not accepted"));
    QString message;
    int line = 0, column = 0;
    // The false turns namespace processing off, so names are kept as written, prefix included.
    if (!document.setContent(bytes, false, &message, &line, &column))
        return Fail(error, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message));
    return true;
}

bool LoadTemporaryOrPlain(const QString& temporaryPath, const QString& plainPath,
                          const std::function<bool(const QString&, QString*)>& load, QString* error) {
    // An empty path skips this attempt. Its failure reason is dropped because the plain file gets
    // its own try, and only that one fills the error.
    bool loaded = !temporaryPath.isEmpty() && load(temporaryPath, nullptr);
    if (!loaded) loaded = load(plainPath, error);
    // Deleting waits until the loads have returned; LoadStandardsFile's QFile is closed by then.
    if (!temporaryPath.isEmpty()) QFile::remove(temporaryPath);
    return loaded;
}

bool ReadStandardsXml(const QByteArray& bytes, std::vector<StandardElement>& elements,
                      QString* error) {
    // Clearing first means a failed call leaves an empty list, not the caller's earlier elements.
    elements.clear();
    QDomDocument document;
    if (!ReadXmlDocument(bytes, document, error)) return false;
    const QDomElement database = document.documentElement().firstChildElement(QStringLiteral("DATABASE"));
    if (database.isNull()) return Fail(error, QStringLiteral("no DATABASE element"));
    const QDomElement list = database.firstChildElement(QStringLiteral("StandardsList"));
    if (list.isNull()) return Fail(error, QStringLiteral("no StandardsList element"));
    // Child elements are taken in document order whatever their tag name.
    for (QDomElement s = list.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        StandardElement standard;
        standard.attributes = AttributesOf(s);
        // Without a DESIGNsList this is a null element and the inner loop runs zero times, so the
        // standard is kept with no designs.
        const QDomElement designs = s.firstChildElement(QStringLiteral("DESIGNsList"));
        for (QDomElement d = designs.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
            standard.designs.push_back(AttributesOf(d));
        elements.push_back(std::move(standard));
    }
    return true;
}

bool LoadStandardsFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Fail(error, file.errorString());
    std::vector<StandardElement> elements;
    if (!ReadStandardsXml(file.readAll(), elements, error)) return false;
    InstallStandardsDatabase(elements);
    return true;
}

bool LoadStandardsAtStart(const QString& programFolder, const QString& dataFolder) {
    const DecodeResult decoded =
        DecodeStandardsDatabase(programFolder.toStdString(), dataFolder.toStdString());
    QString error;
    const bool loaded = LoadTemporaryOrPlain(
        QString::fromStdString(decoded.xmlPath),
        QDir(programFolder).filePath(QString::fromLatin1(kPlainStandardsFile)),
        [](const QString& path, QString* why) { return LoadStandardsFile(path, why); }, &error);
    if (!loaded) {
        // A failed load leaves StandardsDatabase as it was, so it is reset here to match the
        // message that the program goes on without standards.
        StandardsDatabase = StandardsDatabaseRecord{};
        HostNotify("The design standards could not be loaded (" + std::string(kPlainStandardsFile) +
                       ": " + error.toStdString() + "). The program goes on without them.",
                   MessageIcon::Warning);
    }
    return loaded;
}

}  // namespace quarn

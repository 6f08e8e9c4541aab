#include "ui/common/standards_loader.h"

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
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD) return true;
        if (reader.tokenType() == QXmlStreamReader::StartElement) return false;
    }
    return false;
}

bool Fail(QString* error, const QString& why) {
    if (error != nullptr) *error = why;
    return false;
}

// Our databases nest a few levels and carry a few dozen attributes per element; the DOM takes
// time far beyond linear in either, so documents past these bounds are refused before it sees
// them.
constexpr int kMaxXmlDepth = 64;
constexpr int kMaxXmlAttributes = 512;

bool WithinBounds(const QByteArray& bytes, QString* error) {
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kMaxXmlDepth)
                return Fail(error, QStringLiteral("line %1: elements nested deeper than %2 levels")
                                       .arg(reader.lineNumber())
                                       .arg(kMaxXmlDepth));
            if (reader.attributes().size() > kMaxXmlAttributes)
                return Fail(error, QStringLiteral("line %1: an element with more than %2 attributes")
                                       .arg(reader.lineNumber())
                                       .arg(kMaxXmlAttributes));
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;  // malformed documents are reported by the parser itself
}

}  // namespace

QString UserDataFolder() {
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (shared.isEmpty()) return {};
    const QString folder = QDir(shared).filePath(QStringLiteral("Quarn"));
    QDir().mkpath(folder);
    return folder;
}

bool ReadXmlDocument(const QByteArray& bytes, QDomDocument& document, QString* error) {
    if (HasDocumentType(bytes)) return Fail(error, QStringLiteral("a document type declaration is not accepted"));
    if (!WithinBounds(bytes, error)) return false;
    QString message;
    int line = 0, column = 0;
    if (!document.setContent(bytes, false, &message, &line, &column))
        return Fail(error, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message));
    return true;
}

bool ReadDataFile(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Fail(error, file.errorString());
    if (file.size() > kMaxDataFileBytes)
        return Fail(error, QStringLiteral("the file is larger than %1 MB, far larger than the program's own")
                               .arg(kMaxDataFileBytes / (1024 * 1024)));
    bytes = file.read(kMaxDataFileBytes + 1);
    if (bytes.size() > kMaxDataFileBytes)
        return Fail(error, QStringLiteral("the file is larger than %1 MB, far larger than the program's own")
                               .arg(kMaxDataFileBytes / (1024 * 1024)));
    return true;
}

bool LoadDecodedOrPlain(const QByteArray& decoded, const QString& plainPath,
                        const std::function<bool(const QByteArray&, QString*)>& load, QString* error) {
    if (!decoded.isEmpty() && load(decoded, nullptr)) return true;
    QByteArray plain;
    if (!ReadDataFile(plainPath, plain, error)) return false;
    return load(plain, error);
}

bool ReadStandardsXml(const QByteArray& bytes, std::vector<StandardElement>& elements,
                      QString* error) {
    elements.clear();
    QDomDocument document;
    if (!ReadXmlDocument(bytes, document, error)) return false;
    const QDomElement database = document.documentElement().firstChildElement(QStringLiteral("DATABASE"));
    if (database.isNull()) return Fail(error, QStringLiteral("no DATABASE element"));
    const QDomElement list = database.firstChildElement(QStringLiteral("StandardsList"));
    if (list.isNull()) return Fail(error, QStringLiteral("no StandardsList element"));
    for (QDomElement s = list.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        StandardElement standard;
        standard.attributes = AttributesOf(s);
        const QDomElement designs = s.firstChildElement(QStringLiteral("DESIGNsList"));
        for (QDomElement d = designs.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
            standard.designs.push_back(AttributesOf(d));
        elements.push_back(std::move(standard));
    }
    return true;
}

namespace {

bool LoadStandardsBytes(const QByteArray& bytes, QString* error) {
    std::vector<StandardElement> elements;
    if (!ReadStandardsXml(bytes, elements, error)) return false;
    InstallStandardsDatabase(elements);
    return true;
}

}  // namespace

bool LoadStandardsFile(const QString& path, QString* error) {
    QByteArray bytes;
    return ReadDataFile(path, bytes, error) && LoadStandardsBytes(bytes, error);
}

bool LoadStandardsAtStart(const QString& programFolder) {
    const DecodeResult decoded = DecodeStandardsDatabase(programFolder.toStdString());
    QString error;
    const bool loaded = LoadDecodedOrPlain(
        QByteArray::fromStdString(decoded.xml),
        QDir(programFolder).filePath(QString::fromLatin1(kPlainStandardsFile)), LoadStandardsBytes, &error);
    if (!loaded) {
        StandardsDatabase = StandardsDatabaseRecord{};
        HostNotify("The design standards could not be loaded (" + std::string(kPlainStandardsFile) +
                       ": " + error.toStdString() + "). The program goes on without them.",
                   MessageIcon::Warning);
    }
    return loaded;
}

}  // namespace quarn

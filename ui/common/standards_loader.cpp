/*
 * Turns XML bytes into standards records and installs them, taking the decoded stored data first
 * and a plain file second. Bytes go through ReadXmlDocument, which checks them before QDomDocument
 * builds a tree; ReadStandardsXml copies that tree into StandardElement values, and
 * LoadStandardsBytes installs the result. Failures travel upwards as a false return with the
 * reason in an optional string, and LoadStandardsAtStart turns them into a message for the user.
 * LoadDecodedOrPlain holds only the order of the two sources and leaves the parsing to the
 * function it is given.
 */
#include "ui/common/standards_loader.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "model/stored_data.h"
#include "platform/host.h"
#include "ui/common/xml_bounds.h"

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
        // A document type can stand only before the root element, so the scan ends here and reads
        // no more than the prolog.
        if (reader.tokenType() == QXmlStreamReader::StartElement) return false;
    }
    // Reached when the input is empty or breaks before the root element, since atEnd() also turns
    // true on an error. Malformed text is left for setContent to report with its position.
    return false;
}

// Returns false in every case, so a caller can record the reason and leave in one statement. A
// null `error` drops the reason.
bool Fail(QString* error, const QString& why) {
    if (error != nullptr) *error = why;
    return false;
}

}  // namespace

QString UserDataFolder() {
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without this return the relative name would resolve against the current directory, and the
    // folder would be created there.
    if (shared.isEmpty()) return {};
    const QString folder = QDir(shared).filePath(QStringLiteral("Quarn"));
    QDir().mkpath(folder);
    return folder;
}

bool ReadXmlDocument(const QByteArray& bytes, QDomDocument& document, QString* error) {
    // The bounds first, on the raw bytes: every pass of the toolkit's reader, the look for a
    // document type included, compares each attribute of a start tag with those before it.
    const std::string beyond = XmlBoundsProblem(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!beyond.empty()) return Fail(error, QString::fromStdString(beyond));
    if (HasDocumentType(bytes)) return Fail(error, QStringLiteral("a document type declaration is not accepted"));
    QString message;
    int line = 0, column = 0;
    // `false` turns namespace processing off, so tag names are kept as written. The message is the
    // last arg() because a "%1" inside its text would otherwise be taken for a place to fill.
    if (!document.setContent(bytes, false, &message, &line, &column))
        return Fail(error, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message));
    return true;
}

bool ReadDataFile(const QString& path, QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    if (info.isDir()) return Fail(error, QStringLiteral("it is a folder, not a file"));
    // A path that does not exist passes this test on purpose of the exists() check: open() below
    // then supplies the system's own reason.
    if (info.exists() && !info.isFile())
        return Fail(error, QStringLiteral("it is not an ordinary file"));  // a pipe would wait for a writer
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Fail(error, file.errorString());
    if (file.size() > kMaxDataFileBytes)
        return Fail(error, QStringLiteral("the file is larger than %1 MB, far larger than the program's own")
                               .arg(kMaxDataFileBytes / (1024 * 1024)));
    // The size reported above may be out of date by now, so the read itself is bounded too. The
    // one extra byte tells a file of exactly the limit, which is accepted, from a longer one.
    // `bytes` is filled even when the next check fails, so use it only after a true return.
    bytes = file.read(kMaxDataFileBytes + 1);
    if (bytes.size() > kMaxDataFileBytes)
        return Fail(error, QStringLiteral("the file is larger than %1 MB, far larger than the program's own")
                               .arg(kMaxDataFileBytes / (1024 * 1024)));
    return true;
}

DatabaseLoad LoadDecodedOrPlain(const DecodeResult& decoded, const QString& plainPath,
                                const std::function<bool(const QByteArray&, QString*)>& load) {
    DatabaseLoad result;
    if (decoded.decoded) {
        // A document that decodes but does not load leaves its reason in storedProblem and falls
        // through to the plain file.
        if (load(QByteArray::fromStdString(decoded.xml), &result.storedProblem)) {
            result.loaded = true;
            return result;
        }
    } else {
        result.storedProblem = QString::fromStdString(decoded.problem);
    }
    QByteArray plain;
    // When reading fails, `load` is not called, so plainProblem keeps the reason of the step that
    // failed.
    result.loaded = ReadDataFile(plainPath, plain, &result.plainProblem) && load(plain, &result.plainProblem);
    result.fromPlain = result.loaded;
    return result;
}

bool ReadStandardsXml(const QByteArray& bytes, std::vector<StandardElement>& elements,
                      QString* error) {
    // Cleared before the first check, and filled only after the last one, so a false return leaves
    // the list empty.
    elements.clear();
    QDomDocument document;
    if (!ReadXmlDocument(bytes, document, error)) return false;
    // The root element's own name is not checked; DATABASE has to be its direct child.
    const QDomElement database = document.documentElement().firstChildElement(QStringLiteral("DATABASE"));
    if (database.isNull()) return Fail(error, QStringLiteral("no DATABASE element"));
    const QDomElement list = database.firstChildElement(QStringLiteral("StandardsList"));
    if (list.isNull()) return Fail(error, QStringLiteral("no StandardsList element"));
    for (QDomElement s = list.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        StandardElement standard;
        standard.attributes = AttributesOf(s);
        // Without a DESIGNsList this is a null element, whose first child is null as well, so the
        // standard simply gets no designs.
        const QDomElement designs = s.firstChildElement(QStringLiteral("DESIGNsList"));
        for (QDomElement d = designs.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
            standard.designs.push_back(AttributesOf(d));
        elements.push_back(std::move(standard));
    }
    return true;
}

namespace {

// Parses into a local list and installs it only when the whole document was read, so a refused
// document leaves the installed database as it was. The signature is the one LoadDecodedOrPlain
// expects of its `load`.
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
    const DatabaseLoad load = LoadDecodedOrPlain(
        decoded, QDir(programFolder).filePath(QString::fromLatin1(kPlainStandardsFile)), LoadStandardsBytes);
    const std::string stored = load.storedProblem.toStdString();
    if (!load.loaded) {
        // Resets the database, so nothing installed earlier stays in use after both sources have
        // failed.
        StandardsDatabase = StandardsDatabaseRecord{};
        std::string why = std::string(kPlainStandardsFile) + ": " + load.plainProblem.toStdString();
        if (!stored.empty()) why = std::string(kStandardsDataFile) + ": " + stored + "; " + why;
        HostNotify("The design standards could not be loaded (" + why + "). The program goes on without them.",
                   MessageIcon::Warning);
    } else if (!stored.empty()) {
        // Another document than the program's own is in use: the person must know.
        HostNotify("The design standards of " + std::string(kStandardsDataFile) + " could not be read (" + stored +
                       "); those of " + kPlainStandardsFile + " are used.",
                   MessageIcon::Warning);
    }
    return load.loaded;
}

}  // namespace quarn

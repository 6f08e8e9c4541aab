/*
 * Turns the XML text of a report layout into a ReportLayout and picks which text to use.
 * LoadReportLayout tries the file in the program folder first and falls back on
 * BuiltInReportLayout, which reads a Qt resource; both hand the bytes to ReadReportTemplate. That
 * walks the item elements in document order and fills one ReportItem from each. The first bad item
 * or attribute rejects the whole text, and its message travels back through the shared error
 * string.
 */
#include "reports/report_template.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace quarn {

namespace {

// The match is exact and case-sensitive, so "Label" is an unknown kind; kind keeps its old value
// then.
bool Kind(const QString& text, ReportItemKind& kind) {
    static const struct { const char* name; ReportItemKind kind; } kinds[] = {
        {"label", ReportItemKind::Label},         {"memo", ReportItemKind::Memo},
        {"line", ReportItemKind::Line},           {"rectangle", ReportItemKind::Rectangle},
        {"picture", ReportItemKind::Picture},     {"variable", ReportItemKind::Variable},
        {"region", ReportItemKind::Region},       {"subreport", ReportItemKind::SubReport},
        {"pagebreak", ReportItemKind::PageBreak},
    };
    for (const auto& k : kinds)
        if (text == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    return false;
}

bool Number(const QDomElement& e, const char* name, double& value, QString& error) {
    if (!e.hasAttribute(QLatin1String(name))) return true;
    bool ok = false;
    const double v = e.attribute(QLatin1String(name)).toDouble(&ok);
    if (!ok) {
        error = QStringLiteral("item \"%1\": %2 is not a number").arg(e.attribute("name"), QLatin1String(name));
        return false;
    }
    value = v;
    return true;
}

bool Colour(const QDomElement& e, const char* name, Color& value, QString& error) {
    if (!e.hasAttribute(QLatin1String(name))) return true;
    bool ok = false;
    const QString text = e.attribute(QLatin1String(name));
    const uint v = text.toUInt(&ok, 16);
    // The length test refuses short forms that parse as hexadecimal, such as "FFF".
    if (!ok || text.size() != 6) {
        error = QStringLiteral("item \"%1\": %2 is not a colour RRGGBB").arg(e.attribute("name"), QLatin1String(name));
        return false;
    }
    value = v;
    return true;
}

bool Flag(const QDomElement& e, const char* name, bool fallback) {
    if (!e.hasAttribute(QLatin1String(name))) return fallback;
    // Whatever is not exactly "0" counts as set, an empty value included.
    return e.attribute(QLatin1String(name)) != QLatin1String("0");
}

bool ReadItem(const QDomElement& e, ReportItem& item, QString& error) {
    item.name = e.attribute("name").toStdString();
    if (item.name.empty()) {
        error = QStringLiteral("line %1: an item without a name").arg(e.lineNumber());
        return false;
    }
    if (!Kind(e.attribute("kind"), item.kind)) {
        error = QStringLiteral("item \"%1\": unknown kind \"%2\"").arg(e.attribute("name"), e.attribute("kind"));
        return false;
    }
    item.place = e.attribute("place").toStdString();
    // Number works on doubles, so the two integer fields pass through locals; size starts from the
    // font's default to keep it when the attribute is missing.
    double size = item.font.size;
    double tag = 0;
    // The chain stops at the first failure, so error names the first bad attribute in this order.
    if (!Number(e, "left", item.left, error) || !Number(e, "top", item.top, error) ||
        !Number(e, "width", item.width, error) || !Number(e, "height", item.height, error) ||
        !Number(e, "size", size, error) || !Number(e, "penwidth", item.penWidthPt, error) ||
        !Number(e, "tag", tag, error) || !Colour(e, "color", item.font.color, error) ||
        !Colour(e, "background", item.background, error) ||
        !Colour(e, "pencolor", item.penColor, error))
        return false;
    // The cast drops the fraction: size="8.5" becomes 8.
    item.font.size = static_cast<int>(size);
    item.tag = static_cast<int>(tag);
    if (e.hasAttribute("font")) item.font.name = e.attribute("font").toStdString();
    item.font.bold = Flag(e, "bold", false);
    item.font.italic = Flag(e, "italic", false);
    const QString align = e.attribute("align", "left");
    item.align = align == QLatin1String("right")    ? ReportAlign::Right
                 : align == QLatin1String("center") ? ReportAlign::Center
                                                    : ReportAlign::Left;
    item.transparent = Flag(e, "transparent", true);
    item.pen = Flag(e, "pen", true);
    item.visible = Flag(e, "visible", true);
    item.group = e.attribute("group").toStdString();
    item.heading = Flag(e, "heading", false);
    item.text = e.text().toStdString();
    return true;
}

}  // namespace

bool ReadReportTemplate(const QByteArray& xml, ReportLayout& out, QString& error) {
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, &message, &line, &column)) {
        error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("report")) {
        error = QStringLiteral("the file is not a report layout (its root is \"%1\")").arg(root.tagName());
        return false;
    }
    // Filled apart from out, so that a bad item halfway through leaves the caller's layout as it
    // was.
    ReportLayout layout;
    for (QDomElement e = root.firstChildElement("item"); !e.isNull(); e = e.nextSiblingElement("item")) {
        ReportItem item;
        if (!ReadItem(e, item, error)) return false;
        layout.add(std::move(item));
    }
    out = std::move(layout);
    return true;
}

ReportLayout BuiltInReportLayout() {
    // If the resource cannot be opened or parsed, the caller gets a layout without items.
    QFile file(QStringLiteral(":/reports/report_template.xml"));
    ReportLayout layout;
    QString error;
    if (file.open(QIODevice::ReadOnly)) ReadReportTemplate(file.readAll(), layout, error);
    return layout;
}

ReportLayout LoadReportLayout(const QString& programFolder,
                              const std::function<void(const QString&)>& report) {
    // Only the program folder: a file in whatever folder is current is never taken.
    if (!programFolder.isEmpty()) {
        const QString path = QDir(programFolder).filePath(QLatin1String(kReportTemplateFileName));
        // No such file is the normal case and goes to the built-in layout without a message.
        if (QFileInfo(path).isFile()) {
            QFile file(path);
            ReportLayout layout;
            QString error;
            if (!file.open(QIODevice::ReadOnly))
                error = file.errorString();
            else if (ReadReportTemplate(file.readAll(), layout, error))
                return layout;
            // Reached when opening or parsing failed, with the reason in error. An empty report
            // function is allowed for; calling one would throw.
            if (report)
                report(QStringLiteral("The report template %1 cannot be read (%2). The built-in layout is used.")
                           .arg(QDir::toNativeSeparators(path), error));
        }
    }
    return BuiltInReportLayout();
}

}  // namespace quarn

// For tests and benchmarks: a product database of any size, generated with every awkward
// feature the lists must handle (inactive and strong-face entries, every Ambient class, ZMT
// values that tie or are no number, product entries repeated, region items repeated, region
// items without a product and products the region does not offer). Header-only.
#pragma once

#include <QDomDocument>
#include <QString>

namespace quarn::testing_support {

inline QDomDocument GeneratedProductDatabase(int count) {
    QString xml = QStringLiteral("<Generated><DATABASE><Regions><Region ID=\"R\" Name=\"Region R\"><RegionProducts>");
    for (int i = count - 1; i >= 0; --i) {
        if (i % 17 == 0) continue;  // not offered
        const QString item = QStringLiteral("<Product ID=\"P%1\" Name=\"Item %1\"/>").arg(i);
        xml += item;
        if (i % 7 == 0) xml += item;  // offered twice
    }
    xml += QStringLiteral("<Product ID=\"NOWHERE\" Name=\"Item without a product\"/>");
    xml += QStringLiteral("</RegionProducts></Region></Regions><ProductList>");
    for (int i = 0; i < count; ++i) {
        const QString zmt = i % 13 == 0 ? QStringLiteral("n/a") : QString::number((i * 37) % 101);
        const QString entry = QStringLiteral("<Product ID=\"P%1\" Active=\"%2\" StrongFace=\"%3\" Ambient=\"%4\" "
                                             "ZMT_Calculated=\"%5\"/>")
                                  .arg(i)
                                  .arg(i % 11 == 0 ? QStringLiteral("False") : QStringLiteral("True"))
                                  .arg(i % 5 == 0 ? QStringLiteral("True") : QStringLiteral("False"))
                                  .arg(i % 3)
                                  .arg(zmt);
        xml += entry;
        if (i % 97 == 0)  // listed twice, the second time with another Ambient class
            xml += QString(entry).replace(QStringLiteral("Ambient=\"%1\"").arg(i % 3),
                                          QStringLiteral("Ambient=\"%1\"").arg((i + 1) % 3));
    }
    xml += QStringLiteral("</ProductList></DATABASE></Generated>");
    QDomDocument document;
    document.setContent(xml);
    return document;
}

}  // namespace quarn::testing_support

// Every message number the program can ask for has a text in every delivered catalogue: the
// numbers written in the code (translation calls and component tags), the tags the windows
// carry once the program has started, and the tags of the printed report's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include <map>
#include <set>
#include <string>

#include "printed_report/printed_report_support.h"
#include "reports/report_template.h"
#include "support/template_projects.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/translate_form.h"

namespace quarn {
namespace {

using Sources = std::map<std::int32_t, std::set<std::string>>;

void Add(Sources& out, std::int32_t number, const std::string& where) { out[number].insert(where); }

/// The numbers the source code names: the argument of a translation call after its built-in
/// text, a catalogue or tagged text by number, a component tag set in code or kept as a named
/// constant, and a number standing right after a worded text in a call or table (the label and
/// button helpers take caption and tag side by side). Numbers below 500 in that last form are
/// sizes and steps, not message numbers.
Sources NumbersInTheCode() {
    static const QRegularExpression strong[] = {
        QRegularExpression(QStringLiteral(R"re(\b(?:TranslateText|Tx|Tr|Translated|ReportCatalogueText)\(\s*"(?:[^"\\\n]|\\.)*"\s*,\s*(-?\d+)\s*\))re")),
        QRegularExpression(QStringLiteral(R"re(\b(?:CatalogueText|TaggedText)\(\s*(-?\d+)\s*\))re")),
        QRegularExpression(QStringLiteral(R"re(\bSetComponentTag\([^,;]+,\s*(-?\d+)\s*\))re")),
        QRegularExpression(QStringLiteral(R"re(\bk\w*Tag\s*=\s*(-?\d+))re")),
    };
    static const QRegularExpression worded(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)"\s*,\s*(\d{3,6})\s*[,)}])re"));
    static const QRegularExpression letters(QStringLiteral("[A-Za-z].*[A-Za-z]"));
    Sources out;
    for (const char* folder : {"app", "ui", "reports", "products", "model"}) {
        QDirIterator files(QStringLiteral(QUARN_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            const std::string where = QFileInfo(path).fileName().toStdString();
            for (const QRegularExpression& re : strong)
                for (auto it = re.globalMatch(text); it.hasNext();) Add(out, it.next().captured(1).toInt(), where);
            for (auto it = worded.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (m.captured(2).toInt() >= 500 && letters.match(m.captured(1)).hasMatch())
                    Add(out, m.captured(2).toInt(), where);
            }
        }
    }
    return out;
}

class CatalogueCoverageTest : public testing::PrintedReportProgramTest {};

TEST_F(CatalogueCoverageTest, EveryNumberTheProgramAsksForIsInEveryCatalogue) {
    Sources numbers = NumbersInTheCode();
    ASSERT_GT(numbers.size(), 200u);  // the scan found the code

    // The windows as the started program holds them: every object's tag.
    Start({QString::fromStdString(testing_support::TemplateProjectPath("QX_01_Stepped_inside_with_sloped_uphill.qxs"))});
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        ++windows;
        if (const std::int32_t tag = ComponentTag(top)) Add(numbers, tag, "window " + top->objectName().toStdString());
        for (QObject* child : top->findChildren<QObject*>())
            if (const std::int32_t tag = ComponentTag(child))
                Add(numbers, tag, top->objectName().toStdString() + "." + child->objectName().toStdString());
    }
    EXPECT_GT(windows, 0);

    // The printed report's labels.
    const ReportLayout layout = BuiltInReportLayout();  // kept: its items are read by reference
    for (const ReportItem& item : layout.items())
        if (item.tag > 0) Add(numbers, item.tag, "report " + item.name);

    for (const char* module : {"txcat_en.so", "txcat_sp.so", "txcat_as.so"}) {
        QString error;
        auto lib = CatalogueLibrary::LoadFrom(QStringLiteral(QUARN_BIN_DIR), QString::fromLatin1(module), &error);
        ASSERT_NE(lib, nullptr) << module << ": " << error.toStdString();
        for (const auto& [number, where] : numbers)
            EXPECT_NE(lib->Text(number), "Error in getmsg") << module << " has no text " << number << ", asked for in " << *where.begin();
    }
}

}  // namespace
}  // namespace quarn

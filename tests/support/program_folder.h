// A program folder for start-up tests: a fresh folder under the test output holding copies of
// the built catalogue modules and standards files (each one optional), pointed at by
// QUARN_PROGRAM_DIR, with the user data folder (XDG_DATA_HOME) and the settings folder
// (QUARN_SETTINGS_DIR, empty) beside it: a start-up never reads or writes the settings or data
// this machine's user left.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace quarn::testing {

struct ProgramFolderContents {
    bool english = true;          // txcat_en.so
    QString englishFrom;          // another module to copy as txcat_en.so (empty: the built one)
    bool storedStandards = true;  // Sysdata_.txt
    bool plainStandards = true;   // QUARNDEX_.ovl
    bool products = true;         // Sysdata.txt and QUARNDEX.ovl (the product database)
    bool hasMesh = false;
    QByteArray mesh;              // mesh.dat's bytes when hasMesh
};

/// Makes the folder (emptied first) and points the program at it. Returns its path.
inline QString MakeProgramFolder(const QString& name, const ProgramFolderContents& c = {}) {
    // One folder per test: ctest runs tests of one binary in parallel processes.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString unique = name;
    if (test != nullptr)
        unique += QLatin1Char('_') + QString::fromLatin1(test->test_suite_name()) + QLatin1Char('_') +
                  QString::fromLatin1(test->name());
    unique.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString root = QStringLiteral(QUARN_TEST_OUTPUT_DIR) + QStringLiteral("/program_dirs/") + unique;
    QDir(root).removeRecursively();
    const QString folder = root + QStringLiteral("/bin");
    QDir().mkpath(folder);
    QDir().mkpath(root + QStringLiteral("/data"));
    const QString bin = QStringLiteral(QUARN_BIN_DIR) + QLatin1Char('/');
    auto copy = [&](const QString& from, const QString& to) { QFile::copy(from, folder + QLatin1Char('/') + to); };
    if (c.english) copy(c.englishFrom.isEmpty() ? bin + QStringLiteral("txcat_en.so") : c.englishFrom, QStringLiteral("txcat_en.so"));
    copy(bin + QStringLiteral("txcat_sp.so"), QStringLiteral("txcat_sp.so"));
    if (c.storedStandards) copy(bin + QStringLiteral("Sysdata_.txt"), QStringLiteral("Sysdata_.txt"));
    if (c.plainStandards) copy(bin + QStringLiteral("QUARNDEX_.ovl"), QStringLiteral("QUARNDEX_.ovl"));
    if (c.products) {
        copy(bin + QStringLiteral("Sysdata.txt"), QStringLiteral("Sysdata.txt"));
        copy(bin + QStringLiteral("QUARNDEX.ovl"), QStringLiteral("QUARNDEX.ovl"));
    }
    if (c.hasMesh) {
        QFile mesh(folder + QStringLiteral("/mesh.dat"));
        if (mesh.open(QIODevice::WriteOnly)) mesh.write(c.mesh);
    }
    qputenv("QUARN_PROGRAM_DIR", folder.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("QUARN_SETTINGS_DIR", (root + QStringLiteral("/settings")).toLocal8Bit());
    return folder;
}

inline void ForgetProgramFolder() {
    qunsetenv("QUARN_PROGRAM_DIR");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("QUARN_SETTINGS_DIR");
}

}  // namespace quarn::testing

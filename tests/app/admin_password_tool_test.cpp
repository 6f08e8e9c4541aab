// The administrator password tool as an administrator runs it: the password twice on standard
// input, the setting written beside the program (QUARN_PROGRAM_DIR here).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <ostream>

#include "ui/dialogs/admin_password.h"

using namespace quarn;

namespace {

constexpr char kPassword[] = "Gabion-Admin7";

class AdminPasswordToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/admin_password_tool/") + QLatin1String(test->name());
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
        file_ = folder_ + QStringLiteral("/QUARNDEX_ADMIN.ini");
    }

    // Runs the tool with `input` on standard input; returns its exit code.
    int Provision(const QByteArray& input) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUARN_PROGRAM_DIR"), folder_);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(QUARN_ADMIN_PASSWORD_TOOL), {});
        if (!tool.waitForStarted(10000)) return -1;
        tool.write(input);
        tool.closeWriteChannel();
        if (!tool.waitForFinished(30000)) return -2;
        output_ = tool.readAllStandardOutput() + tool.readAllStandardError();
        return tool.exitCode();
    }

    QByteArray FileBytes() const {
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString folder_;
    QString file_;
    QByteArray output_;
};

TEST_F(AdminPasswordToolTest, WritesASaltedDigestAndNoClearText) {
    ASSERT_EQ(Provision(QByteArray(kPassword) + "\n" + kPassword + "\n"), 0) << output_.toStdString();
    const QByteArray first = FileBytes();
    ASSERT_FALSE(first.isEmpty());
    // Neither the file nor the tool's output holds the password, as text or as hexadecimal.
    for (const QByteArray& clear : {QByteArray(kPassword), QByteArray(kPassword).toHex()}) {
        EXPECT_FALSE(first.contains(clear));
        EXPECT_FALSE(first.toLower().contains(clear.toLower()));
        EXPECT_FALSE(output_.contains(clear));
    }
    const auto setting = ReadAdminPasswordSetting(file_);
    ASSERT_TRUE(setting.has_value());
    EXPECT_EQ(setting->iterations, kAdminPasswordIterations);
    EXPECT_TRUE(AdminPasswordMatches(QString::fromLatin1(kPassword), file_));
    EXPECT_FALSE(AdminPasswordMatches(QStringLiteral("gabion-admin7"), file_));

    // A second provisioning of the same password: a new salt, so a new digest.
    ASSERT_EQ(Provision(QByteArray(kPassword) + "\n" + kPassword + "\n"), 0);
    const auto again = ReadAdminPasswordSetting(file_);
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(again->salt, setting->salt);
    EXPECT_NE(again->digest, setting->digest);
    EXPECT_TRUE(AdminPasswordMatches(QString::fromLatin1(kPassword), file_));
}

struct RefusedCase {
    const char* name;
    const char* input;
};

TEST_F(AdminPasswordToolTest, RefusesWithoutWritingAnything) {
    const RefusedCase cases[] = {
        {"entries differ", "Gabion-Admin7\nGabion-Admin8\n"},
        {"one line only", "Gabion-Admin7\n"},
        {"empty password", "\n\n"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Provision(c.input), 0);
        EXPECT_FALSE(QFile::exists(file_));
    }
}

}  // namespace

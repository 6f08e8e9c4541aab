/*
 * Stores a password as salt, iteration count and digest in one ini section, and checks a typed one
 * against them. WriteAdminPassword() and ReadAdminPasswordSetting() must agree on the three keys,
 * the hexadecimal form and the lengths. AdminPasswordMatches() reads the file on each call, so a
 * newly provisioned password counts at once; a setting that cannot be read ends in false before
 * any derivation.
 */
#include "ui/dialogs/admin_password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <cctype>
#include <string>

#include "platform/ini_file.h"
#include "ui/common/catalogue_library.h"

namespace quarn {

namespace {

constexpr char kSection[] = "admin";

// Hexadecimal text of an exact byte count; empty on anything else.
QByteArray HexBytes(const std::string& text, int length) {
    const QByteArray hex = QByteArray::fromStdString(text).trimmed();
    // Two digits per byte: the 16-byte salt takes 32 characters, the 32-byte digest 64.
    if (hex.size() != 2 * length) return {};
    // fromHex() skips characters that are not hexadecimal instead of failing, so they have to be
    // caught before it.
    for (const char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return QByteArray::fromHex(hex);
}

}  // namespace

QString AdminPasswordFile() { return ProgramFolder() + QLatin1Char('/') + QLatin1String(kAdminPasswordFileName); }

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations,
                                              static_cast<quint64>(length));
}

std::optional<AdminPasswordSetting> ReadAdminPasswordSetting(const QString& file) {
    IniFile ini;
    if (!ini.load(file.toStdString())) return std::nullopt;
    AdminPasswordSetting s;
    bool ok = false;
    s.iterations = IniInteger(ini.value(kSection, "iterations"), ok);
    if (!ok || s.iterations < 1 || s.iterations > kAdminPasswordMaxIterations) return std::nullopt;
    s.salt = HexBytes(ini.value(kSection, "salt"), kAdminSaltLength);
    s.digest = HexBytes(ini.value(kSection, "digest"), kAdminDigestLength);
    // Both expected lengths are above zero, so an empty result can only mean a refused value.
    if (s.salt.isEmpty() || s.digest.isEmpty()) return std::nullopt;
    return s;
}

bool WriteAdminPassword(const QString& file, const QByteArray& password, int iterations, QString* error) {
    auto fail = [error](const char* why) {
        if (error != nullptr) *error = QString::fromLatin1(why);
        return false;
    };
    if (password.isEmpty()) return fail("the password is empty");
    if (iterations < 1 || iterations > kAdminPasswordMaxIterations) return fail("the iteration count is out of range");
    QByteArray salt(kAdminSaltLength, '\0');
    // A new salt on each call gives the same password a different digest each time it is
    // provisioned.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray digest = Pbkdf2HmacSha256(password, salt, iterations, kAdminDigestLength);
    IniFile ini;
    ini.setValue(kSection, "salt", salt.toHex().toStdString());
    ini.setValue(kSection, "iterations", std::to_string(iterations));
    ini.setValue(kSection, "digest", digest.toHex().toStdString());
    if (!ini.save(file.toStdString())) return fail("the file could not be written");
    return true;
}

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b) {
    // In AdminPasswordMatches() both sides are 32 bytes, so this early return is not taken there.
    if (a.size() != b.size()) return false;
    // Collects differing bits without leaving the loop early: 0x41 against 0x43 sets 0x02, and no
    // later byte can clear it.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

bool AdminPasswordMatches(const QString& typed, const QString& file) {
    const std::optional<AdminPasswordSetting> setting = ReadAdminPasswordSetting(file);
    if (!setting) return false;
    // The digest is taken over UTF-8 bytes, so whoever calls WriteAdminPassword() has to pass the
    // password in that encoding too.
    QByteArray bytes = typed.toUtf8();
    const QByteArray digest = Pbkdf2HmacSha256(bytes, setting->salt, setting->iterations, kAdminDigestLength);
    bytes.fill('\0');
    return ConstantTimeEqual(digest, setting->digest);
}

bool AdminPasswordMatches(const QString& typed) { return AdminPasswordMatches(typed, AdminPasswordFile()); }

}  // namespace quarn

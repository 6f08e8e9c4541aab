// The administrator password that unlocks the partial factors for editing.
//
// The program carries no password of its own. An administrator provisions one with the tool
// quarn-admin-password, which writes QUARNDEX_ADMIN.ini beside the program: a random salt, an
// iteration count and the PBKDF2-HMAC-SHA256 digest of the password's UTF-8 bytes, never the
// password itself. The lock derives the digest of what was typed with the stored salt and
// count and compares the two in constant time. Without the file, or with one that cannot be
// read, every password is refused exactly as a wrong one is.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quarn {

inline constexpr char kAdminPasswordFileName[] = "QUARNDEX_ADMIN.ini";
/// The tool's iteration count (about 0.15 s per derivation on a current machine).
inline constexpr int kAdminPasswordIterations = 100000;
/// A stored count above this is taken for a damaged file: the lock must never hang.
inline constexpr int kAdminPasswordMaxIterations = 10000000;
inline constexpr int kAdminSaltLength = 16;
inline constexpr int kAdminDigestLength = 32;

/// ProgramFolder() + "/QUARNDEX_ADMIN.ini".
QString AdminPasswordFile();

/// PBKDF2 with HMAC-SHA256 (RFC 8018): `length` bytes derived from password and salt.
QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

/// What the setting file holds.
struct AdminPasswordSetting {
    QByteArray salt;
    int iterations = 0;
    QByteArray digest;
};

/// Reads the setting; none when the file is missing or any of its values is absent, not
/// hexadecimal or out of range.
std::optional<AdminPasswordSetting> ReadAdminPasswordSetting(const QString& file);

/// Provisions a password: a fresh random salt, the digest after `iterations` rounds, written
/// through a temporary file renamed over `file`. False, with a reason in `error`, when the
/// password is empty, the count is out of range or the file cannot be written.
bool WriteAdminPassword(const QString& file, const QByteArray& password, int iterations, QString* error = nullptr);

/// Whether `typed` is the provisioned password: exact and case-sensitive. False when there is
/// no readable setting.
bool AdminPasswordMatches(const QString& typed, const QString& file);
bool AdminPasswordMatches(const QString& typed);

/// Equal length and equal bytes, in a time that does not depend on where they differ.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b);

}  // namespace quarn

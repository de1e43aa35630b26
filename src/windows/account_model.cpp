/*
 * Helpers behind the account page: a loose check of the e-mail field, the mailto text that carries
 * the request, the proposed user name and a random password. MakePassword maps bytes from a
 * caller-supplied source onto PasswordAlphabet, and AccountRequestMail passes each field through
 * MailtoValue before joining.
 */
#include "windows/account_model.h"

namespace velmora {

bool IsAcceptableEmail(const QString& address) {
    return !address.trimmed().isEmpty() && address.contains(QLatin1Char('@')) &&
           address.contains(QLatin1Char('.'));
}

QString MailtoValue(const QString& value) {
    return QString::fromLatin1(value.toUtf8().toPercentEncoding(QByteArrayLiteral("@")));
}

QString AccountRequestMail(const QString& accountAddress, const QString& userName,
                           const QString& password, const QString& email) {
    return QStringLiteral("mailto:") + MailtoValue(accountAddress) +
           QStringLiteral("?subject=Create Account&body=User Name:") + MailtoValue(userName) +
           QStringLiteral("%0a%0dPassword:") + MailtoValue(password) +
           QStringLiteral("%0a%0dEmail:") + MailtoValue(email);
}

QString ProposedUserName(const QString& loginName) {
    QString name;
    // Lower-casing comes first, so only ASCII letters, digits, '.', '-' and '_' survive: "J.Smith
    // 2" gives "j.smith2", and a name made wholly of other characters gives "learner".
    for (const QChar c : loginName.toLower()) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' ||
            u == u'_') {
            name += c;
        }
    }
    return name.isEmpty() ? QStringLiteral("learner") : name;
}

QString PasswordAlphabet() {
    return QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
}

QString MakePassword(const std::function<QByteArray(int)>& randomBytes, int length) {
    const QString alphabet = PasswordAlphabet();
    // The alphabet holds 57 characters, so limit is 256 - 256 % 57 = 228: byte 100 gives index 43,
    // and byte 230 is skipped.
    const int n = static_cast<int>(alphabet.size());
    // Bytes at or above the largest multiple of n are drawn again, so that every character
    // is equally likely.
    const int limit = 256 - 256 % n;
    QString password;
    while (password.size() < length) {
        // Each round asks for `length` bytes and uses only as many as are still needed; an empty
        // answer ends the loop, so the password can come back shorter than asked.
        const QByteArray bytes = randomBytes(length);
        if (bytes.isEmpty()) break;
        for (const char ch : bytes) {
            const int b = static_cast<unsigned char>(ch);
            if (b >= limit) continue;
            password += alphabet[b % n];
            if (password.size() == length) break;
        }
    }
    return password;
}

}  // namespace velmora

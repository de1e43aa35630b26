#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace velmora {

// The learner's e-mail address passes when, trimmed of blanks, it is not empty and it
// holds both "@" and "." (anywhere, in any order).
bool IsAcceptableEmail(const QString& address);

// A value put into a "mailto:" link: its UTF-8 bytes percent-encoded (RFC 6068), all but
// letters, digits, "-", ".", "_", "~" and "@", so that "&", "#", "%", "?", "=" or a line
// break typed into a field can neither end nor change the message.
QString MailtoValue(const QString& value);

// The account request: "mailto:" + the account address + "?subject=Create Account&body=
// User Name:" + user name + "%0a%0dPassword:" + password + "%0a%0dEmail:" + address, the
// three field values encoded by MailtoValue, the fixed parts as they stand.
QString AccountRequestMail(const QString& accountAddress, const QString& userName,
                           const QString& password, const QString& email);

// The account's proposed user name: the login name in lower case, letters, digits, ".",
// "-" and "_" kept; "learner" when nothing is left.
QString ProposedUserName(const QString& loginName);

// A fresh password of `length` characters drawn evenly from letters and digits that cannot
// be mistaken for one another, from the random bytes `randomBytes(n)` gives (a
// cryptographic source).
inline constexpr int kPasswordLength = 16;
QString MakePassword(const std::function<QByteArray(int)>& randomBytes,
                     int length = kPasswordLength);
// The characters a password is made of.
QString PasswordAlphabet();

}  // namespace velmora

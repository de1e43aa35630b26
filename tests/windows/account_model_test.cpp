/*
 * Checks the account page's pure helpers by calling each with chosen inputs: the email rule, the
 * mailto link built from the form's fields, the user name proposed from a login, and password
 * drawing from a byte source.
 */
#include "windows/account_model.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

using namespace velmora;

TEST(IsAcceptableEmail, OnlyThePresenceOfAtAndDotCounts) {
    // Only the presence of both '@' and '.' decides: 'a.b@' and '@.' pass despite their order.
    const QList<std::pair<QString, bool>> cases = {
        {"", false},
        {"     ", false},
        {"learner@example", false},
        {"learner.example", false},
        {"learner@example.org", true},
        {"a.b@", true},  // order is not checked
        {"  me@host.cn  ", true},
        {"@.", true},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(IsAcceptableEmail(address), ok) << address.toStdString();
}

// Whatever a field holds arrives whole in the decoded link, and the fixed parts stand as
// written.
TEST(AccountRequestMail, FieldsCannotCutOrChangeTheMessage) {
    // Each field holds characters that could split a link: '&' and '=' in the query, '#' and '%',
    // and CR LF followed by a header line.
    const QString mail =
        AccountRequestMail("account@example.org", "wang&li", "p#%?w=d", "a@b.cn\r\nBcc: x@y.z");
    EXPECT_TRUE(
        mail.startsWith("mailto:account@example.org?subject=Create Account&body=User Name:"));
    EXPECT_TRUE(mail.contains("%0a%0dPassword:"));
    EXPECT_TRUE(mail.contains("%0a%0dEmail:"));
    EXPECT_FALSE(mail.contains("\n"));

    const QUrl url(mail);
    const QUrlQuery query(url);
    EXPECT_EQ(url.path(), "account@example.org");
    // Exactly two items decode, so no '&' or '=' inside a field started an item of its own.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Create Account");
    // The separators between fields decode to LF then CR; each field's text comes back exactly as
    // typed.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "User Name:wang&li\n\rPassword:p#%?w=d\n\rEmail:a@b.cn\r\nBcc: x@y.z");
}

TEST(AccountRequestMail, EmptyFieldsKeepTheirLines) {
    // Empty fields keep their labels, and the email's spaces are kept, encoded as %20.
    EXPECT_EQ(AccountRequestMail("a@b.c", "", "", " x@y.z "),
              "mailto:a@b.c?subject=Create Account&body=User "
              "Name:%0a%0dPassword:%0a%0dEmail:%20x@y.z%20");
    // Non-ASCII text is escaped as its UTF-8 bytes, three of them for this character.
    EXPECT_EQ(MailtoValue("王"), "%E7%8E%8B");
}

TEST(ProposedUserName, FromTheLoginName) {
    EXPECT_EQ(ProposedUserName("Wang.Li"), "wang.li");
    EXPECT_EQ(ProposedUserName("a b&c"), "abc");
    EXPECT_EQ(ProposedUserName("王"), "learner");
    EXPECT_EQ(ProposedUserName(""), "learner");
}

TEST(MakePassword, EvenlyFromTheAlphabetWhateverTheBytes) {
    const QString alphabet = PasswordAlphabet();
    // Bytes above the last whole multiple of the alphabet are drawn again, not folded in.
    int calls = 0;
    // The first draw gives only 0xFF bytes, which must all be drawn again; the second gives 0x01,
    // so every character is alphabet[1].
    const QString password = MakePassword([&](int n) {
        ++calls;
        return calls == 1 ? QByteArray(n, '\xFF') : QByteArray(n, '\x01');
    });
    EXPECT_EQ(password.size(), kPasswordLength);
    EXPECT_EQ(password, QString(kPasswordLength, alphabet[1]));
    EXPECT_GE(calls, 2);

    QByteArray counter;
    for (int i = 0; i < 256; ++i) counter += static_cast<char>(i);
    const QString all = MakePassword([&](int) { return counter; }, 100);
    QSet<QChar> used(all.cbegin(), all.cend());
    EXPECT_EQ(used.size(), alphabet.size());
    for (QChar c : all) EXPECT_TRUE(alphabet.contains(c));

    // A source that gives nothing ends the drawing instead of looping.
    EXPECT_TRUE(MakePassword([](int) { return QByteArray(); }).isEmpty());
    EXPECT_GE(kPasswordLength, 12);
}

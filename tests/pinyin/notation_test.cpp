#include <gtest/gtest.h>

#include <QRegularExpression>

#include "pinyin/notation.h"

namespace velmora {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(NumberedSyllable, Examples) {
    const std::pair<const char*, const char*> cases[] = {
        {"mā", "ma1"},       {"ma", "ma0"},     {"zhōng", "zhong1"},
        {"guó", "guo2"},     {"xué", "xue2"},   {"yuè", "yue4"},
        {"nǚ", "nv3"},       {"lǜ", "lv4"},     {"lüè", "lve4"},
        {"ér", "er2"},       {"lü", "lü0"},     {"Zhōng", "Zhong1"},
        {"Mā", "Ma1"},       {"hǎo", "hao3"},   {"ā", "a1"},
        {"jiā", "jia1"},     {"huār", "huar1"}, {"nǎr", "nar3"},
        {"diǎnr", "dianr3"}, {"zhèr", "zher4"}, {"huar", "huar0"},
        {"r", ""},           {"mār,", ""},      {"m", ""},
        {"Ā", ""},           {"mā,", ""},       {"", ""},
    };
    for (const auto& [marked, numbered] : cases) {
        EXPECT_EQ(NumberedSyllable(U(marked)), U(numbered)) << marked;
    }
}

TEST(NumberedSyllable, LongestTailWins) {
    // "āng" is in the table and so is "ā": the longer tail decides.
    EXPECT_EQ(NumberedSyllable(U("zhāng")), U("zhang1"));
    // No "(ué)" entry: the tail é gives e2.
    EXPECT_EQ(NumberedSyllable(U("jué")), U("jue2"));
}

TEST(ReplaceScriptG, EveryOne) {
    EXPECT_EQ(ReplaceScriptG(U("ɡuó ɡēnɡ")), U("guó gēng"));
}

// The tone table: 108 entries in 18 lines of six, the rows in their fixed order with tones 0
// to 4, except v, ve and vn in the order 1, 2, 3, 0, 4 and ue with 1, 3 and 4 only.
TEST(ToneTable, LayoutAndOrder) {
    const QString& table = ToneTableText();
    const QStringList lines = table.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.first(), U("ang0(ang)/ang1(āng)/ang2(áng)/ang3(ǎng)/ang4(àng)/eng0(eng)/"));
    EXPECT_TRUE(table.endsWith(QStringLiteral("/\r\n")));

    QStringList expectedKeys;
    for (const char* row : {"ang", "eng", "ing", "ong", "an", "en", "in", "un", "ai", "ei", "ao",
                            "ou",  "er",  "a",   "e",   "o",  "v",  "i",  "u",  "ve", "vn", "ue"}) {
        const QString key = QString::fromLatin1(row);
        const char* tones = "01234";
        if (key == QLatin1String("v") || key == QLatin1String("ve") || key == QLatin1String("vn")) {
            tones = "12304";
        } else if (key == QLatin1String("ue")) {
            tones = "134";
        }
        for (const char* t = tones; *t; ++t) expectedKeys << key + QLatin1Char(*t);
    }

    // Marks by tone digit; ü stands for v in the marked forms.
    const QString marked[5] = {U("aeiouü"), U("āēīōūǖ"), U("áéíóúǘ"), U("ǎěǐǒǔǚ"), U("àèìòùǜ")};
    const QRegularExpression entry(QStringLiteral("([a-z]+)([0-4])\\(([^()/]+)\\)/"));
    QStringList keys;
    for (const QString& line : lines) {
        int inLine = 0;
        for (auto it = entry.globalMatch(line); it.hasNext(); ++inLine) {
            const auto m = it.next();
            const QString key = m.captured(1);
            const int tone = m.captured(2).toInt();
            const QString form = m.captured(3);
            keys << key + m.captured(2);
            ASSERT_EQ(form.size(), key.size()) << form.toStdString();
            EXPECT_EQ(table.count(QLatin1Char('(') + form + QLatin1Char(')')), 1)
                << form.toStdString();
            // Unmarking the form gives the key; exactly one vowel carries the tone's mark.
            int marks = 0;
            for (qsizetype i = 0; i < form.size(); ++i) {
                QChar plain = form[i];
                for (int t = 1; t <= 4; ++t) {
                    const qsizetype at = marked[t].indexOf(form[i]);
                    if (at >= 0) {
                        EXPECT_EQ(t, tone) << form.toStdString();
                        plain = marked[0][at];
                        ++marks;
                    }
                }
                if (plain == QChar(0x00FC)) plain = QLatin1Char('v');
                EXPECT_EQ(plain, key[i]) << form.toStdString();
            }
            EXPECT_EQ(marks, tone == 0 ? 0 : 1) << form.toStdString();
        }
        EXPECT_EQ(inLine, 6) << line.toStdString();
    }
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(keys.size(), 108);
}

}  // namespace
}  // namespace velmora

#include <gtest/gtest.h>

#include "pages/characters/reading_model.h"

using namespace velmora;
using namespace velmora::reading;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A number in Chinese digits, so that poem texts hold none of their own.
QString Chinese(int n) {
    static const QString digits = U("〇一二三四五六七八九");
    QString out;
    for (const QChar c : QString::number(n)) out += digits[c.digitValue()];
    return out;
}

// Poems in the file's format: "001", LF, the poem, LF, "002", ..., "321".
QString PoemsFixture(int count = 320) {
    QString text;
    for (int k = 1; k <= count; ++k) {
        text += QStringLiteral("%1\n").arg(k, 3, 10, QLatin1Char('0'));
        text += U("第") + Chinese(k) + U("首\n床前明月光");
        text += QLatin1Char('\n');
    }
    return text + QStringLiteral("%1").arg(count + 1, 3, 10, QLatin1Char('0'));
}

// Jokes in the file's format: "[0]" CR LF, "[10]" LF, "[100]" with nothing after it, each
// joke then LF, and a "[" at the end.
QString JokesFixture(int count = 104) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("[%1]").arg(i);
        if (i < 10)
            text += QStringLiteral("\r\n");
        else if (i < 100)
            text += QLatin1Char('\n');
        text += U("笑话") + Chinese(i) + QLatin1Char('\n');
    }
    return text + QLatin1Char('[');
}

}  // namespace

TEST(ReadingCuts, APoemIsTheTextBetweenItsNumberAndTheNext) {
    const QString poems = PoemsFixture();
    for (const int k : {1, 10, 320}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CutPoem(poems, k), U("第") + Chinese(k) + U("首\n床前明月光"));
    }
}

TEST(ReadingCuts, APoemWithoutItsEndWithinTheWindowIsEmpty) {
    // The next number must lie whole within the 4000 units after the separator: a poem of
    // 3996 units leaves room for the unit before it and its three digits, one more does not.
    const struct {
        qsizetype length;
        bool shown;
    } cases[] = {{3996, true}, {3997, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString poem(c.length, QChar(u'诗'));
        const QString text = QStringLiteral("001\n") + poem + QStringLiteral("\n002");
        EXPECT_EQ(CutPoem(text, 1), c.shown ? poem : QString());
    }
    // The last poem needs the number after it.
    EXPECT_EQ(CutPoem(U("001\n独坐幽篁里\n"), 1), QString());
}

TEST(ReadingCuts, ANumberOrMarkerThatIsNotThereShowsNothing) {
    // Cutting from the start of the file would show another text: nothing is shown.
    QString poems = PoemsFixture(3);
    poems.remove(QStringLiteral("002\n"));
    EXPECT_EQ(CutPoem(poems, 2), QString());
    EXPECT_EQ(CutPoem(QString(), 1), QString());
    // "[1]" does not occur although "[12]" does.
    QString jokes = JokesFixture(13);
    jokes.remove(QStringLiteral("[1]\r\n"));
    EXPECT_EQ(CutJoke(jokes, 1), QString());
    EXPECT_EQ(CutJoke(jokes, 12), U("笑话一二"));
    EXPECT_EQ(CutJoke(QString(), 0), QString());
}

TEST(ReadingCuts, AJokeStartsWhereItsMarkerSays) {
    const QString jokes = JokesFixture();
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {0, "笑话〇"},        // after "[0]" and its CR LF
        {12, "笑话一二"},     // one unit after "[12]"
        {103, "笑话一〇三"},  // directly after "[103]"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CutJoke(jokes, c.index), U(c.text));
    }
    // Without a "[" after it, within the window, a joke is empty.
    EXPECT_EQ(CutJoke(U("[0]\r\n最后一个笑话\n"), 0), QString());
    const QString longJoke(4000, QChar(u'哈'));
    EXPECT_EQ(CutJoke(QStringLiteral("[0]\r\n") + longJoke + QStringLiteral("\n["), 0), QString());
}

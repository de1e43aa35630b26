// What the lesson and dialogue pages make of their files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "pages/lessons/lesson_model.h"

namespace velmora::lessons {
namespace {

// Each line keeps its 1-based place as `number`. Its kind comes from where it stands in a
// three-line group: the first group is the title group, and in every later group the middle line
// is the sentence. Companion lines get tag 0 and a four-blank indent. The Chinese line of group k
// gets the prefix "k." and, in a lesson, tag k+1, so the title's tag is 1.
TEST(LessonText, LinesTakeTheirRoleTagAndShownTextFromTheirPlace) {
    const QStringList file = {"Huàn qián", "换钱",     "Changing Money", "Nǐ hǎo!", "你好！",
                              "Hello!",    "Zàijiàn!", "再见！",         "Goodbye!"};
    struct Row {
        LineKind kind;
        int tag;
        QString text;
    };
    // Traced for the second group: "再见！" is its middle line, so it becomes "2.再见！" with tag 2+1 =
    // 3, while its two companions are indented.
    const Row expected[] = {
        {LineKind::TitleCompanion, 0, "Huàn qián"},
        {LineKind::Title, 1, "换钱"},
        {LineKind::TitleCompanion, 0, "Changing Money"},
        {LineKind::Companion, 0, "    Nǐ hǎo!"},
        {LineKind::Sentence, 2, "1.你好！"},
        {LineKind::Companion, 0, "    Hello!"},
        {LineKind::Companion, 0, "    Zàijiàn!"},
        {LineKind::Sentence, 3, "2.再见！"},
        {LineKind::Companion, 0, "    Goodbye!"},
    };
    const QList<TextLine> lines = LessonTextLines(file);
    // ASSERT stops the test before `expected`, which has exactly nine rows, could be indexed past
    // its end.
    ASSERT_EQ(lines.size(), file.size());
    for (int i = 0; i < lines.size(); ++i) {
        // The trace shows the 1-based line, the same value that `number` must hold.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lines[i].number, i + 1);
        EXPECT_EQ(lines[i].kind, expected[i].kind);
        EXPECT_EQ(lines[i].tag, expected[i].tag);
        EXPECT_EQ(lines[i].text, expected[i].text);
    }
    // A dialogue numbers its sentences from 1 with tag d, and shows "ɡ" as "g" on every line.
    const QList<TextLine> dialogue =
        DialogueTextLines({"ɡuàng jiē", "逛街", "Going Shopping", "Wǒ qù ɡuàng", "我去逛", "I ɡo"});
    EXPECT_EQ(dialogue[0].text, "guàng jiē");
    // The dialogue title also gets tag 1, but unlike a lesson its first sentence gets tag 1 too,
    // not 2.
    EXPECT_EQ(dialogue[1].tag, 1);
    EXPECT_EQ(dialogue[3].text, "    Wǒ qù guàng");
    EXPECT_EQ(dialogue[4].text, "1.我去逛");
    EXPECT_EQ(dialogue[4].tag, 1);
    EXPECT_EQ(dialogue[5].text, "    I go");
}

// Tops step by 25 inside a group and by 32 into the next one: 0, 25, 50, then 50+32 = 82, 107,
// 132, then 132+32 = 164, 189.
TEST(LessonText, DesignedSpacingAndReadingPositions) {
    const int tops[] = {0, 25, 50, 82, 107, 132, 164, 189};
    for (int line = 1; line <= 8; ++line) EXPECT_EQ(DesignedLineTop(line), tops[line - 1]) << line;
    // The read-aloud plays lines 2, 5, 8, ...; positions 0 and 1 are not multiples.
    QList<int> reading;
    // Of positions 0 to 11, only 2, 5, 8 and 11 qualify: every third position starting at 2, which
    // is the Chinese line of each group.
    for (int p = 0; p < 12; ++p) {
        if (IsReadingPosition(p)) reading << p;
    }
    EXPECT_EQ(reading, QList<int>({2, 5, 8, 11}));
    EXPECT_EQ(SentenceOfLine(11), 3);
    EXPECT_EQ(ChineseLineOf(3), 11);
    EXPECT_EQ(ChineseLineOf(0), 2);
}

// SplitNewWord cuts at the first blank and trims the rest at both ends: "12.人民币  rénmínbì  n. "
// loses the blanks around "rénmínbì  n." but keeps the inner pair. A line with no blank, or one
// that starts with a blank, gives an empty word. StartsWithDigit is expected to be false for
// "0.零", so a leading 0 does not make a word play.
TEST(LessonWords, NewWordsAndWritingItemsSplitAtTheFirstBlank) {
    struct WordCase {
        QString line, word, rest;
        bool plays;
    };
    const WordCase words[] = {
        {"1.换 huàn v. to change", "1.换", "huàn v. to change", true},
        {"Food and drink", "Food", "and drink", false},  // a heading
        {"12.人民币  rénmínbì  n. ", "12.人民币", "rénmínbì  n.", true},
        {"Headingwithoutblank", "", "Headingwithoutblank", false},
        {" 3.好 hǎo", "", "3.好 hǎo", false},  // the word is what stands before the first blank
        {"", "", "", false},
        {"0.零 líng", "0.零", "líng", false},
    };
    for (const WordCase& c : words) {
        SCOPED_TRACE(c.line.toStdString());
        const NewWord w = SplitNewWord(c.line);
        EXPECT_EQ(w.word, c.word);
        EXPECT_EQ(w.rest, c.rest);
        EXPECT_EQ(StartsWithDigit(w.word), c.plays);
    }
    struct ItemCase {
        QString line, text, animation;
    };
    // Unlike a new word, an animation name is not trimmed, and everything after the first blank
    // stays together, as "zhong1 guo2" does.
    const ItemCase items[] = {
        {"钱 qian2", "钱", "qian2"},
        {"钱 qian2  ", "钱", "qian2  "},  // the name keeps its trailing blanks
        {"qian2", "", "qian2"},
        {"中国 zhong1 guo2", "中国", "zhong1 guo2"},
        {" 钱 qian2", "", "钱 qian2"},
    };
    for (const ItemCase& c : items) {
        SCOPED_TRACE(c.line.toStdString());
        const WritingItem item = SplitWritingItem(c.line);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.animation, c.animation);
    }
}

// The first two colons split the line into fields and each field is trimmed. Later colons stay in
// the English field, as in "time: 10:30". With no colon the whole line is English. With one colon
// the pinyin is left empty. "ɡ" in the pinyin becomes "g".
TEST(DialogueWords, FieldsSplitAtTheFirstTwoColons) {
    struct Case {
        QString line, chinese, pinyin, english;
    };
    const Case cases[] = {
        {"早:zǎo:morning", "早", "zǎo", "morning"},
        {" 包子 : bāozi : steamed bun ", "包子", "bāozi", "steamed bun"},
        {"时间:shíjiān:time: 10:30", "时间", "shíjiān", "time: 10:30"},
        {"  just a meaning  ", "", "", "just a meaning"},  // no colon
        {"早: morning", "早", "", "morning"},              // one colon
        {"个:ɡè:measure word", "个", "gè", "measure word"},
        {"", "", "", ""},
        {"::", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const DialogueWord w = SplitDialogueWord(c.line);
        EXPECT_EQ(w.chinese, c.chinese);
        EXPECT_EQ(w.pinyin, c.pinyin);
        EXPECT_EQ(w.english, c.english);
    }
}

// Titles read "第N课 name", and entries 35 and 39 share the name after the blank. File and sound
// paths use backslashes, while the animation path uses slashes and keeps its name as given,
// trailing blank included. Sounds are named n-k.mp3 for sentences and n-ck.mp3 for words in a
// lesson, and k.mp3 and sck.mp3 in a dialogue.
TEST(LessonFiles, NamesOfFilesAndSounds) {
    EXPECT_EQ(LessonTitles().size(), kLessonCount);
    EXPECT_EQ(LessonTitles().first(), QStringLiteral("第1课 换钱"));
    EXPECT_EQ(LessonTitles()[35].section(' ', 1), LessonTitles()[39].section(' ', 1));
    EXPECT_EQ(LessonTitles().last(), QStringLiteral("第54课 北京奥运会"));
    EXPECT_EQ(DialogueCategories().size(), 8);
    EXPECT_EQ(LessonFile(12, "_sc"), "data\\lesson\\12\\12_sc.txt");
    EXPECT_EQ(LessonSentenceSound(12, 0), "data\\lesson\\12\\12-0.mp3");
    EXPECT_EQ(LessonWordSound(12, 3), "data\\lesson\\12\\12-c3.mp3");
    EXPECT_EQ(LessonAnimation(12, "qian2 "), "data/lesson/12/qian2 .swf");
    const QString d = CurrentDialogue("Dining Food", "1 Buying Breakfast");
    EXPECT_EQ(DialogueSentenceSound(d, 4), "data\\dialog\\Dining Food\\1 Buying Breakfast\\4.mp3");
    EXPECT_EQ(DialogueWordSound(d, 2), "data\\dialog\\Dining Food\\1 Buying Breakfast\\sc2.mp3");
}

// Takes away the power to read any file whatever its permissions (root's), for as long as
// it lives, so that an unreadable folder is unreadable to this test too.
class WithoutReadOverride {
public:
    // Only an effective uid of 0 can bypass file permissions, so other users skip this. Version 3
    // capabilities span two 32-bit data words. Both DAC capabilities have numbers below 32, so
    // clearing them in word 0's effective set is enough. `active_` is set only when capset
    // succeeds.
    WithoutReadOverride() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutReadOverride() {
        // The saved set comes back only if it was reduced, so a failed drop is never "restored".
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    // A non-root user is already bound by permissions; root is bound only once the drop took
    // effect.
    bool unreadableIsUnreadable() const { return ::geteuid() != 0 || active_; }

private:
    // Pid 0 in the header means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

// The root folder mixes plain folders, a hidden folder, a file, a symlink to a folder, a folder
// with mode 0, a folder with mode 0444 (listable but not enterable), and a folder whose name is
// not valid UTF-8. Only "apple" and "Banana" may come back, ordered without regard to case.
TEST(DialogueTitles, OnlyRealReadableVisibleFoldersAreListed) {
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char* name : {"apple", "Banana", ".hidden", "locked", "cherry"})
        ASSERT_TRUE(dir.mkdir(name));
    QFile file(dir.filePath("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(dir.filePath("apple"), dir.filePath("link to apple")));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("cherry")).constData(), 0444),
              0);  // readable, not enterable
    // A name that is not valid UTF-8 on disk.
    const QByteArray bad = QFile::encodeName(root.path()) + "/bad\xff\xfe name";
    // The name is made from raw bytes with ::mkdir, because a QString path could not carry the
    // invalid bytes.
    ASSERT_EQ(::mkdir(bad.constData(), 0755), 0);

    QStringList titles;
    {
        // The braces end the guard before the chmod cleanup below, so root's permissions return
        // first.
        WithoutReadOverride guard;
        if (!guard.unreadableIsUnreadable()) GTEST_SKIP() << "cannot give up reading every file";
        const QByteArray locked = QFile::encodeName(dir.filePath("locked"));
        // This confirms that the lock really denies this process before the listing is judged.
        ASSERT_LT(::open(locked.constData(), O_RDONLY | O_DIRECTORY), 0);
        titles = ListDialogTitles(root.path());
    }
    EXPECT_EQ(titles, QStringList({"apple", "Banana"}));
    ::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0755);
    ::chmod(QFile::encodeName(dir.filePath("cherry")).constData(), 0755);
    ::rmdir(bad.constData());

    // A path that does not exist, and a path to a file, both give an empty list rather than an
    // error.
    EXPECT_TRUE(ListDialogTitles(dir.filePath("no such folder")).isEmpty());
    EXPECT_TRUE(ListDialogTitles(dir.filePath("notes.txt")).isEmpty());
}

TEST(DialogueTitles, TheListsOwnOrderAndTheFirstEntrysOrdinalOrder) {
    QStringList titles = {"Banana", "apple", "Cherry", "banana"};
    SortLikeList(titles);
    // Names equal apart from case come out with "Banana" before "banana".
    EXPECT_EQ(titles, QStringList({"apple", "Banana", "banana", "Cherry"}));
    SortOrdinal(titles);
    // Ordinal order compares code units, so every uppercase initial sorts before any lowercase
    // one.
    EXPECT_EQ(titles, QStringList({"Banana", "Cherry", "apple", "banana"}));
    // Numbered titles, as the data set names them.
    QStringList numbered = {"2 Paying by Phone", "10 Returning Goods", "1 Buying Fruit"};
    SortOrdinal(numbered);
    // Digits compare one by one, so "10 …" sorts between "1 …" and "2 …".
    EXPECT_EQ(numbered, QStringList({"1 Buying Fruit", "10 Returning Goods", "2 Paying by Phone"}));
}

}  // namespace
}  // namespace velmora::lessons

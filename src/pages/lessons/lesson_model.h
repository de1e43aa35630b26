#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the lesson and dialogue pages make of their files: the three-line texts, the new
// words, the writing items, the dialogue titles on disk, and the names of their sounds.
namespace velmora::lessons {

// The entries of the lesson chooser, "第1课 换钱" to "第54课 北京奥运会".
const QStringList& LessonTitles();
inline constexpr int kLessonCount = 54;

// The dialogue categories, each also the name of its folder under data\dialog.
const QStringList& DialogueCategories();

// ---- Three-line texts (a lesson's <n>.txt, a dialogue's dialog.txt)

// Lines are counted from 1 in groups of three: lines 1 to 3 are the title group (line 2 the
// Chinese title), then sentence k takes lines 3k + 1 to 3k + 3 with its Chinese line 3k + 2
// between two companion lines.
enum class LineKind {
    TitleCompanion,  // lines 1 and 3
    Title,           // line 2
    Companion,       // first and third line of a sentence
    Sentence,        // the Chinese line of a sentence
};
LineKind KindOfLine(int line);
// The sentence whose group holds a line (0 for the title group).
inline int SentenceOfLine(int line) {
    return (line - 2) / 3;
}
// The Chinese line of sentence k (line 2 for the title, k = 0).
inline int ChineseLineOf(int sentence) {
    return 3 * sentence + 2;
}
// Whether the read-aloud step plays the line at this position: 2, 5, 8, ...
inline bool IsReadingPosition(int position) {
    return position >= 2 && (position - 2) % 3 == 0;
}

// The designed top of line L in pixels: 0, 25, 50, 82, 107, 132, 164, ... (25 inside a group,
// 32 from the last line of a group to the first of the next).
int DesignedLineTop(int line);
// The distance from line L's top to the next line's top.
inline int DesignedLineAdvance(int line) {
    return line % 3 == 0 ? 32 : 25;
}

struct TextLine {
    int number = 0;  // from 1
    LineKind kind = LineKind::Companion;
    QString text;  // as shown
    // Lesson texts: 1 for the title, k + 1 for sentence k, 0 for companions; a tag above 0
    // plays <n>-<tag - 1>.mp3. Dialogue texts: 1 for the title (which does not play), d
    // for sentence d, 0 for companions.
    int tag = 0;
};

// The labels of a lesson text: sentence lines numbered ("3.你好"), companion lines of the
// sentences indented by four blanks, the title group as it stands.
QList<TextLine> LessonTextLines(const QStringList& lines);
// The same for a dialogue, with every "ɡ" (U+0261) shown as "g".
QList<TextLine> DialogueTextLines(const QStringList& lines);

// "ɡ" (U+0261, the script g of pinyin) as the plain letter g.
QString PlainG(QString text);

// ---- New words and writing items of a lesson

// Whether a text starts with one of the digits 1 to 9 (a numbered entry, which plays).
bool StartsWithDigit(const QString& text);

// A line of <n>_sc.txt: the word up to the first blank, the rest after it, both trimmed. A
// line without a blank is all rest and no word.
struct NewWord {
    QString word;
    QString rest;
};
NewWord SplitNewWord(const QString& line);

// A line of <n>_sz.txt: the item text up to the first blank (trimmed) and the animation
// name after it (untrimmed, trailing blanks kept). A line without a blank is all name.
struct WritingItem {
    QString text;
    QString animation;
};
WritingItem SplitWritingItem(const QString& line);

// ---- Dialogue new words

// A line of newword.txt split at its first two colons, each field trimmed; further colons
// belong to the meaning. No colon: the whole line is the meaning. "ɡ" in the pinyin shows
// as "g".
struct DialogueWord {
    QString chinese;
    QString pinyin;
    QString english;
};
DialogueWord SplitDialogueWord(const QString& line);

// ---- Files and sounds, relative to the program folder

QString LessonFolder(int n);                       // data\lesson\<n>\ .
QString LessonFile(int n, const QString& suffix);  // suffix "", "_bj", "_sc" or "_sz" + .txt
QString LessonSentenceSound(int n, int sentence);  // <n>-<k>.mp3 (k = 0: the title)
QString LessonWordSound(int n, int line);          // <n>-c<i>.mp3
// data/lesson/<n>/<name>.swf: written with forward slashes after the program folder.
QString LessonAnimation(int n, const QString& name);

QString DialogueCategoryFolder(const QString& category);  // data\dialog\<category>
// The current dialogue, "<category>\<title>".
QString CurrentDialogue(const QString& category, const QString& title);
QString DialogueFile(const QString& dialogue, const QString& name);
QString DialogueSentenceSound(const QString& dialogue, int sentence);  // <d>.mp3
QString DialogueWordSound(const QString& dialogue, int line);          // sc<j>.mp3

// ---- Dialogue titles

// The titles in a category folder (an absolute path): the names of its sub-folders that are
// real, readable folders we can enter, not hidden (no leading "."), not symbolic links, and
// whose names survive the trip to the file system and back. In the list's own order
// (SortLikeList). Nothing for a folder that cannot be read.
QStringList ListDialogTitles(const QString& folder);

// The title list's own order: case-insensitive, in the locale's order (apple, Banana).
void SortLikeList(QStringList& titles);
// The reordering on the page's first entry: ascending by UTF-16 code units (Banana, apple),
// equal titles keeping their order.
void SortOrdinal(QStringList& titles);

}  // namespace velmora::lessons

/*
 * Describes the lesson and dialogue data. It holds the fixed lists of lesson titles and dialogue
 * categories, and the line grammar that turns the lines of a text file into numbered sentence
 * lines, titles and indented companions. It also splits new-word and writing lines, builds
 * backslash-separated data paths for text and sound files, and lists and sorts the dialogue
 * folders of a category. All functions are free functions on strings and numbers; only
 * `ListDialogTitles` and its folder check touch the file system.
 */
#include "pages/lessons/lesson_model.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::lessons {

const QStringList& LessonTitles() {
    static const QStringList titles = {
        QStringLiteral("第1课 换钱"),
        QStringLiteral("第2课 吃烤鸭"),
        QStringLiteral("第3课 问路"),
        QStringLiteral("第4课 在自由市场"),
        QStringLiteral("第5课 到朋友家做客"),
        QStringLiteral("第6课 看病"),
        QStringLiteral("第7课 谈天气"),
        QStringLiteral("第8课 坐出租汽车"),
        QStringLiteral("第9课 理发"),
        QStringLiteral("第10课 谈家庭"),
        QStringLiteral("第11课 看京剧"),
        QStringLiteral("第12课 打电话"),
        QStringLiteral("第13课 骑自行车"),
        QStringLiteral("第14课 体育活动"),
        QStringLiteral("第15课 谈学习与工作"),
        QStringLiteral("第16课 喝茶"),
        QStringLiteral("第17课 慰问病人"),
        QStringLiteral("第18课 问日期与时间"),
        QStringLiteral("第19课 约会"),
        QStringLiteral("第20课 谈语言"),
        QStringLiteral("第21课 游长城"),
        QStringLiteral("第22课 在食堂"),
        QStringLiteral("第23课 游览颐和园"),
        QStringLiteral("第24课 告辞"),
        QStringLiteral("第25课 谈休假"),
        QStringLiteral("第26课 在飞机场"),
        QStringLiteral("第27课 买工艺品"),
        QStringLiteral("第28课 寄信"),
        QStringLiteral("第29课 送行"),
        QStringLiteral("第30课 中国传统节日"),
        QStringLiteral("第31课 在办公室"),
        QStringLiteral("第32课 生日快乐"),
        QStringLiteral("第33课 游香山"),
        QStringLiteral("第34课 十二生肖"),
        QStringLiteral("第35课 购票"),
        QStringLiteral("第36课 我喜欢用筷子"),
        QStringLiteral("第37课 我想去看电影"),
        QStringLiteral("第38课 参加朋友的婚礼"),
        QStringLiteral("第39课 我们的校舍"),
        QStringLiteral("第40课 我喜欢用筷子"),
        QStringLiteral("第41课 美味的饺子"),
        QStringLiteral("第42课 参观故宫"),
        QStringLiteral("第43课 问称谓与称呼"),
        QStringLiteral("第44课 中国画"),
        QStringLiteral("第45课 北京的胡同"),
        QStringLiteral("第46课 北京的冬天"),
        QStringLiteral("第47课 逛王府井大街"),
        QStringLiteral("第48课 麦克迟到了"),
        QStringLiteral("第49课 丽丽的学历"),
        QStringLiteral("第50课 你爱吃零食吗?"),
        QStringLiteral("第51课 不要违章驾驶"),
        QStringLiteral("第52课 你喜欢上网吗?"),
        QStringLiteral("第53课 传统服装很走俏"),
        QStringLiteral("第54课 北京奥运会"),
    };
    return titles;
}

const QStringList& DialogueCategories() {
    static const QStringList categories = {
        QStringLiteral("Greetings Introduction"),
        QStringLiteral("Looking for Places"),
        QStringLiteral("Olympic Games"),
        QStringLiteral("Dining Food"),
        QStringLiteral("Shopping"),
        QStringLiteral("Thanks Apologies"),
        QStringLiteral("Transportation"),
        QStringLiteral("Emergencies"),
    };
    return categories;
}

LineKind KindOfLine(int line) {
    if (line <= 3) return line == 2 ? LineKind::Title : LineKind::TitleCompanion;
    return (line - 2) % 3 == 0 ? LineKind::Sentence : LineKind::Companion;
}

int DesignedLineTop(int line) {
    int top = 0;
    for (int l = 1; l < line; ++l) top += DesignedLineAdvance(l);
    return top;
}

namespace {

const QString kIndent = QStringLiteral("    ");

// The shared grammar; the tag of a sentence line is sentence + tagOffset.
QList<TextLine> TextLines(const QStringList& lines, int tagOffset) {
    QList<TextLine> out;
    out.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        TextLine t;
        t.number = i + 1;
        t.kind = KindOfLine(t.number);
        switch (t.kind) {
            case LineKind::TitleCompanion:
                t.text = lines[i];
                break;
            case LineKind::Title:
                t.text = lines[i];
                t.tag = 1;
                break;
            case LineKind::Sentence: {
                const int k = SentenceOfLine(t.number);
                // The sentence number leads the text, e.g. "2." + line. The tag is that number for
                // dialogues and one more for lessons (offset 0 or 1). The title always takes tag
                // 1.
                t.text = QString::number(k) + QLatin1Char('.') + lines[i];
                t.tag = k + tagOffset;
                break;
            }
            case LineKind::Companion:
                t.text = kIndent + lines[i];
                break;
        }
        out.append(t);
    }
    return out;
}

}  // namespace

QList<TextLine> LessonTextLines(const QStringList& lines) {
    return TextLines(lines, 1);
}

QList<TextLine> DialogueTextLines(const QStringList& lines) {
    QStringList plain;
    plain.reserve(lines.size());
    // Dialogue lines have one character replaced by a plain 'g' before the shared grammar runs;
    // lesson lines are used as read.
    for (const QString& line : lines) plain.append(PlainG(line));
    return TextLines(plain, 0);
}

QString PlainG(QString text) {
    return text.replace(QChar(0x0261), QLatin1Char('g'));
}

bool StartsWithDigit(const QString& text) {
    // Only 1 to 9 count; a line starting with 0 does not.
    return !text.isEmpty() && text.front() >= QLatin1Char('1') && text.front() <= QLatin1Char('9');
}

NewWord SplitNewWord(const QString& line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // Splits at the first blank: "你好 hello world" gives "你好" and "hello world". Without a blank
    // the whole trimmed line is the second part and the first is empty.
    if (blank < 0) return {QString(), line.trimmed()};
    return {line.left(blank).trimmed(), line.mid(blank + 1).trimmed()};
}

WritingItem SplitWritingItem(const QString& line) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // Like `SplitNewWord`, but the text after the blank, or the whole line without one, keeps its
    // spaces.
    if (blank < 0) return {QString(), line};
    return {line.left(blank).trimmed(), line.mid(blank + 1)};
}

DialogueWord SplitDialogueWord(const QString& line) {
    const qsizetype first = line.indexOf(QLatin1Char(':'));
    // Splits at the first two colons, trimming each part: "a:b:c:d" gives "a", "b" and "c:d". With
    // one colon the middle part is empty; with none only the last part is set. The middle part
    // gets the same character replacement as `PlainG`.
    if (first < 0) return {QString(), QString(), line.trimmed()};
    const qsizetype second = line.indexOf(QLatin1Char(':'), first + 1);
    if (second < 0) return {line.left(first).trimmed(), QString(), line.mid(first + 1).trimmed()};
    return {line.left(first).trimmed(), PlainG(line.mid(first + 1, second - first - 1).trimmed()),
            line.mid(second + 1).trimmed()};
}

QString LessonFolder(int n) {
    // Example: lesson 3 gives "data\lesson\3\", and `LessonFile(3, "c")` gives
    // "data\lesson\3\3c.txt".
    return QStringLiteral("data\\lesson\\%1\\").arg(n);
}

QString LessonFile(int n, const QString& suffix) {
    return LessonFolder(n) + QString::number(n) + suffix + QStringLiteral(".txt");
}

QString LessonSentenceSound(int n, int sentence) {
    // Example: lesson 3, sentence 2 gives "data\lesson\3\3-2.mp3"; `LessonWordSound(3, 4)` gives
    // "data\lesson\3\3-c4.mp3".
    return LessonFolder(n) + QStringLiteral("%1-%2.mp3").arg(n).arg(sentence);
}

QString LessonWordSound(int n, int line) {
    return LessonFolder(n) + QStringLiteral("%1-c%2.mp3").arg(n).arg(line);
}

QString LessonAnimation(int n, const QString& name) {
    // The animation path uses forward slashes, unlike the other lesson paths.
    return QStringLiteral("data/lesson/%1/").arg(n) + name + QStringLiteral(".swf");
}

QString DialogueCategoryFolder(const QString& category) {
    return QStringLiteral("data\\dialog\\") + category;
}

QString CurrentDialogue(const QString& category, const QString& title) {
    return category + QLatin1Char('\\') + title;
}

QString DialogueFile(const QString& dialogue, const QString& name) {
    // `dialogue` is the "category\title" form from `CurrentDialogue`, so sentence 2 of it plays
    // "data\dialog\<category>\<title>\2.mp3".
    return QStringLiteral("data\\dialog\\") + dialogue + QLatin1Char('\\') + name;
}

QString DialogueSentenceSound(const QString& dialogue, int sentence) {
    return DialogueFile(dialogue, QStringLiteral("%1.mp3").arg(sentence));
}

QString DialogueWordSound(const QString& dialogue, int line) {
    return DialogueFile(dialogue, QStringLiteral("sc%1.mp3").arg(line));
}

namespace {

// Whether a folder is one we can list and open files in under its name: it opens as a
// folder (not through a link) and can be searched.
bool CanEnter(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // `O_DIRECTORY` rejects anything that is not a folder, `O_NOFOLLOW` rejects a final symbolic
    // link, and `O_CLOEXEC` keeps the handle out of child processes.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Looking up "." through the open handle succeeds only when the folder can be searched; the
    // handle is closed before returning either way.
    const bool searchable = ::fstatat(fd, ".", &st, 0) == 0;
    ::close(fd);
    return searchable;
}

}  // namespace

QStringList ListDialogTitles(const QString& folder) {
    QStringList titles;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // A name that is not valid in the file system's encoding comes back altered, and
        // its folder does not open under the name shown.
        if (name.startsWith(QLatin1Char('.')) || entry.isSymLink() || !CanEnter(entry.filePath()))
            continue;
        titles.append(name);
    }
    // Titles come back in collated order whatever order the folder listing had.
    SortLikeList(titles);
    return titles;
}

void SortLikeList(QStringList& titles) {
    // Uses the default locale's collation without regard to case. The stable sort keeps titles
    // that compare equal in their incoming order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(titles.begin(), titles.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
}

void SortOrdinal(QStringList& titles) {
    std::stable_sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) {
        // A case-sensitive comparison of UTF-16 code units, so upper-case titles sort before
        // lower-case ones.
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}

}  // namespace velmora::lessons

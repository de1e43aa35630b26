// The lesson and dialogue pages' files: any bytes read as a line list, then made into a
// lesson text (<n>.txt) and a dialogue text (dialog.txt), and every line split as a new
// word (<n>_sc.txt), a writing item (<n>_sz.txt) and a dialogue word (newword.txt).
#include "fuzz_support.h"
#include "pages/lessons/lesson_model.h"
#include "services/text_files.h"

using namespace velmora;
using namespace velmora::lessons;

namespace {

const QChar kScriptG(0x0261);

bool Trimmed(const QString& text) {
    return text == text.trimmed();
}

// Labels keep each line: the title group as it stands, sentence lines numbered in order with
// their sound tag, companions indented.
void CheckText(const QStringList& lines, const QList<TextLine>& shown, int tagOffset) {
    FUZZ_CHECK(shown.size() == lines.size());
    int sentence = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const TextLine& t = shown[i];
        const QString& line = lines[i];
        FUZZ_CHECK(t.number == i + 1);
        switch (t.kind) {
            case LineKind::TitleCompanion:
                FUZZ_CHECK(i != 1 && i < 3 && t.text == line && t.tag == 0);
                break;
            case LineKind::Title:
                FUZZ_CHECK(i == 1 && t.text == line && t.tag == 1);
                break;
            case LineKind::Sentence:
                ++sentence;
                FUZZ_CHECK(i >= 3 && t.text == QString::number(sentence) + QLatin1Char('.') + line);
                FUZZ_CHECK(t.tag == sentence + tagOffset && ChineseLineOf(sentence) == t.number);
                break;
            case LineKind::Companion:
                FUZZ_CHECK(i >= 3 && t.text == QStringLiteral("    ") + line && t.tag == 0);
                break;
        }
    }
}

void CheckSplits(const QString& line) {
    const QLatin1Char blank(' '), colon(':');

    const NewWord word = SplitNewWord(line);
    FUZZ_CHECK(!word.word.contains(blank) && Trimmed(word.word) && Trimmed(word.rest));
    FUZZ_CHECK(line.contains(word.word) && line.contains(word.rest));
    if (!line.contains(blank)) FUZZ_CHECK(word.word.isEmpty() && word.rest == line.trimmed());

    const WritingItem item = SplitWritingItem(line);
    FUZZ_CHECK(!item.text.contains(blank) && Trimmed(item.text));
    if (line.contains(blank)) {
        // The animation name is everything after the first blank, blanks kept.
        FUZZ_CHECK(line.endsWith(QLatin1Char(' ') + item.animation));
        FUZZ_CHECK(line.indexOf(blank) + 1 + item.animation.size() == line.size());
    } else {
        FUZZ_CHECK(item.text.isEmpty() && item.animation == line);
    }

    const DialogueWord dw = SplitDialogueWord(line);
    FUZZ_CHECK(!dw.chinese.contains(colon) && !dw.pinyin.contains(colon) &&
               !dw.pinyin.contains(kScriptG));
    FUZZ_CHECK(Trimmed(dw.chinese) && Trimmed(dw.pinyin) && Trimmed(dw.english));
    FUZZ_CHECK(line.contains(dw.chinese) && line.contains(dw.english));
    FUZZ_CHECK(dw.chinese.size() + dw.pinyin.size() + dw.english.size() <= line.size());
    if (line.count(colon) < 2) FUZZ_CHECK(dw.pinyin.isEmpty());
    if (!line.contains(colon)) FUZZ_CHECK(dw.chinese.isEmpty() && dw.english == line.trimmed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = DecodeLineList(fuzz::Bytes(data, size));

    CheckText(lines, LessonTextLines(lines), 1);

    const QList<TextLine> dialogue = DialogueTextLines(lines);
    QStringList plain = lines;
    for (QString& line : plain) {
        FUZZ_CHECK(PlainG(line).size() == line.size() && !PlainG(line).contains(kScriptG));
        line.replace(kScriptG, QLatin1Char('g'));
    }
    CheckText(plain, dialogue, 0);

    for (const QString& line : lines.mid(0, 256)) {
        FUZZ_CHECK(StartsWithDigit(line) ==
                   (!line.isEmpty() && line[0] >= u'1' && line[0] <= u'9'));
        CheckSplits(line);
    }
    return 0;
}

#pragma once

#include <QStringList>

#include "pages/pronunciation/page_fixture.h"

namespace velmora::testing {

// A line list as the data set writes it: UTF-8 with its byte-order mark, CR LF after
// every line.
inline QByteArray LineFile(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// A three-line text: the title group, then `sentences` groups.
inline QStringList ThreeLineText(int sentences, const QString& title = QStringLiteral("标题")) {
    QStringList lines = {QStringLiteral("Biāotí"), title, QStringLiteral("The Title")};
    for (int k = 1; k <= sentences; ++k) {
        lines << QStringLiteral("Pīnyīn %1").arg(k) << QStringLiteral("中文句子%1。").arg(k)
              << QStringLiteral("English sentence %1.").arg(k);
    }
    return lines;
}

struct LessonFiles {
    QStringList text = ThreeLineText(3);
    QStringList notes = {QStringLiteral("Notes of the lesson"), QStringLiteral("Second line")};
    QStringList words = {QStringLiteral("1.你好 nǐ hǎo interj. hello"),
                         QStringLiteral("2.再见 zàijiàn v. goodbye")};
    QStringList writing = {QStringLiteral("你 ni3"), QStringLiteral("好 hao3")};
};

// Writes lesson n's four files (a file given as nullptr is left out).
inline void WriteLesson(const TempProgramFolder& folder, int n, const LessonFiles& files) {
    const QString dir = QStringLiteral("data/lesson/%1/%1").arg(n);
    folder.writeBytes(dir + QStringLiteral(".txt"), LineFile(files.text));
    folder.writeBytes(dir + QStringLiteral("_bj.txt"), LineFile(files.notes));
    folder.writeBytes(dir + QStringLiteral("_sc.txt"), LineFile(files.words));
    folder.writeBytes(dir + QStringLiteral("_sz.txt"), LineFile(files.writing));
}

inline void WriteDialogue(const TempProgramFolder& folder, const QString& category,
                          const QString& title, const QStringList& text, const QStringList& words) {
    const QString dir = QStringLiteral("data/dialog/%1/%2/").arg(category, title);
    folder.writeBytes(dir + QStringLiteral("dialog.txt"), LineFile(text));
    folder.writeBytes(dir + QStringLiteral("newword.txt"), LineFile(words));
}

}  // namespace velmora::testing

#include "pages/characters/hsk_model.h"

#include <algorithm>

#include "services/platform.h"

namespace velmora {

namespace {

// Part of a text by 1-based position and length, as the table has always been cut: a
// position below 1 counts from the first unit, a negative length takes nothing, and
// nothing is read past the end.
QString Copy(const QString& text, qsizetype position, qsizetype count) {
    const qsizetype start = std::max<qsizetype>(position, 1) - 1;
    if (count <= 0 || start >= text.size()) return QString();
    return text.mid(start, std::min(count, text.size() - start));
}

// 1-based position of the first occurrence, 0 when there is none.
qsizetype Pos(QStringView needle, const QString& text) {
    return text.indexOf(needle) + 1;
}

}  // namespace

HskRecordView ShowHskRecord(const QString& table, int n) {
    HskRecordView view;
    const QString key = QString::number(n);
    const qsizetype p = Pos(key, table);
    // From the number to the table's end less its last unit, cut after the first "\".
    QString record = Copy(table, p, table.size() - p);
    record = Copy(record, 1, Pos(u"\\", record));

    qsizetype slash = Pos(u"/", record);
    view.number = Copy(record, 1, key.size());
    view.word = Copy(record, key.size() + 1, slash - 1 - key.size());

    QString* const fields[] = {&view.partOfSpeech, &view.pinyin, &view.english};
    for (QString* field : fields) {
        record = Copy(record, slash + 1, record.size());
        slash = Pos(u"/", record);
        *field = Copy(record, 1, slash - 1);
    }
    record = Copy(record, slash + 1, record.size());
    const QString englishPart = Copy(record, 1, Pos(u"\\", record) - 2);
    view.partOfSpeech += QLatin1Char('(') + englishPart + QLatin1Char(')');
    return view;
}

int HskRecordCount(const QString& table) {
    int expected = 1;
    const qsizetype size = table.size();
    const auto digit = [&table](qsizetype i) {
        return table[i].unicode() >= u'0' && table[i].unicode() <= u'9';
    };
    for (qsizetype i = 0; i < size;) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && digit(end)) ++end;
        bool ok = false;
        const int number = QStringView(table).mid(i, end - i).toInt(&ok);
        if (ok && number == expected) ++expected;
        i = end;
    }
    return expected - 1;
}

int HskStepper::step(Platform& platform, bool forward) {
    nextEnabled_ = true;
    previousEnabled_ = true;
    if (mode == Mode::Random) {
        if (count_ > 0) number_ = platform.randomBelow(count_) + 1;
        return number_;
    }
    if (forward) {
        if (number_ >= count_) {
            nextEnabled_ = false;
        } else {
            ++number_;
        }
    } else {
        if (number_ <= 1) {
            previousEnabled_ = false;
        } else {
            --number_;
        }
    }
    return number_;
}

int HskStepper::forward(Platform& platform) {
    return step(platform, true);
}

int HskStepper::backward(Platform& platform) {
    return step(platform, false);
}

std::optional<HskFieldGeometry> HskFieldGeometryFor(LanguageAction action) {
    switch (action) {
        case LanguageAction::English:
            return HskFieldGeometry{128, 176};
        case LanguageAction::SimplifiedChinese:
        case LanguageAction::TraditionalChinese:
            return HskFieldGeometry{60, 245};
        case LanguageAction::Japanese:
        case LanguageAction::None:
            break;
    }
    return std::nullopt;
}

}  // namespace velmora

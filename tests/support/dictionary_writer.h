#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace velmora::testing {

// A small offline dictionary file for tests, laid out as the data set's builder lays out the
// real one (tools/dataset/steps/dict.mjs).
struct FixtureEntry {
    QString simplified;
    QString traditional;
    QString numberedPinyin;
    QStringList meanings;
};

struct FixtureDictionary {
    // In rank order, the most common first.
    std::vector<FixtureEntry> entries;
    // Frequency-list counts of headwords, and the list's sum.
    QMap<QString, quint32> counts;
    quint32 total = 1000000;
    // Readings in running text, numbered and lower case ("yin2 hang2"), by headword.
    QMap<QString, QString> readings;

    QByteArray bytes() const;
};

}  // namespace velmora::testing

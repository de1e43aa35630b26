#include "pinyin/word_conversion.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "dictionary/offline_dictionary.h"
#include "pinyin/tone_marks.h"

namespace velmora {

namespace {

constexpr std::uint32_t kNoPiece = 0xFFFFu;
constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;
// Syllable ids and the changed tones of 一 and 不 must fit below kNoPiece.
constexpr qsizetype kMaxSyllables = 0xFF00;
// No syllable is longer; a longer one from a damaged file is cut, so every step fits the
// room the writer keeps.
constexpr qsizetype kMaxPiece = 12;
constexpr qsizetype kPieceSlot = 16;
// Runs of characters are cut in windows of this many units, so memory stays bounded.
constexpr qsizetype kWindow = 4096;
// How often a dictionary word that the frequency list lacks is taken to occur. Such words
// are rare, but still likelier as a whole than their characters apart.
constexpr double kUnlistedCount = 100;

constexpr std::uint8_t kStartsWord = 1;
constexpr std::uint8_t kEndsWord = 2;

// The characters the dictionary's words are made of (as the data builder counts them).
bool IsHan(char16_t u) {
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xF900 && u <= 0xFAFF) || u == 0x3007;
}

// Numerals that 一 is counted or ordered with: 十一, 一九, 第一 keep yī.
bool IsDigitNumeral(char16_t u) {
    return QStringView(u"〇零一二三四五六七八九十").contains(QChar(u));
}
bool IsCountingBefore(char16_t u) {
    return u == u'第' || IsDigitNumeral(u) || QStringView(u"百千万亿").contains(QChar(u));
}

}  // namespace

// One conversion of one text: cuts the text into words just ahead of the units being written
// and writes them.
class WordPinyinConverter::Run {
public:
    Run(const WordPinyinConverter& converter, QStringView source, ConversionMode mode)
        : c_(converter),
          src_(source),
          mode_(mode),
          piece_(source.size(), kNoPiece),
          flags_(source.size(), 0) {
        out_.resize(source.size() * 4 + 64);
        buf_ = reinterpret_cast<char16_t*>(out_.data());
    }

    void convert(qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) write(i);
    }

    QString take() {
        out_.truncate(used_);
        return std::move(out_);
    }

private:
    void write(qsizetype i) {
        if (i >= planned_) planUpTo(i);
        const char16_t u = src_[i].unicode();
        std::uint32_t piece = piece_[i];
        if (u == u'一' || u == u'不') piece = changedTone(i, piece);
        // Room for the longest piece: a character, a syllable and a space, or a copied step.
        if (used_ + PinyinConverter::kSlack + kPieceSlot + 2 > out_.size()) {
            out_.resize(out_.size() * 2);
            buf_ = reinterpret_cast<char16_t*>(out_.data());
        }
        char16_t* out = buf_ + used_;
        if (piece == kNoPiece) {
            used_ = c_.characters_.convertInto(src_.sliced(i, 1), mode_, true, out) - buf_;
            return;
        }
        if (mode_ == ConversionMode::CharsWithPinyin) *out++ = u;
        // Every piece sits in a slot of kPieceSlot units, its syllable and a space: copy the
        // slot whole and advance by the piece's length.
        std::memcpy(out, &c_.piecePool_[piece * kPieceSlot], kPieceSlot * sizeof(char16_t));
        out += c_.pieceLength_[piece];
        used_ = out - buf_;
    }

    // The tone of the character at i as the whole conversion reads it, with a neutral tone
    // counted as the character's own.
    int toneAt(qsizetype i) {
        planUpTo(i);
        const std::uint32_t piece = piece_[i];
        int tone = piece == kNoPiece ? 0 : c_.pieceTone_[piece];
        if (tone == 0 || tone == 5) {
            const QChar c = src_[i];
            tone = MarkedTone(
                c_.characters_.convert(QStringView(&c, 1), ConversionMode::FullPinyin, true));
        }
        return tone;
    }

    std::uint32_t changedTone(qsizetype i, std::uint32_t piece) {
        const bool yi = src_[i] == QChar(u'一');
        if (piece != (yi ? c_.yi1_ : c_.bu4_)) return piece;
        // The last character of a longer word keeps its tone (统一, 唯一).
        if ((flags_[i] & kEndsWord) && !(flags_[i] & kStartsWord)) return piece;
        if (i + 1 >= src_.size() || !IsHan(src_[i + 1].unicode())) return piece;
        const char16_t next = src_[i + 1].unicode();
        const char16_t prev = i > 0 ? src_[i - 1].unicode() : 0;
        if (yi &&
            (IsCountingBefore(prev) || IsDigitNumeral(next) || next == u'月' || next == u'号')) {
            return piece;
        }
        if (prev == next) return yi ? c_.yi5_ : c_.bu5_;
        const int tone = toneAt(i + 1);
        if (yi) return tone == 4 ? c_.yi2_ : tone >= 1 && tone <= 3 ? c_.yi4_ : piece;
        return tone == 4 ? c_.bu2_ : piece;
    }

    void planUpTo(qsizetype i) {
        while (planned_ <= i && planned_ < src_.size()) planNext();
    }

    // Plans the units from planned_: a unit outside any run, or the words of a window of a
    // run of characters. A window that does not reach the run's end leaves its last units
    // for the next one, so that no word is cut at the window's edge.
    void planNext() {
        const qsizetype p = planned_;
        const qsizetype n = src_.size();
        if (!IsHan(src_[p].unicode())) {
            planned_ = p + 1;
            return;
        }
        qsizetype runEnd = p;
        while (runEnd < n && runEnd - p < kWindow && IsHan(src_[runEnd].unicode())) ++runEnd;
        const bool whole = runEnd == n || !IsHan(src_[runEnd].unicode());
        const qsizetype m = runEnd - p;

        if (best_.size() < static_cast<std::size_t>(m + 1)) {
            best_.resize(m + 1);
            choiceLength_.resize(m);
            choiceKey_.resize(m);
        }
        best_[m] = 0;
        OfflineDictionary::Word words[OfflineDictionary::kMaxWordLength];
        for (qsizetype j = m - 1; j >= 0; --j) {
            const int found = c_.dictionary_
                                  ? c_.dictionary_->wordsAt(src_.sliced(p + j, m - j), true, words)
                                  : 0;
            float best = -std::numeric_limits<float>::infinity();
            choiceLength_[j] = 1;
            choiceKey_[j] = kNoKey;
            if (found == 0 || words[0].length != 1) {
                best = c_.unlistedWeight_ + best_[j + 1];
            }
            for (int w = 0; w < found; ++w) {
                const float score = c_.weight_[words[w].key] + best_[j + words[w].length];
                // On a tie the longer word wins.
                if (score >= best) {
                    best = score;
                    choiceLength_[j] = words[w].length;
                    choiceKey_[j] = words[w].key;
                }
            }
            best_[j] = best;
        }

        const qsizetype limit = whole ? m : m - OfflineDictionary::kMaxWordLength;
        qsizetype j = 0;
        while (j < m) {
            const qsizetype length = choiceLength_[j];
            if (j > 0 && j + length > limit) break;
            const std::uint32_t key = choiceKey_[j];
            if (length == 1 && key != kNoKey) {
                piece_[p + j] = c_.singlePiece_[src_[p + j].unicode()];
            } else if (key == kNoKey || !c_.dictionary_->copyReading(key, &piece_[p + j])) {
                std::fill_n(&piece_[p + j], length, static_cast<std::uint16_t>(kNoPiece));
            }
            for (qsizetype k = 0; k < length; ++k) {
                const qsizetype at = p + j + k;
                flags_[at] = static_cast<std::uint8_t>((k == 0 ? kStartsWord : 0) |
                                                       (k == length - 1 ? kEndsWord : 0));
                if (piece_[at] == kNoPiece) {
                    if (src_[at] == QChar(u'一')) piece_[at] = static_cast<std::uint16_t>(c_.yi1_);
                    if (src_[at] == QChar(u'不')) piece_[at] = static_cast<std::uint16_t>(c_.bu4_);
                }
            }
            j += length;
        }
        planned_ = p + j;
    }

    const WordPinyinConverter& c_;
    const QStringView src_;
    const ConversionMode mode_;
    std::vector<std::uint16_t> piece_;
    std::vector<std::uint8_t> flags_;
    qsizetype planned_ = 0;
    QString out_;
    char16_t* buf_ = nullptr;
    qsizetype used_ = 0;
    std::vector<float> best_;
    std::vector<std::uint32_t> choiceLength_;
    std::vector<std::uint32_t> choiceKey_;
};

WordPinyinConverter::WordPinyinConverter(std::shared_ptr<const OfflineDictionary> dictionary,
                                         PinyinConverter characters)
    : dictionary_(std::move(dictionary)), characters_(std::move(characters)) {
    if (dictionary_ && dictionary_->syllableCount() > kMaxSyllables) dictionary_.reset();
    auto add = [this](const QString& numbered) {
        const QString piece = MarkSyllable(numbered).left(kMaxPiece) + QLatin1Char(' ');
        const std::size_t at = piecePool_.size();
        piecePool_.resize(at + kPieceSlot, u' ');
        std::copy(piece.utf16(), piece.utf16() + piece.size(),
                  piecePool_.begin() + static_cast<qsizetype>(at));
        pieceLength_.push_back(static_cast<std::uint8_t>(piece.size()));
        pieceTone_.push_back(static_cast<std::uint8_t>(SyllableTone(numbered)));
        return static_cast<std::uint32_t>(pieceLength_.size() - 1);
    };
    auto find = [this, &add](const char* numbered) {
        const QString want = QString::fromLatin1(numbered);
        if (dictionary_) {
            for (qsizetype id = 0; id < dictionary_->syllableCount(); ++id) {
                if (dictionary_->syllable(static_cast<std::uint16_t>(id)) == want) {
                    return static_cast<std::uint32_t>(id);
                }
            }
        }
        return add(want);
    };
    if (dictionary_) {
        for (qsizetype id = 0; id < dictionary_->syllableCount(); ++id) {
            add(dictionary_->syllable(static_cast<std::uint16_t>(id)));
        }
        const double total = std::max<double>(dictionary_->frequencyTotal(), 1.0);
        weight_.resize(dictionary_->keyCount());
        for (std::uint32_t key = 0; key < dictionary_->keyCount(); ++key) {
            const std::uint32_t count = dictionary_->frequency(key);
            weight_[key] =
                static_cast<float>(std::log((count > 0 ? count : kUnlistedCount) / total));
        }
        unlistedWeight_ = static_cast<float>(std::log(kUnlistedCount / total));
    }
    // The reading of every unit that is a headword alone, read from the dictionary once.
    singlePiece_.assign(0x10000, static_cast<std::uint16_t>(kNoPiece));
    if (dictionary_) {
        OfflineDictionary::Word words[OfflineDictionary::kMaxWordLength];
        for (char32_t u = 0; u < 0x10000; ++u) {
            const QChar c(static_cast<char16_t>(u));
            if (dictionary_->wordsAt(QStringView(&c, 1), true, words) == 1) {
                dictionary_->copyReading(words[0].key, &singlePiece_[u]);
            }
        }
    }
    yi1_ = find("yi1");
    yi2_ = find("yi2");
    yi4_ = find("yi4");
    yi5_ = find("yi5");
    bu4_ = find("bu4");
    bu2_ = find("bu2");
    bu5_ = find("bu5");
}

WordPinyinConverter::~WordPinyinConverter() = default;

QString WordPinyinConverter::convert(QStringView source, ConversionMode mode) const {
    Run run(*this, source, mode);
    run.convert(0, source.size());
    return run.take();
}

QString WordPinyinStream::feed(QStringView text) {
    pending_ += text;
    qsizetype cut = pending_.size();
    while (cut > 0 && IsHan(pending_[cut - 1].unicode())) --cut;
    if (pending_.size() > kMaxPending) cut = pending_.size();
    const QString out = converter_.convert(QStringView(pending_).first(cut), mode_);
    pending_.remove(0, cut);
    return out;
}

QString WordPinyinStream::finish() {
    const QString out = converter_.convert(pending_, mode_);
    pending_.clear();
    return out;
}

ConversionResult ConvertToPinyinByWords(const WordPinyinConverter& converter, QStringView source,
                                        ConversionMode mode, const ConversionControl& control) {
    WordPinyinConverter::Run run(converter, source, mode);
    const qsizetype done = RunConversionSteps(
        source.size(), control, [&run](qsizetype from, qsizetype to) { run.convert(from, to); });
    return {run.take(), done == source.size()};
}

}  // namespace velmora

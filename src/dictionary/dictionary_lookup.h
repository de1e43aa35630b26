#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

#include "dictionary/offline_dictionary.h"
#include "services/web.h"

namespace velmora {

class IniFile;
struct SiteSettings;

// The direction of a look-up: the entries of the page's cmbLeibie, by index.
enum class LookupDirection { ChineseToEnglish = 0, EnglishToChinese = 1 };

// The two web dictionaries a look-up can use.
enum class WebDictionary { DrEye, Google };

// option.ini, section "dict", key "select", read afresh for every look-up: "1" (also when
// the key or the file is missing) chooses Dr.eye, any other value Google.
WebDictionary ReadWebDictionary(const IniFile& options);
// The service's host from option.ini [site]; empty when none is set.
QString WebDictionaryHost(const SiteSettings& site, WebDictionary service);

// What lblZidian says about the last look-up.
QString ServiceCaption(WebDictionary service);
inline const QString kOfflineServiceCaption = QStringLiteral("Search with CC-CEDICT");
inline const QString kNetworkErrorText = QStringLiteral("Network error.");

// The request URL: the host followed by the service's fixed path and query.
QString LookupUrl(const QString& host, WebDictionary service, LookupDirection direction,
                  const QString& word);
// How the service's page is decoded.
PageCharset LookupCharset(WebDictionary service, LookupDirection direction);

// Whether a word begins with "A"-"Z" or "a"-"z" (which turns a look-up English->Chinese).
bool StartsWithAsciiLetter(QStringView word);

// Cutting the service's pages. Positions are those of first occurrences; every fragment is
// matched exactly, case and blanks included.

// The pinyin after a marker: of the 35 units that start `skip` units after the marker's
// start, the part before the first "</span>"; empty when either is missing.
QString PinyinExtract(QStringView page, QStringView marker, qsizetype skip);
inline const QString kDrEyePinyinMarker = QStringLiteral("<span class=\"yinbiao\">");
inline constexpr qsizetype kDrEyePinyinSkip = 22;
inline const QString kGooglePinyinMarker = QStringLiteral("'#fff'");
inline constexpr qsizetype kGooglePinyinSkip = 8;

// Dr.eye meanings (cut between its markers, then table A or B); nothing when a marker is
// missing.
std::optional<QString> DrEyeChineseMeanings(const QString& page);
std::optional<QString> DrEyeEnglishMeanings(const QString& page, const QString& word);

// Google meanings: the numbered lines made from the list between "</h3><ol><li>" and
// "</li></ol></div>"; empty when there are none.
QString GoogleMeanings(QStringView page);

// Splits at every "*": an empty text gives no field, two stars give an empty field between
// them, a trailing star an empty last field. A field that begins with a double quote is a
// quoted string up to its closing quote ("" inside stands for one, a star inside does not
// split); the quotes are dropped and what follows up to the next star is added to it.
QStringList SplitStarFields(QStringView text);

// The cursor translator's reading of a page for one character (always Chinese->English);
// empty when the page holds no meanings.
QString TranslatorMeanings(WebDictionary service, const QString& page);

// Whether a memo counts as empty at the end of a look-up: nothing but blanks, line breaks
// and other control characters.
bool IsBlankMemo(QStringView text);

// What the offline dictionary answers for a word: Chinese->English by the longest headword
// the text starts with (all its readings), English->Chinese by the words of the senses. A
// text that does not begin with a Latin letter is read as Chinese whatever the direction,
// since no English sense could match it. Meaning lines end in CR LF; English->Chinese leaves
// the pinyin empty (each entry's heading carries its own).
inline constexpr qsizetype kOfflineEnglishLimit = 20;
DictionaryAnswer OfflineAnswer(const OfflineDictionary& dictionary, const QString& word,
                               LookupDirection direction);

// What a look-up shows on its page, step by step, in order.
class LookupView {
public:
    virtual ~LookupView() = default;
    virtual void setService(const QString& caption) = 0;  // lblZidian
    virtual void setPinyin(const QString& pinyin) = 0;    // lblPinyin
    virtual void setMeanings(const QString& text) = 0;    // the memo's whole text
    virtual void appendMeanings(const QString& text) = 0;
    // The look-up ended: the busy picture goes, and an empty memo shows the pinyin.
    virtual void finished() = 0;
    // The request failed: the busy picture goes and the memo says "Network error.".
    virtual void failed() = 0;
};

struct LookupRequest {
    QString word;
    LookupDirection direction = LookupDirection::ChineseToEnglish;
    WebDictionary service = WebDictionary::DrEye;
    // Without a host the offline dictionary answers.
    QString host;
};

// Fetches a page as text; nothing on any failure.
using PageFetcher = std::function<std::optional<QString>(const QString& url, PageCharset)>;
// The offline dictionary; null when it is missing.
using DictionarySource = std::function<std::shared_ptr<const OfflineDictionary>()>;

// One look-up of the dictionary page (runs on a worker thread; the view hands its changes
// to the interface thread).
void DictionaryLookup(const LookupRequest& request, const PageFetcher& fetch,
                      const DictionarySource& dictionary, LookupView& view);

}  // namespace velmora

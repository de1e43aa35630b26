/*
 * Turns a look-up into a request URL for Dr.eye or Google, or into a query of the offline
 * dictionary when no host is set. Service pages are cut by fixed markers into pinyin and meaning
 * text with CR LF line breaks. DictionaryLookup drives one look-up: it gives the view the caption,
 * then the pinyin and meanings, then exactly one of finished or failed. Any std::exception becomes
 * failed. The fetcher and the dictionary source are passed in, so nothing here touches the network
 * or the UI.
 */
#include "dictionary/dictionary_lookup.h"

#include <exception>

#include "services/ini_file.h"
#include "services/site_settings.h"

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Every occurrence, left to right, without looking into what was put in.
void ReplaceEvery(QString& text, const QString& what, const QString& by) {
    // An empty `what` leaves the text unchanged.
    if (!what.isEmpty()) text.replace(what, by, Qt::CaseSensitive);
}

// The text after the first `start` marker up to the first "<!--" after it; nothing when
// either is missing.
std::optional<QString> CutToComment(const QString& page, const QString& start) {
    const qsizetype at = page.indexOf(start);
    if (at < 0) return std::nullopt;
    // For example, with `start` found at 10 and 8 units long, the cut begins at 18 and ends just
    // before the first "<!--" after it.
    QString rest = page.mid(at + start.size());
    const qsizetype end = rest.indexOf(QStringLiteral("<!--"));
    if (end < 0) return std::nullopt;
    rest.truncate(end);
    return rest;
}

// Forty-three dashes, drawn under each Google heading line.
const QString kSeparator = QString(43, QLatin1Char('-'));

}  // namespace

WebDictionary ReadWebDictionary(const IniFile& options) {
    return options.read(QStringLiteral("dict"), QStringLiteral("select"), QStringLiteral("1")) ==
                   QLatin1String("1")
               ? WebDictionary::DrEye
               : WebDictionary::Google;
}

QString WebDictionaryHost(const SiteSettings& site, WebDictionary service) {
    return service == WebDictionary::DrEye ? site.drEyeHost : site.googleHost;
}

QString ServiceCaption(WebDictionary service) {
    return service == WebDictionary::DrEye ? QStringLiteral("Search with Dr.eye")
                                           : QStringLiteral("Search with google");
}

QString LookupUrl(const QString& host, WebDictionary service, LookupDirection direction,
                  const QString& word) {
    const bool chinese = direction == LookupDirection::ChineseToEnglish;
    if (service == WebDictionary::DrEye) {
        // For example, host + "/ews/" + the UTF-8-encoded word + "--00--.html" for
        // Chinese->English, or "--01--.html" for English->Chinese.
        return host + QStringLiteral("/ews/") + UrlEncodeUtf8(word, QString()) +
               (chinese ? QStringLiteral("--00--.html") : QStringLiteral("--01--.html"));
    }
    if (chinese) {
        return host + QStringLiteral("/translate_t?hl=&ie=UTF-8&text=") +
               UrlEncodeUtf8(word, QString()) + QStringLiteral("&sl=zh-CN&tl=en#");
    }
    // The English word goes as typed, but a blank, "&" or "#" in it must not break the query.
    return host + QStringLiteral("/translate_t?hl=&ie=UTF-8&text=") + EscapeQueryValue(word) +
           QStringLiteral("&sl=en&tl=zh-CN#");
}

PageCharset LookupCharset(WebDictionary service, LookupDirection direction) {
    // Only Google's English->Chinese page is read as code page 936. Every other page uses the
    // charset it declares.
    return service == WebDictionary::Google && direction == LookupDirection::EnglishToChinese
               ? PageCharset::CodePage936
               : PageCharset::Declared;
}

bool StartsWithAsciiLetter(QStringView word) {
    if (word.isEmpty()) return false;
    // Only the first UTF-16 unit is tested, so full-width or accented letters don't count.
    const char16_t c = word.front().unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString PinyinExtract(QStringView page, QStringView marker, qsizetype skip) {
    const qsizetype at = page.indexOf(marker);
    if (at < 0) return QString();
    const qsizetype from = at + skip;
    if (from >= page.size()) return QString();
    // For example, a marker at 100 with skip 22 looks at units 122 to 156; near the end of the
    // page the window is shorter.
    const QStringView window = page.mid(from, 35);
    const qsizetype end = window.indexOf(u"</span>");
    return end < 0 ? QString() : window.left(end).toString();
}

std::optional<QString> DrEyeChineseMeanings(const QString& page) {
    std::optional<QString> r = CutToComment(page, QStringLiteral("<div class=\"pinyin\">"));
    if (!r) return std::nullopt;
    // The long fragments go first: they contain "<br />" and "</div>", and stripping those first
    // would leave the long ones unmatched.
    ReplaceEvery(*r,
                 QStringLiteral("<br /></div><div ondblclick=\"cross_seek(0)\" "
                                "onmouseup=\"cross_seeka(0)\" class=\"t_blue\">"),
                 kCrLf);
    ReplaceEvery(*r, QStringLiteral("<br /></div><div class=\"pinyin\">"), kCrLf + kCrLf);
    ReplaceEvery(*r, QStringLiteral("<br />"), QString());
    ReplaceEvery(*r, QStringLiteral("</div>"), QString());
    return r;
}

std::optional<QString> DrEyeEnglishMeanings(const QString& page, const QString& word) {
    std::optional<QString> r = CutToComment(page, QStringLiteral("<div class=\"t_red\">"));
    if (!r) return std::nullopt;
    ReplaceEvery(
        *r,
        QStringLiteral("<br /></div><div  class=\"default\" ondblclick=\"cross_seek(936)\" "
                       "onmouseup=\"cross_seeka(936)\" >"),
        kCrLf + kCrLf);
    ReplaceEvery(*r,
                 QStringLiteral("<br /></div><div ondblclick=\"cross_seek(0)\" "
                                "onmouseup=\"cross_seeka(0)\" id=\"dropdownid\" class=\"t_buue\">"),
                 kCrLf + kCrLf);
    ReplaceEvery(
        *r,
        QStringLiteral("<div ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" "
                       "id=\"dropdownid\" class=\"t_b\">"),
        kCrLf);
    // The word's own span followed by "." becomes the bare word. This must run before the generic
    // span tags are stripped, or the dot would stay.
    ReplaceEvery(*r, QStringLiteral("<span class=\"t_s\">") + word + QStringLiteral("</span>."),
                 word);
    ReplaceEvery(*r, QStringLiteral("<br />"), QString());
    ReplaceEvery(*r, QStringLiteral("<span class=\"t_s\">"), QString());
    ReplaceEvery(*r, QStringLiteral("</span>"), QString());
    ReplaceEvery(*r, QStringLiteral("</div>"), QString());
    // The first red heading was used up as the cut's start, so only later headings remain here;
    // each becomes a blank line.
    ReplaceEvery(*r, QStringLiteral("<div class=\"t_red\">"), kCrLf + kCrLf);
    return r;
}

QStringList SplitStarFields(QStringView text) {
    QStringList fields;
    const qsizetype n = text.size();
    if (n == 0) return fields;
    qsizetype i = 0;
    for (;;) {
        QString field;
        // A quote counts only at the very start of a field; one later in the field is kept as
        // text.
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // An unclosed quote takes the rest of the text; the star search below then finds
                // nothing and the loop ends.
                field += text[i++];
            }
        }
        const qsizetype star = text.indexOf(u'*', i);
        const qsizetype end = star < 0 ? n : star;
        field += text.mid(i, end - i);
        fields << field;
        if (star < 0) break;
        // For example, `a*"b*c"d*` gives "a", "b*cd" and an empty last field.
        i = star + 1;
        if (i >= n) {
            fields << QString();
            break;
        }
    }
    return fields;
}

QString GoogleMeanings(QStringView page) {
    static const QString kStart = QStringLiteral("</h3><ol><li>");
    static const QString kEnd = QStringLiteral("</li></ol></div>");
    QString out;
    const qsizetype c = page.indexOf(kStart);
    if (c < 0) return out;
    const qsizetype e = page.indexOf(kEnd);
    // Between the markers less the last 10 units; nothing when the end comes first or is
    // missing.
    const qsizetype count = e - c - 23;
    QString r = count > 0 ? page.mid(c + kStart.size(), count).toString() : QString();
    // The outer split gives one group per heading. Inside a group, the heading and its senses are
    // then split apart.
    ReplaceEvery(r, QStringLiteral("</li></ol></li><li>"), QStringLiteral("*"));
    for (QString part : SplitStarFields(r)) {
        ReplaceEvery(part, QStringLiteral("</li><li>"), QStringLiteral("*"));
        ReplaceEvery(part, QStringLiteral("<ol><li>"), QStringLiteral("*"));
        // For example, "noun<ol><li>a</li><li>b" becomes "noun*a*b", which prints as "noun", the
        // dash line, "  1. a", "  2. b" and a blank line.
        const QStringList fields = SplitStarFields(part);
        // Only an empty group gives no fields, for example two group separators in a row; it ends
        // the output there, and later groups are dropped.
        if (fields.isEmpty()) break;
        out += fields[0] + kCrLf + kSeparator + kCrLf;
        for (qsizetype j = 1; j < fields.size(); ++j) {
            out += QStringLiteral("  %1. ").arg(j) + fields[j] + kCrLf;
        }
        out += kCrLf;
    }
    return out;
}

QString TranslatorMeanings(WebDictionary service, const QString& page) {
    if (service == WebDictionary::Google) return GoogleMeanings(page);
    // The Dr.eye reading always uses the Chinese->English cut.
    return DrEyeChineseMeanings(page).value_or(QString());
}

bool IsBlankMemo(QStringView text) {
    for (const QChar c : text) {
        // Any unit above U+0020 counts as content, a no-break space included.
        if (c.unicode() > u' ') return false;
    }
    return true;
}

DictionaryAnswer OfflineAnswer(const OfflineDictionary& dictionary, const QString& word,
                               LookupDirection direction) {
    DictionaryAnswer answer;
    // English->Chinese is used only when the direction asks for it and the word starts with a
    // Latin letter; otherwise the Chinese look-up runs.
    if (direction == LookupDirection::EnglishToChinese && StartsWithAsciiLetter(word)) {
        answer = FormatAnswer(dictionary.lookupEnglish(word, kOfflineEnglishLimit));
        answer.pinyin.clear();
    } else {
        answer = FormatAnswer(dictionary.lookupChinese(word).entries);
    }
    // Line breaks are made CR LF to match the web answers; the page turns them back when it shows
    // them.
    answer.meanings.replace(QLatin1Char('\n'), kCrLf);
    return answer;
}

void DictionaryLookup(const LookupRequest& request, const PageFetcher& fetch,
                      const DictionarySource& dictionary, LookupView& view) {
    try {
        // An empty host means the offline path. An empty source function, or one that returns
        // null, still ends with finished, so the memo shows the empty pinyin.
        if (request.host.isEmpty()) {
            view.setService(kOfflineServiceCaption);
            const std::shared_ptr<const OfflineDictionary> offline =
                dictionary ? dictionary() : nullptr;
            if (offline) {
                const DictionaryAnswer answer =
                    OfflineAnswer(*offline, request.word, request.direction);
                view.setPinyin(answer.pinyin);
                view.setMeanings(answer.meanings);
            }
            view.finished();
            return;
        }
        view.setService(ServiceCaption(request.service));
        const std::optional<QString> page =
            fetch(LookupUrl(request.host, request.service, request.direction, request.word),
                  LookupCharset(request.service, request.direction));
        // A failed fetch reports only failed, never finished.
        if (!page) {
            view.failed();
            return;
        }
        if (request.service == WebDictionary::DrEye) {
            if (request.direction == LookupDirection::ChineseToEnglish) {
                view.setPinyin(PinyinExtract(*page, kDrEyePinyinMarker, kDrEyePinyinSkip));
                if (const auto meanings = DrEyeChineseMeanings(*page)) view.setMeanings(*meanings);
            } else if (const auto meanings = DrEyeEnglishMeanings(*page, request.word)) {
                view.setMeanings(*meanings);
            }
        } else {
            view.setPinyin(PinyinExtract(*page, kGooglePinyinMarker, kGooglePinyinSkip));
            const QString meanings = GoogleMeanings(*page);
            // This appends rather than sets; the memo is empty at this point because searchClick
            // cleared it before starting.
            if (!meanings.isEmpty()) view.appendMeanings(meanings);
        }
        view.finished();
    } catch (const std::exception&) {
        // Out of memory on a hostile page, for one: the look-up failed.
        view.failed();
    }
}

}  // namespace velmora

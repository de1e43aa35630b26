// The dictionary page's answers from its two web services: any bytes as the body of the
// page a service sends, decoded as the look-up decodes it, then looked up in both
// directions with each service as the page does, and read as the cursor translator reads it.
// The last byte chooses: bit 0 the Content-Type (with or without a GB 2312 charset),
// bits 1-2 the word looked up.
#include <QList>

#include "dictionary/dictionary_lookup.h"
#include "fuzz_support.h"

using namespace velmora;

namespace {

// Remembers the steps of one look-up.
class RecordingView : public LookupView {
public:
    QStringList steps;
    QString service, pinyin, meanings;

    void setService(const QString& caption) override {
        steps << QStringLiteral("service");
        service = caption;
    }
    void setPinyin(const QString& text) override {
        steps << QStringLiteral("pinyin");
        pinyin = text;
    }
    void setMeanings(const QString& text) override {
        steps << QStringLiteral("meanings");
        meanings = text;
    }
    void appendMeanings(const QString& text) override {
        steps << QStringLiteral("append");
        meanings += text;
    }
    void finished() override { steps << QStringLiteral("finished"); }
    void failed() override { steps << QStringLiteral("failed"); }
};

const char16_t* const kWords[] = {u"中国", u"study", u"", u"<span class=\"t_s\">"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.byte();
    const QByteArray body = QByteArray::fromStdString(in.rest());
    const QByteArray contentType =
        (choice & 1) ? QByteArray("text/html; charset=gb2312") : QByteArray("text/html");
    const QString word = QString::fromUtf16(kWords[(choice >> 1) & 3]);

    for (const WebDictionary service : {WebDictionary::DrEye, WebDictionary::Google}) {
        for (const LookupDirection direction :
             {LookupDirection::ChineseToEnglish, LookupDirection::EnglishToChinese}) {
            const std::optional<QString> page =
                DecodePage(body, contentType, LookupCharset(service, direction));
            RecordingView view;
            DictionaryLookup(
                {word, direction, service, QStringLiteral("http://127.0.0.1:9")},
                [&](const QString&, PageCharset) { return page; }, nullptr, view);

            FUZZ_CHECK(view.steps.size() >= 2 && view.steps.front() == QStringLiteral("service"));
            FUZZ_CHECK(view.service == ServiceCaption(service));
            FUZZ_CHECK(view.steps.count(QStringLiteral("finished")) +
                           view.steps.count(QStringLiteral("failed")) ==
                       1);
            if (!page) {
                FUZZ_CHECK(view.steps.back() == QStringLiteral("failed"));
                continue;
            }
            FUZZ_CHECK(view.steps.back() == QStringLiteral("finished"));
            // The pinyin is a short piece of the page.
            FUZZ_CHECK(view.pinyin.size() <= 35 && page->contains(view.pinyin));
            if (service == WebDictionary::DrEye) {
                // Dr.eye's meanings only drop and shorten markup.
                FUZZ_CHECK(view.meanings.size() <= page->size());
            } else if (!view.meanings.isEmpty()) {
                FUZZ_CHECK(view.meanings.endsWith(QStringLiteral("\r\n\r\n")));
                FUZZ_CHECK(view.meanings.size() <= 64 * (page->size() + 2));
            }
            if (direction == LookupDirection::ChineseToEnglish) {
                // The cursor translator reads the same meanings out of the same page.
                FUZZ_CHECK(TranslatorMeanings(service, *page) == view.meanings);
            }
        }
    }

    // Fields between stars: without quotes, joining them gives the text back.
    const QString text = QString::fromUtf8(body.left(4096));
    const QStringList fields = SplitStarFields(text);
    FUZZ_CHECK(fields.size() <= text.count(QLatin1Char('*')) + 1);
    if (!text.contains(QLatin1Char('"'))) {
        FUZZ_CHECK(fields.join(QLatin1Char('*')) == text);
    }
    return 0;
}

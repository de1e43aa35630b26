// The interface-language files: any bytes decoded as a language file is, then searched
// for captions one name at a time and in one pass, which must agree.
#include "fuzz_support.h"
#include "services/language_file.h"
#include "services/text_files.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString joined =
        JoinLinesWithCrLf(DecodeLineList(fuzz::Bytes(data, size)).join(QLatin1Char('\n')));
    const LanguageText text(joined);
    // Names the windows ask for, names that end one another, and the file's own names.
    QStringList names = {QStringLiteral("lbl_hint"), QStringLiteral("xlbl_hint"),
                         QStringLiteral("btn_ok"),   QStringLiteral("Caption"),
                         QStringLiteral(""),         QStringLiteral(".")};
    for (const QString& line : SplitLines(text.text()).mid(0, 32)) {
        const qsizetype at = line.indexOf(LanguageText::kMarker);
        if (at > 0) names.append(line.left(at));
    }
    const QHash<QString, QString> all = text.captions(names);
    for (const QString& name : names) {
        const std::optional<QString> one = text.caption(name);
        FUZZ_CHECK(one.has_value() == all.contains(name));
        if (one) {
            FUZZ_CHECK(*one == all.value(name));
            FUZZ_CHECK(!one->contains(QLatin1Char('\r')) && !one->contains(QLatin1Char('\n')));
        }
    }
    return 0;
}

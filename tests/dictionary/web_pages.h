#pragma once

#include <QString>

// Pages as the two web dictionaries send them, cut down to the markers the look-ups use, and
// what the page and the translator make of them.
namespace velmora::testing {

inline QString U8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Dr.eye, Chinese->English, for 中国: the pinyin after its marker, two readings (every row
// of table A), the end comment.
inline QString DrEyeChinesePage() {
    return U8(
        "<html><head><title>Dr.eye</title></head><body>"
        "<span class=\"yinbiao\">zhōng guó</span><span>[more]</span>"
        "<div class=\"pinyin\">zhōng guó<br /></div>"
        "<div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" class=\"t_blue\">China<br "
        "/></div>"
        "<div class=\"pinyin\">zhōng<br /></div>"
        "<div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" class=\"t_blue\">middle<br "
        "/></div>"
        "<!-- footer --><div>ads</div></body></html>");
}
inline QString DrEyeChinesePinyin() {
    return U8("zhōng guó");
}
inline QString DrEyeChineseMeaningsText() {
    return U8("zhōng guó\r\nChina\r\n\r\nzhōng\r\nmiddle");
}

// Dr.eye, English->Chinese, for "study": every row of table B.
inline QString DrEyeEnglishPage() {
    return U8(
        "<html><body><span class=\"yinbiao\">ignored</span>"
        "<div class=\"t_red\">study<br /></div>"
        "<div  class=\"default\" ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" >n. "
        "学习；研究<br /></div>"
        "<div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" id=\"dropdownid\" "
        "class=\"t_buue\">v.<br /></div>"
        "<div ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" id=\"dropdownid\" "
        "class=\"t_b\">"
        "<span class=\"t_s\">study</span>. 学习<br /></div> <span class=\"t_s\">hard</span> "
        "用功</div>"
        "<div class=\"t_red\">studies</div><!-- end --></body></html>");
}
inline QString DrEyeEnglishMeaningsText() {
    return U8("study\r\n\r\nn. 学习；研究\r\n\r\nv.\r\nstudy 学习 hard 用功\r\n\r\nstudies");
}

// Google, either direction: the pinyin after '#fff', three parts, the last without fields.
inline QString GooglePage(const char* pinyin = "Zhōngguó") {
    return U8("<html><body><div id=src_translit dir=ltr style='color:'#fff'\">") + U8(pinyin) +
           U8("</span></div><h3>Dictionary</h3><ol><li>noun<ol><li>China</li><li>Middle "
              "Kingdom</li></ol>"
              "</li><li>adjective<ol><li>Chinese</li></ol></li><li>see "
              "also</li></ol></li></ol></div>"
              "<div>footer</div></body></html>");
}
inline QString GoogleMeaningsText() {
    const QString rule = QString(43, QLatin1Char('-'));
    return U8("noun\r\n") + rule + U8("\r\n  1. China\r\n  2. Middle Kingdom\r\n\r\n") +
           U8("adjective\r\n") + rule + U8("\r\n  1. Chinese\r\n\r\n") + U8("see also\r\n") + rule +
           U8("\r\n\r\n");
}

// A page without any of the markers.
inline QString PlainPage() {
    return U8("<html><body><p>Nothing to see here.</p></body></html>");
}

}  // namespace velmora::testing

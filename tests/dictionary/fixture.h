/*
 * Builds a fifteen-entry dictionary that both dictionary test files turn into file bytes through
 * bytes().
 */
#pragma once

#include "support/dictionary_writer.h"

namespace velmora::testing {

// A few entries that show the look-ups' rules: longest headwords, traditional forms, several
// readings, and English senses at every level of the ranking.
inline FixtureDictionary SmallDictionary() {
    FixtureDictionary d;
    // Each entry holds the simplified form, the traditional form, the pinyin with tone digits (5
    // for the neutral tone) and its senses in order.
    auto add = [&d](const char* simp, const char* trad, const char* pinyin, QStringList meanings) {
        d.entries.push_back({QString::fromUtf8(simp), QString::fromUtf8(trad),
                             QString::fromUtf8(pinyin), std::move(meanings)});
    };
    add("中国", "中國", "Zhong1 guo2", {"China"});
    add("朋友", "朋友", "peng2 you5", {"friend", "CL:個|个[ge4]"});
    add("学习", "學習", "xue2 xi2", {"to learn", "to study"});
    add("研究", "研究", "yan2 jiu1", {"research", "to study"});
    add("故", "故", "gu4", {"happening", "reason", "cause", "old", "friend"});
    // Two entries share the headword 行, so one look-up returns both readings, xing2 before hang2
    // as added here.
    add("行", "行", "xing2", {"to walk", "capable"});
    add("行", "行", "hang2", {"row", "line of business"});
    add("中国人", "中國人", "Zhong1 guo2 ren2", {"Chinese person"});
    add("中", "中", "zhong1", {"middle"});
    add("友好", "友好", "you3 hao3", {"friendly relations with a friend"});
    add("书房", "書房", "shu1 fang2", {"study (room)"});
    add("用功", "用功", "yong4 gong1", {"to study hard"});
    add("温书", "溫書", "wen1 shu1", {"to review a book for study"});
    // Its only sense has a bracketed prefix, which the English ranking sets aside.
    add("盆友", "盆友", "pen2 you3", {"(Internet slang) friend"});
    add("盒子", "盒子", "he2 zi5", {"box"});
    return d;
}

}  // namespace velmora::testing

// Checks the lesson and dialogue sources: their format (through the data builder's own
// parser), the counts the pages and the course ask for, and every pinyin line against
// pinyin-pro's reading of its Chinese line. A reading that differs from pinyin-pro's is
// accepted only when content/lessons/pinyin-exceptions.tsv lists it with its reason.
import fs from 'node:fs';
import { pinyin } from 'pinyin-pro';
import { parseSource } from '../dataset/steps/lessons.mjs';

export const LESSON_TITLES = ['换钱', '吃烤鸭', '问路', '在自由市场', '到朋友家做客', '看病', '谈天气', '坐出租汽车',
  '理发', '谈家庭', '看京剧', '打电话', '骑自行车', '体育活动', '谈学习与工作', '喝茶', '慰问病人', '问日期与时间',
  '约会', '谈语言', '游长城', '在食堂', '游览颐和园', '告辞', '谈休假', '在飞机场', '买工艺品', '寄信', '送行',
  '中国传统节日', '在办公室', '生日快乐', '游香山', '十二生肖', '购票', '我喜欢用筷子', '我想去看电影',
  '参加朋友的婚礼', '我们的校舍', '我喜欢用筷子', '美味的饺子', '参观故宫', '问称谓与称呼', '中国画', '北京的胡同',
  '北京的冬天', '逛王府井大街', '麦克迟到了', '丽丽的学历', '你爱吃零食吗?', '不要违章驾驶', '你喜欢上网吗?',
  '传统服装很走俏', '北京奥运会'];
export const BEGINNER_LESSONS = 18;
export const LIMITS = {
  lesson: { sentences: [10, 20], words: [8, 20], writing: [4, 8] },
  dialog: { sentences: [6, 14], words: [5, 10], speakers: [2, 3] },
};

const HAN = /[\u3400-\u9fff]/u;
const MARKED = /[āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ]/iu;
const letters = (s) => s.normalize('NFC').toLowerCase().replace(/[^a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü0-9]/gu, '');

// ---- reviewed exceptions: "Chinese <tab> pinyin <tab> reason", one syllable per character
// or digit (a 儿 said as erhua is the syllable "r"; digits read one by one, as in 120) ----
export function parseExceptions(text) {
  const entries = [];
  const errors = [];
  text.split('\n').forEach((raw, i) => {
    if (!raw.trim() || raw.startsWith('#')) return;
    const where = `pinyin-exceptions.tsv:${i + 1}`;
    const [chinese, py, reason, ...extra] = raw.split('\t').map((f) => f.trim());
    const syllables = (py ?? '').split(/\s+/).filter(Boolean).map(letters);
    if (!chinese || !py || !reason || extra.length || ![...chinese].every((c) => HAN.test(c) || /[0-9]/.test(c))) {
      errors.push(`${where}: not "Chinese<tab>pinyin<tab>reason": "${raw}"`);
    } else if (syllables.length !== [...chinese].length) {
      errors.push(`${where}: ${chinese} needs one syllable per character, separated by blanks`);
    } else if (entries.some((e) => e.chinese === chinese)) {
      errors.push(`${where}: ${chinese} listed twice`);
    } else {
      entries.push({ chinese, pinyin: py, syllables, reason, line: i + 1, used: 0 });
    }
  });
  entries.sort((a, b) => b.chinese.length - a.chinese.length);
  return { entries, errors };
}

// pinyin-pro's reading of a Chinese text (with 一 and 不 as spoken), one piece per character
// with the ways its syllable may be spelled and its place in the text; an exception replaces
// the reading of its characters wherever they stand. 儿 after another character may be
// written as an r on the syllable before it.
export function readingPieces(chinese, exceptions = []) {
  const items = pinyin(chinese, { toneType: 'symbol', type: 'all' });
  const chars = items.map((x) => x.origin);
  const pieces = [];
  for (let i = 0; i < items.length;) {
    const ex = exceptions.find((e) => chars.slice(i, i + e.syllables.length).join('') === e.chinese);
    if (ex) {
      ex.used++;
      ex.syllables.forEach((syl, k) => pieces.push({ text: chars[i + k], alts: [syl], at: i + k, exception: ex }));
      i += ex.syllables.length;
      continue;
    }
    const it = items[i];
    if (it.isZh) {
      const after = i > 0 && HAN.test(chars[i - 1]);
      const alts = it.origin === '儿' && after ? [letters(it.pinyin), 'r'] : [letters(it.pinyin)];
      pieces.push({ text: it.origin, alts, at: i });
    } else if (/[A-Za-z0-9]/.test(it.origin)) {
      pieces.push({ text: it.origin, alts: [it.origin.toLowerCase()], at: i });
    }
    i++;
  }
  return { pieces, chars };
}

// -1 when the written letters spell the pieces, else the index of the first piece they miss.
function fit(w, pieces) {
  // 儿 is the only piece with two spellings, so a short search does.
  const from = (k, at) => {
    if (k === pieces.length) return at === w.length ? -1 : k;
    let reached = k;
    for (const a of pieces[k].alts) {
      if (!w.startsWith(a, at)) continue;
      const r = from(k + 1, at + a.length);
      if (r < 0) return r;
      reached = Math.max(reached, r);
    }
    return reached;
  };
  return from(0, 0);
}

// Null when the written pinyin spells the Chinese as pinyin-pro reads it (spaces,
// punctuation and case aside), else where it first departs from that reading.
export function comparePinyin(written, chinese, exceptions) {
  const { pieces } = readingPieces(chinese, exceptions);
  const bad = fit(letters(written), pieces);
  if (bad < 0) return null;
  const ctx = pieces.slice(Math.max(0, bad - 2), bad + 3);
  const at = bad < pieces.length ? `at ${pieces[bad].text}` : 'after the end of the Chinese line';
  return `pinyin differs ${at} (around ${ctx.map((p) => p.text).join('')}: pinyin-pro reads ${ctx.map((p) => p.alts[0]).join(' ')})`;
}

// Null when a new word's pinyin is its reading on its own or where it stands in the text.
export function compareWordPinyin(written, word, texts, exceptions) {
  const w = letters(written);
  const alone = comparePinyin(written, word, exceptions);
  if (!alone) return null;
  for (const t of texts) {
    const { pieces, chars } = readingPieces(t, exceptions);
    const line = chars.join('');
    for (let at = line.indexOf(word); at >= 0; at = line.indexOf(word, at + 1)) {
      const start = [...line.slice(0, at)].length;
      const span = pieces.filter((p) => p.at >= start && p.at < start + [...word].length);
      if (fit(w, span) < 0) return null;
    }
  }
  return alone;
}

// ---- word segmentation for the HSK listing: the most probable split over the jieba
// dictionary, with the HSK words added so that they are found whole ----
export function makeSegmenter(jiebaText, extraWords) {
  const freq = new Map();
  let total = 0;
  for (const line of jiebaText.split('\n')) {
    const [w, f] = line.split(' ');
    if (w && Number(f) > 0) { freq.set(w, Number(f)); total += Number(f); }
  }
  for (const w of extraWords) if (!freq.has(w)) { freq.set(w, 1000); total += 1000; }
  const logTotal = Math.log(total);
  const segmentRun = (run) => {
    const n = run.length;
    const best = new Array(n + 1).fill(0);
    const next = new Array(n + 1).fill(n);
    for (let i = n - 1; i >= 0; i--) {
      best[i] = -Infinity;
      for (let j = i + 1; j <= Math.min(n, i + 8); j++) {
        const f = freq.get(run.slice(i, j));
        if (!f && j > i + 1) continue;
        const score = Math.log(f || 1) - logTotal + best[j];
        if (score > best[i]) { best[i] = score; next[i] = j; }
      }
    }
    const out = [];
    for (let i = 0; i < n; i = next[i]) out.push(run.slice(i, next[i]));
    return out;
  };
  return (text) => (text.match(/[\u3400-\u9fff]+/gu) ?? []).flatMap(segmentRun);
}

const NUMERAL = /^[零〇一二两三四五六七八九十百千万几第]+$/u;

// The words of the texts that are not allowed words, nor made of allowed words (with 们 or
// 儿 after them), nor numbers. A number with a measure word counts as its measure word,
// unless the whole is a word of its own in the wider list (known), such as 一共.
export function wordsOutside(texts, allowed, segment, known = new Set()) {
  const covered = (w) => {
    const ok = [true];
    for (let j = 1; j <= w.length; j++) {
      ok[j] = false;
      for (let i = 0; i < j && !ok[j]; i++) {
        const part = w.slice(i, j);
        ok[j] = ok[i] && (allowed.has(part) || (i > 0 && (part === '们' || part === '儿')));
      }
    }
    return ok[w.length];
  };
  const out = new Set();
  for (const t of texts) {
    for (const word of segment(t)) {
      if (NUMERAL.test(word) || covered(word)) continue;
      const measure = known.has(word) ? null : /^[零〇一二两三四五六七八九十百千万几第]+(.)$/u.exec(word)?.[1];
      const w = measure ?? word;
      if (!covered(w)) out.add(w);
    }
  }
  return [...out];
}

// ---- one source ----
const FULL_WIDTH = /[，。！？：；]/u;
const ENDS = { '。': '.', '！': '!', '？': '?', '.': '.', '!': '!', '?': '?' };
const enders = (s) => [...s.replace(/\.{2,}|…+/gu, '')].filter((c) => c in ENDS).map((c) => ENDS[c]).join('');

function checkSentence(s, where, exceptions, err) {
  if (!HAN.test(s.chineseBody)) err(`${where}: the middle line is not Chinese`);
  if (/[,.!?;:]/.test(s.chineseBody)) err(`${where}: half-width punctuation in the Chinese line`);
  if (FULL_WIDTH.test(s.pinyin) || FULL_WIDTH.test(s.english)) err(`${where}: full-width punctuation in a Latin line`);
  if (HAN.test(s.pinyin) || HAN.test(s.english)) err(`${where}: Chinese characters in a Latin line`);
  if (s.pinyin.includes('ɡ')) err(`${where}: script g "ɡ" in the pinyin`);
  if (!MARKED.test(s.pinyinBody)) err(`${where}: no tone marks in the pinyin`);
  if (!s.english.trim()) err(`${where}: no English`);
  if (enders(s.chineseBody) !== enders(s.pinyinBody)) err(`${where}: the pinyin's sentence ends (${enders(s.pinyinBody)}) differ from the Chinese (${enders(s.chineseBody)})`);
  for (const m of s.pinyinBody.matchAll(/(?:^|(?<![.…])[.!?]["”']?\s+)["“'‘(]?(\p{L})/gu)) {
    if (m[1] !== m[1].toUpperCase()) err(`${where}: a sentence of the pinyin starts with a small letter`);
  }
  const diff = comparePinyin(s.pinyinBody, s.chineseBody, exceptions);
  if (diff) err(`${where}: ${diff}\n    ${s.pinyinBody}\n    ${s.chineseBody}`);
}

function inRange(n, [lo, hi], what, where, err) {
  if (n < lo || n > hi) err(`${where}: ${n} ${what}, not ${lo} to ${hi}`);
}

// Checks one source text; kind is 'lesson' (with its number n) or 'dialog'. Returns the
// errors and, for beginner lessons, the words outside HSK 1 to 3.
export function checkSource(text, { kind, name, n, exceptions = [], hsk = null }) {
  const errors = [];
  const err = (m) => errors.push(m);
  const p = parseSource(text, kind);
  for (const e of p.errors) err(`${name}:${e.line}: ${e.message}`);
  const limits = LIMITS[kind];
  if (kind === 'lesson' && p.header.title && p.header.title !== LESSON_TITLES[n - 1]) {
    err(`${name}: title ${p.header.title}, but lesson ${n} is ${LESSON_TITLES[n - 1] ?? '(none)'}`);
  }
  if (p.header.title && p.header.pinyin) {
    const diff = comparePinyin(p.header.pinyin, p.header.title, exceptions);
    if (diff) err(`${name}: title ${diff}`);
  }
  // Speakers: one spelling of each name, and voices that tell them apart.
  const spelled = new Map();
  for (const s of p.sentences) {
    if (!s.speaker) continue;
    const was = spelled.get(s.speaker);
    const now = `${s.pinyinSpeaker} / ${s.englishSpeaker}`;
    if (was && was !== now) err(`${name}:${s.line}: ${s.speaker} is written ${now} here but ${was} before`);
    spelled.set(s.speaker, was ?? now);
  }
  const voices = [...p.voices.values()];
  if (new Set(voices).size !== voices.length) err(`${name}: two speakers share a voice`);
  p.sentences.forEach((s, k) => checkSentence(s, `${name}:${s.line} (sentence ${k + 1})`, exceptions, err));
  inRange(p.sentences.length, limits.sentences, 'sentences', name, err);

  const chinese = [p.header.title ?? '', ...p.sentences.map((s) => s.chineseBody)].join('\n');
  const numbered = p.words.filter((w) => !w.heading);
  inRange(numbered.length, limits.words, 'new words', name, err);
  const seen = new Set();
  for (const w of numbered) {
    if (seen.has(w.word)) err(`${name}:${w.line}: ${w.word} listed twice`);
    seen.add(w.word);
    if (!chinese.includes(w.word)) err(`${name}:${w.line}: ${w.word} does not occur in the text`);
    const diff = compareWordPinyin(w.pinyin, w.word, [p.header.title ?? '', ...p.sentences.map((s) => s.chineseBody)], exceptions);
    if (diff) err(`${name}:${w.line}: ${w.word} ${w.pinyin}: ${diff}`);
  }
  if (kind === 'lesson') {
    inRange(p.writing.length, limits.writing, 'characters to write', name, err);
    if (new Set(p.writing.map((w) => w.char)).size !== p.writing.length) err(`${name}: a character to write twice`);
    for (const w of p.writing) if (!chinese.includes(w.char)) err(`${name}:${w.line}: ${w.char} does not occur in the text`);
    if (!HAN.test(p.notes) || !MARKED.test(p.notes)) err(`${name}: the notes need Chinese examples with their pinyin`);
  } else {
    const speakers = new Set(p.sentences.map((s) => s.speaker));
    if (p.sentences.some((s) => !s.speaker)) err(`${name}: every dialogue line needs its speaker`);
    inRange(speakers.size, limits.speakers, 'speakers', name, err);
  }
  let outside = [];
  if (hsk && kind === 'lesson' && n <= BEGINNER_LESSONS) {
    // Speakers' names are no vocabulary.
    const names = [...p.voices.keys()];
    const texts = p.sentences.map((s) => names.reduce((t, n) => t.split(n).join('，'), s.chineseBody));
    outside = wordsOutside(texts, hsk.allowed, hsk.segment, hsk.known);
  }
  return { errors, outside, parsed: p };
}

export function readExceptions(file) {
  return fs.existsSync(file) ? parseExceptions(fs.readFileSync(file, 'utf8')) : { entries: [], errors: [] };
}

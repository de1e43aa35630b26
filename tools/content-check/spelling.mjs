// One written form per word. Every pinyin the learner reads is cut into words as written; each
// word (its Chinese and its letters without tones) must be listed in content/spelling.tsv, and
// must be written as listed there: the same division into words, hyphens, apostrophes and
// capitals. Tones are not compared here: the readings are checked against pinyin-pro.
//
// Two notations occur. In running text (lessons, dialogues, notes, reading texts) words are
// separated by spaces and the syllables of a word are written together. Where the syllable
// player reads the pinyin (HSK page, picture cards, exercise lists) every syllable stands
// apart; there only the letters and the capitals are compared with the listed form.
import fs from 'node:fs';

const HAN = /[\u3400-\u9fff\u3007]/u;
// The four tone marks (the dots of ü are no tone).
const TONE_MARK = /[\u0300\u0301\u0304\u030c]/gu;
// A word as written: letters (tone-marked or not, ü), digits, and hyphens or apostrophes
// between them.
const WORD = /[A-Za-z0-9\u00c0-\u024f\u0300-\u036f]+(?:['’-][A-Za-z0-9\u00c0-\u024f\u0300-\u036f]+)*/gu;
// Particles written apart at the end of a clause; a 了 before them is the sentence-final one.
const FINAL_PARTICLES = new Set([...'吗吧呢啊呀啦哪哇哦么嘛呗']);
// Aspect particles (and the plural 们), joined to the word before them.
const SUFFIXES = { 了: 'le', 过: 'guo', 着: 'zhe', 们: 'men' };
// Syllables that never stand inside a longer written word.
const LONE_SYLLABLES = new Set(['m', 'n', 'ng', 'hm', 'ê']);

// Letters without tone marks; ü stays.
export const toneless = (s) => s.normalize('NFD').replace(TONE_MARK, '').normalize('NFC');
// The shape of a written word: toneless letters with their case, hyphens and apostrophes.
export const shape = (s) => toneless(s).replace(/’/g, "'");
// The letters that name a word in the table: lower case, no tones, no hyphens or apostrophes.
export const letterKey = (s) => toneless(s).toLowerCase().replace(/[^a-zü0-9]/gu, '');

// Splits one written word into syllables: [{ text, letters, erhua }], or null when it is not
// pinyin. Inside a word a syllable that starts with a, o or e follows an apostrophe or a
// hyphen, which makes the split unique; a final r after a full syllable is erhua.
export function splitWord(word, syllables) {
  const out = [];
  for (const part of word.split(/['’-]/u)) {
    const s = splitPart(part, syllables);
    if (!s) return null;
    out.push(...s);
  }
  return out;
}

function splitPart(part, syllables) {
  const lower = part.normalize('NFC').toLowerCase();
  if (LONE_SYLLABLES.has(toneless(lower))) return [{ text: part, letters: toneless(lower), erhua: false }];
  const chars = [...lower];
  const memo = new Map();
  const go = (i) => {
    if (i === chars.length) return [];
    if (memo.has(i)) return memo.get(i);
    let found = null;
    for (let j = Math.min(chars.length, i + 7); j > i && !found; j--) {
      const piece = chars.slice(i, j).join('');
      if ((piece.normalize('NFD').match(TONE_MARK) ?? []).length > 1) continue;
      const letters = toneless(piece);
      if (i > 0 && /^[aoe]/u.test(letters)) continue;
      const full = syllables.has(letters) && !LONE_SYLLABLES.has(letters);
      const erhua = !full && j === chars.length && letters.length > 1 && letters.endsWith('r')
        && syllables.has(letters.slice(0, -1)) && letters !== 'er';
      if (!full && !erhua) continue;
      const rest = go(j);
      if (rest) found = [{ text: [...part.normalize('NFC')].slice(i, j).join(''), letters, erhua }, ...rest];
    }
    memo.set(i, found);
    return found;
  };
  return go(0);
}

// The units of a Chinese text that pinyin spells: each Chinese character, each digit (read one
// by one), and each run of Latin letters (written as it stands).
function chineseUnits(chinese) {
  return [...chinese.matchAll(/[\u3400-\u9fff\u3007]|[0-9]|[A-Za-z]+/gu)].map((m) => m[0]);
}

// Whether a capital may start the word at `at`: the start of the text or of a sentence, a
// quotation or a bracket.
function capitalAllowed(text, at) {
  const before = text.slice(0, at).replace(/\s+$/u, '');
  return !before || /[.!?…:;"“‘'(—–]$/u.test(before);
}

// Cuts a pinyin text written in words into words aligned with its Chinese. Returns
// { words: [{ text, chinese, syllables, capital, at, next, clauseEnd }], error }; `next` is
// what follows the word ('' when the next word follows after a blank, else the punctuation).
// With `prefix`, the pinyin may go on after the Chinese is spelt (notes: an example, then
// its English); `end` is where the spelling stops.
export function alignWords(pinyinText, chinese, syllables, { prefix = false } = {}) {
  const units = chineseUnits(chinese);
  const words = [];
  let u = 0;
  const matches = [...pinyinText.normalize('NFC').matchAll(WORD)];
  const text = pinyinText.normalize('NFC');
  for (let k = 0; k < matches.length; k++) {
    if (prefix && u === units.length) {
      if (words.length) words[words.length - 1].clauseEnd = true;
      return { words, error: null, end: matches[k - 1].index + matches[k - 1][0].length };
    }
    const m = matches[k];
    const end = m.index + m[0].length;
    const gap = text.slice(end, matches[k + 1]?.index ?? text.length);
    const next = gap.trim();
    // A clause ends after the word: punctuation other than an opening quotation mark or
    // bracket, or the end of the text.
    const clauseEnd = k === matches.length - 1 || /^\s*[,.!?;:…，。！？；：、)）”’]/u.test(gap) || /^["']/u.test(gap);
    const base = { text: m[0], at: m.index, capital: capitalAllowed(text, m.index), next, clauseEnd };
    if (/^[A-Za-z]+$/.test(units[u] ?? '') && units[u].toLowerCase() === m[0].toLowerCase()) {
      words.push({ ...base, chinese: units[u], syllables: [], latin: true });
      u++;
      continue;
    }
    const split = splitWord(m[0], syllables);
    if (!split) return { words, error: `"${m[0]}" is not pinyin (or lacks an apostrophe)` };
    let chars = '';
    for (const s of split) {
      const unit = units[u];
      if (unit === undefined || /^[A-Za-z]+$/.test(unit)) return { words, error: `"${m[0]}" has more syllables than the Chinese has characters` };
      chars += unit;
      u++;
      if (s.erhua) {
        if (units[u] !== '儿') return { words, error: `"${s.text}" in "${m[0]}" is erhua, but no 儿 follows ${unit}` };
        chars += units[u++];
      }
    }
    words.push({ ...base, chinese: chars, syllables: split });
  }
  if (u !== units.length) return { words, error: `the pinyin ends before the Chinese (at ${units.slice(u, u + 3).join('')})` };
  return { words, error: null, end: text.length };
}

// ---- the table ----

// content/spelling.tsv: "Chinese<TAB>form", a third column for a remark; "#" starts a
// comment. A word that is two words in one sense and one in another (不用 "need not",
// 不 用 "not use") lists both forms, separated by " | ", and says why.
export function parseTable(text) {
  const entries = new Map();
  const errors = [];
  text.split('\n').forEach((raw, i) => {
    if (!raw.trim() || raw.startsWith('#')) return;
    const where = `spelling.tsv:${i + 1}`;
    const [chinese, form, note, ...extra] = raw.split('\t');
    if (!chinese || !form || extra.length || !HAN.test(chinese)) {
      errors.push(`${where}: not "Chinese<tab>form[<tab>remark]": "${raw}"`);
      return;
    }
    const forms = form.split(' | ');
    if (forms.length > 1 && !note?.trim()) errors.push(`${where}: ${chinese} has two forms but no remark`);
    const key = `${chinese}|${letterKey(forms[0])}`;
    if (forms.some((f) => letterKey(f) !== letterKey(forms[0]))) errors.push(`${where}: the forms of ${chinese} spell different letters`);
    if (entries.has(key)) errors.push(`${where}: ${chinese} ${forms[0]} listed twice`);
    else entries.set(key, { chinese, forms, line: i + 1, used: 0 });
  });
  return { entries, errors };
}

export function readTable(file) {
  return fs.existsSync(file) ? parseTable(fs.readFileSync(file, 'utf8')) : { entries: new Map(), errors: [`${file}: missing`] };
}

const keyOf = (chinese, written) => `${chinese}|${letterKey(written)}`;
const capitalise = (s) => s.charAt(0).toUpperCase() + s.slice(1);

// Whether a word is written as the table writes it: the same shape, with a capital allowed
// at the start of a sentence and, in a title, at the start of every word.
function matchForm(entry, written, { capital, title }) {
  const w = shape(written);
  for (const f of entry.forms.map(shape)) {
    if (f === w || (capital && capitalise(f) === w)) return { ok: true };
    if (title && f.toLowerCase() === w.toLowerCase() && f.split(/([ '-])/).every((part, i) => {
      const v = w.split(/([ '-])/)[i];
      return part === v || (/^\p{Ll}/u.test(part) && capitalise(part) === v);
    })) return { ok: true };
  }
  return { ok: false, want: entry.forms.join(' or ') };
}

// The stem of a word that ends in an aspect particle or 们: { chinese, text } or null.
function stemOf(word) {
  const last = word.syllables.at(-1);
  const ch = word.chinese.at(-1);
  if (word.syllables.length < 2 || !SUFFIXES[ch] || last.letters !== SUFFIXES[ch] || /[\u0300\u0301\u0304\u030c]/u.test(last.text.normalize('NFD'))) return null;
  return { chinese: word.chinese.slice(0, -1), text: word.text.slice(0, word.text.length - last.text.length).replace(/['’-]$/u, ''), particle: ch };
}

// Checks the words of one text against the table. `title` allows a capital on every word.
// Calls report(message) for each fault and unknown(chinese, written) for a word the table
// lacks. A run of words that the table lists as one entry (a word written apart, a name of
// several words such as Běihǎi Gōngyuán) is checked as a whole, longest run first.
export function checkWords(words, table, { title = false, list = false, report, unknown }) {
  const look = (chinese, written, capital) => {
    const entry = table.get(keyOf(chinese, written));
    if (!entry) return false;
    entry.used++;
    const m = matchForm(entry, written, { capital, title });
    if (!m.ok) report(`${chinese} is written "${written}", the table has "${m.want}"`);
    return true;
  };
  const lone = (w) => w.syllables.length === 1 && ['了', '过', '着'].includes(w.chinese) && w.syllables[0].letters === SUFFIXES[w.chinese]
    && !/[\u0300\u0301\u0304\u030c]/u.test(w.text.normalize('NFD'));
  const starts = (w) => w?.chinese?.[0] ?? '';
  const joinable = (k, m) => m <= words.length && !words.slice(k, m - 1).some((x) => x.next) && !words.slice(k, m).some((x) => x.latin);
  // Words k to m written as an entry of the table that lists them as several words.
  const listedApart = (k, m) => {
    if (!joinable(k, m)) return false;
    const part = words.slice(k, m);
    const entry = table.get(keyOf(part.map((x) => x.chinese).join(''), part.map((x) => x.text).join('')));
    return !!entry && matchForm(entry, part.map((x) => x.text).join(' '), { capital: title || part[0].capital, title }).ok;
  };
  for (let i = 0; i < words.length;) {
    const w = words[i];
    if (w.latin || !HAN.test(w.chinese)) { i++; continue; }
    const capital = title || w.capital;
    // The longest run of two to four words, blanks only between them, that the table lists.
    // A run whose last words begin a phrase the table lists as written (每天|上网, not 天上)
    // is another cut of the same characters and is left alone.
    let run = 1;
    for (let j = Math.min(words.length, i + 4); j > i + 1 && run === 1; j--) {
      if (!joinable(i, j)) continue;
      const part = words.slice(i, j);
      const key = keyOf(part.map((x) => x.chinese).join(''), part.map((x) => x.text).join(''));
      if (!table.has(key)) continue;
      let overlap = false;
      for (let k = i + 1; k < j && !overlap; k++) for (let m = j + 1; m <= Math.min(words.length, k + 4) && !overlap; m++) overlap = listedApart(k, m);
      if (overlap) continue;
      if (look(part.map((x) => x.chinese).join(''), part.map((x) => x.text).join(' '), capital)) run = j - i;
    }
    if (run > 1) { i += run; continue; }
    // A word the table lists whole (为了 wèile), else a word with its aspect particle or 们.
    const stem = table.has(keyOf(w.chinese, w.text)) ? null : stemOf(w);
    if (stem) {
      if (!list && stem.particle === '了' && (w.clauseEnd || FINAL_PARTICLES.has(starts(words[i + 1])))) {
        report(`the 了 of "${w.text}" ends the sentence and stands apart`);
      }
      if (!look(stem.chinese, stem.text, capital)) unknown(stem.chinese, stem.text);
    } else if (!look(w.chinese, w.text, capital)) {
      unknown(w.chinese, w.text);
    }
    // An aspect particle written apart from its verb (a 了 that ends the sentence stays apart).
    if (lone(w) && i > 0 && !words[i - 1].next) {
      const final = w.chinese === '了' && (w.clauseEnd || FINAL_PARTICLES.has(starts(words[i + 1])));
      if (!final) report(`the aspect particle ${w.chinese} of "${words[i - 1].text} ${w.text}" is joined to its verb`);
    }
    i++;
  }
}

// Checks a word written in the syllable player's notation (syllables apart): the letters and
// capitals of its listed form, one blank between syllables.
export function checkSyllableNotation(chinese, written, table, syllables, { report, unknown }) {
  const entry = table.get(keyOf(chinese, written));
  if (!entry) { unknown(chinese, written); return; }
  entry.used++;
  const want = entry.forms.map((f) => (splitWord(f.replace(/ /g, '-'), syllables) ?? []).map((s) => s.text).join(' '));
  if (!want.some((f) => toneless(f) === toneless(written.trim()))) {
    report(`${chinese} is written "${written.trim()}", the table has "${entry.forms.join(' or ')}" (here "${want[0]}")`);
  }
}

// A table line for a word the table lacks, joined as GB/T 16159 joins one word: the
// syllables together, an apostrophe before a, o or e.
export function proposedForm(chinese, written, syllables, syllableNotation) {
  if (!syllableNotation) return `${chinese}\t${written}`;
  // A capital inside starts a word of its own (Huáng Hé).
  const parts = written.trim().split(/\s+/u);
  const joined = parts.map((p, i) => (i === 0 ? p : /^\p{Lu}/u.test(p) ? ` ${p}` : /^[aoeāáǎàēéěèōóǒò]/u.test(p) ? `'${p}` : p)).join('');
  return `${chinese}\t${joined}`;
}

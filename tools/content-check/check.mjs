// Checks the hand-written pronunciation content: the description table of the initials and
// finals, the comparison and discrimination word lists and the polyphonic-character lines.
// Structure and syllables are checked strictly; readings that differ from pinyin-pro's are
// reported unless listed in reviewed-readings.txt (each one checked against the dictionary).
// The lesson and dialogue sources are checked by lessons.mjs.
// Usage: node check.mjs [--complete] [--grading] [--spelling-missing] [repo root]
//   --complete  also fails when a lesson is missing or a category has fewer than six dialogues
//   --grading   prints the grading report of every lesson (the grading rules are always checked)
//   --spelling-missing  prints table lines for the words content/spelling.tsv lacks, to review
//               and add
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { pinyin } from 'pinyin-pro';
import { checkSource, comparePinyin, readExceptions, makeSegmenter, LESSON_TITLES } from './lessons.mjs';
import { lessonSources, dialogSources, DIALOG_CATEGORIES } from '../dataset/steps/lessons.mjs';
import { loadHskLevels, JIEBA_DICT } from '../dataset/lib/sources.mjs';
import { isPinyinLetters, loadSyllables, syllableProblems, unmark } from './pinyin.mjs';
import { referenceProblems } from './reference.mjs';
import { gradeLessons, hskLevelMap } from './grading.mjs';
import { alignWords, checkWords, checkSyllableNotation, proposedForm, readTable } from './spelling.mjs';
import { lessonTexts, dialogTexts, readingTexts, syllableTexts, hskTexts } from './texts.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const complete = args.includes('--complete');
const grading = args.includes('--grading');
const spellingMissing = args.includes('--spelling-missing');
const root = path.resolve(args.find((a) => !a.startsWith('--')) ?? path.join(here, '../..'));
const read = (rel) => fs.readFileSync(path.join(root, rel), 'utf8');

let errors = 0;
const err = (m) => { errors++; console.log(`ERROR: ${m}`); };
const unreviewed = [];

// ---- pinyin helpers ----
const INITIALS = ['zh', 'ch', 'sh', 'b', 'p', 'm', 'f', 'd', 't', 'n', 'l', 'g', 'k', 'h', 'j', 'q', 'x', 'r', 'z', 'c', 's', 'y', 'w'];
const Y_FINALS = { i: 'i', a: 'ia', e: 'ie', ao: 'iao', ou: 'iou', an: 'ian', ang: 'iang', in: 'in', ing: 'ing', ong: 'iong', u: 'ü', ue: 'üe', uan: 'üan', un: 'ün', o: 'io' };
const W_FINALS = { u: 'u', a: 'ua', o: 'uo', ai: 'uai', ei: 'uei', an: 'uan', en: 'uen', ang: 'uang', eng: 'ueng' };
// initial ('' for none, y and w are spelling only), spelled final, and the final it stands for
function parse(letters) {
  const ini = INITIALS.find((i) => letters.startsWith(i)) ?? '';
  const spelled = letters.slice(ini.length);
  let final = spelled;
  if (ini === 'y') final = Y_FINALS[spelled];
  else if (ini === 'w') final = W_FINALS[spelled];
  else if ('jqx'.includes(ini) && ini && spelled.startsWith('u')) final = 'ü' + spelled.slice(1);
  else if (spelled === 'iu') final = 'iou';
  else if (spelled === 'ui') final = 'uei';
  else if (spelled === 'un') final = 'uen';
  const yw = ini === 'y' || ini === 'w';
  return { initial: yw ? '' : ini, spelled, final, yw };
}

const SYLLABLES = loadSyllables(root);
const reviewed = new Set(fs.readFileSync(path.join(here, 'reviewed-readings.txt'), 'utf8')
  .split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean));

function checkSyllable(s, where) {
  syllableProblems(s, SYLLABLES).forEach((p) => err(`${where}: ${p}`));
  if (!isPinyinLetters(s)) return null;
  const [letters, tone] = unmark(s);
  return { letters, tone, ...parse(letters) };
}
// A proper name starts with a capital (Liáo níng); the syllables are checked in lower case.
const lowerFirst = (s) => s.charAt(0).toLowerCase() + s.slice(1);
function checkWord(word, written, where) {
  const syllables = written.map(lowerFirst);
  if (!/^[\u4e00-\u9fff]+$/.test(word)) err(`${where}: "${word}" is not a Chinese word`);
  if ([...word].length !== syllables.length) err(`${where}: ${word} has ${[...word].length} characters but ${syllables.length} syllables`);
  const parsed = syllables.map((s, i) => checkSyllable(s, `${where} ${word}`));
  // 一 and 不 are written in the tones they are spoken in, as everywhere in the data set.
  [...word].forEach((ch, i) => {
    const next = syllables[i + 1] && unmark(syllables[i + 1])[1];
    if (!next || !syllables[i]) return;
    const want = ch === '一' && /^y[īíìi]$/.test(syllables[i]) ? (next === 4 ? 'yí' : 'yì')
      : ch === '不' && /^b[ùú]$/.test(syllables[i]) ? (next === 4 ? 'bú' : 'bù') : null;
    if (want && syllables[i] !== want) err(`${where}: ${ch} in ${word} is written ${syllables[i]}, spoken ${want}`);
  });
  const mine = syllables.join(' ');
  const theirs = pinyin(word, { toneType: 'symbol' });
  if (theirs !== mine && !reviewed.has(`${word} ${mine}`)) unreviewed.push(`${where}: ${word} ${mine} (pinyin-pro: ${theirs})`);
  return parsed.every(Boolean) ? parsed : null;
}
function lines(rel) {
  const text = read(rel);
  if (text.includes('\r')) err(`${rel}: CR line ends`);
  if (text.charCodeAt(0) === 0xfeff) err(`${rel}: byte-order mark`);
  if (!text.endsWith('\n')) err(`${rel}: no line end after the last line`);
  return text.split('\n').slice(0, -1);
}

// ---- description table ----
function checkDescriptions() {
  const rel = 'src/resources/tables/descriptions.txt';
  const KEYS = 'a o e i p u ü b m f d t n l g k h j q x z c s zh ch sh r y w ai ao an ang ou ong ei en er eng ie iu in ing ui un üe ün ia ua uo uai uan uang iao iou iang iong üan uei uen ueng'.split(' ');
  const INIT = new Set('b p m f d t n l g k h j q x z c s zh ch sh r'.split(' '));
  const COUNTS = { er: 3, in: 3, uai: 2, ueng: 1, iong: 4 };
  const APICAL = new Set(['z', 'c', 's', 'zh', 'ch', 'sh', 'r']);
  const all = lines(rel);
  if (all[all.length - 1] !== '|') err(`${rel}: the last line is not a lone "|"`);
  const text = all.join('\n');
  const records = [];
  all.slice(0, -1).forEach((l) => {
    if (l.startsWith('|')) records.push({ key: l.slice(1), body: [] });
    else if (records.length) records[records.length - 1].body.push(l);
    else err(`${rel}: text before the first record`);
  });
  if (records.map((r) => r.key).join(' ') !== KEYS.join(' ')) err(`${rel}: keys are not the 61 keys in order`);
  for (const key of KEYS) {
    if (text.indexOf(`|${key}`) !== text.indexOf(`|${key}\n`)) err(`${rel}: looking up ${key} finds another record first`);
  }
  const b = all.slice(all.indexOf('|b'), all.indexOf('|b') + 5);
  const B = ['|b', '', '发音时，双唇紧闭，口腔蓄气，然后气流冲破双唇阻碍，在口腔发生共鸣而发声。  ',
    'Close tightly your lips with air in your mouth; then the breath break through your lips and make resonance inside the oral cavity.  ',
    '[奔波bēn_bō,摆布bǎi_bù,宝贝bǎo_bèi,包办bāo_bàn,标兵biāo_bīng,白布bái_bù,辨别biàn_bié,卑鄙bēi_bǐ]'];
  if (JSON.stringify(b) !== JSON.stringify(B)) err(`${rel}: the record of b differs from its fixed text`);
  for (const { key, body } of records) {
    const w = `${rel} |${key}`;
    if (body[0] !== '') err(`${w}: the line after the key is not empty`);
    const [zh, en, ex, ...extra] = body.slice(1).filter((l) => l !== '');
    if (key !== 'b' && body.some((l) => l !== l.trim() || / {2}/.test(l))) err(`${w}: stray spaces`);
    if (!/[\u4e00-\u9fff]/.test(zh ?? '') || !/^[A-Za-z]/.test(en ?? '')) err(`${w}: needs a Chinese and an English description`);
    if (/[[\]|]/.test(`${zh}${en}`)) err(`${w}: "[", "]" or "|" in a description`);
    if (extra.length) err(`${w}: lines after the example line`);
    if (key === 'y' || key === 'w') { if (ex !== undefined) err(`${w}: has examples`); continue; }
    if (!/^\[[^\]]+\]$/.test(ex ?? '')) { err(`${w}: no example line`); continue; }
    const items = ex.slice(1, -1).split(',');
    const [lo, hi] = INIT.has(key) ? [8, 8] : COUNTS[key] ? [COUNTS[key], COUNTS[key]] : [1, 6];
    if (items.length < lo || items.length > hi) err(`${w}: ${items.length} examples`);
    if (new Set(items.map((x) => x.slice(0, 2))).size !== items.length) err(`${w}: duplicate example`);
    if (key === 'ch' && items[0] !== '车床chē_chuáng') err(`${w}: must start with 车床`);
    if (key === 'a' && items[4] !== '打靶dǎ_bǎ') err(`${w}: example 4 must be 打靶`);
    for (const item of items) {
      const m = item.match(/^([\u4e00-\u9fff]{2})(\S+)$/);
      if (!m) { err(`${w}: bad example "${item}"`); continue; }
      const parsed = checkWord(m[1], m[2].split('_'), w);
      if (!parsed) continue;
      if (INIT.has(key)) {
        if (parsed.some((p) => p.initial !== key)) err(`${w}: ${item} does not begin with ${key} in both syllables`);
        continue;
      }
      const p = parsed[0];
      const ok = key === 'iu' || key === 'ui' ? p.spelled === key && !p.yw && p.initial
        : key === 'un' ? p.spelled === 'un' && p.initial && !'jqx'.includes(p.initial) && !p.yw
        : key === 'i' ? p.final === 'i' && !APICAL.has(p.initial)
        : p.final === key;
      if (!ok) err(`${w}: the first syllable of ${item} lacks the final ${key}`);
    }
  }
}

// ---- word lists ----
const FINALS = new Set(['an', 'ang', 'en', 'eng', 'in', 'ing', 'ong', 'uan', 'uang']);
const feature = (p, sound) => (FINALS.has(sound) ? p.final : p.initial);
function checkWordList(rel, pattern, contrast) {
  const all = lines(rel);
  if (all.length !== 28) err(`${rel}: ${all.length} lines, not 28`);
  const [a, b] = pattern.split('-');
  const seen = new Set();
  all.forEach((l, i) => {
    const w = `${rel}:${i + 1}`;
    const m = l.match(/^([\u4e00-\u9fff]{2})(\S+ \S+)$/);
    if (!m) { err(`${w}: not a two-character word followed by two syllables: "${l}"`); return; }
    if (m[2].length > 15) err(`${w}: pinyin longer than 15 characters`);
    if (seen.has(m[1])) err(`${w}: ${m[1]} twice`);
    seen.add(m[1]);
    const p = checkWord(m[1], m[2].split(' '), w);
    if (!p) return;
    if (!contrast && (feature(p[0], a) !== a || feature(p[1], b) !== b)) err(`${w}: ${l} is not ${pattern}`);
    if (contrast && !p.some((s) => feature(s, a) === a || feature(s, b) === b)) err(`${w}: ${l} has neither ${a} nor ${b}`);
  });
}

// ---- polyphonic characters ----
function checkPolyphones() {
  const rel = 'content/exercise/dyz/dyz.txt';
  const CHARS = '阿 背 奔 别 屏 卜 刨 参 藏 曾 差 颤 场 朝 称 重 臭 处 畜 揣 传 创 答 担 弹 当 倒 的 得 调 恶 分 缝 干 更 勾 行 好'.split(' ');
  const all = lines(rel);
  if (all.length !== CHARS.length) err(`${rel}: ${all.length} lines, not ${CHARS.length}`);
  all.forEach((line, i) => {
    const ch = CHARS[i];
    const w = `${rel}:${i + 1} ${ch}`;
    const n = Number(line[0]);
    if (!(n >= 1 && n <= 4)) { err(`${w}: does not start with a digit 1 to 4`); return; }
    if (line.length - 1 > 300) err(`${w}: more than 300 characters after the digit`);
    // read it as the page does: each reading's examples run up to the next "("
    let rest = line.slice(1, 301);
    const words = new Set();
    for (let k = 0; k < n; k++) {
      const open = rest.indexOf('('), close = rest.indexOf(')');
      if (open !== 0 || close < 0) { err(`${w}: reading ${k + 1} missing`); return; }
      const reading = rest.slice(1, close);
      rest = rest.slice(close + 1);
      const next = rest.indexOf('(');
      if (next < 0) { err(`${w}: the examples of reading ${k + 1} are not closed by "("`); return; }
      const examples = rest.slice(0, next);
      rest = rest.slice(next);
      checkSyllable(reading, `${w} reading`);
      const items = [...examples.matchAll(/([^[\]]+)\[([^\]]+)\]/g)];
      if (items.map((x) => x[0]).join('') !== examples) err(`${w}: malformed examples "${examples}"`);
      if (items.length < 1 || items.length > (k === 3 ? 3 : 6)) err(`${w}: ${items.length} examples for ${reading}`);
      for (const [, word, py] of items) {
        if (words.has(word)) err(`${w}: ${word} twice`);
        words.add(word);
        const chars = [...word];
        if (chars.length < 2 || chars.length > 3) err(`${w}: ${word} is not of two or three characters`);
        const syllables = py.split(' ');
        checkWord(word, syllables, w);
        const at = syllables.map(lowerFirst)[chars.indexOf(ch)];
        if (at === undefined) { err(`${w}: ${word} lacks ${ch}`); continue; }
        const neutralOf = unmark(at)[1] === 0 && unmark(at)[0] === unmark(reading)[0];
        if (at !== reading && !neutralOf) err(`${w}: ${ch} in ${word} is read ${at}, not ${reading}`);
      }
    }
    if (rest !== '(') err(`${w}: text after the last reading's examples: "${rest}"`);
  });
}

checkDescriptions();
const COMPARISON = 'an-an an-ang ang-an ang-ang c-ch ch-c en-en en-eng eng-en eng-eng in-in in-ing ing-in ing-ing l-l l-n n-l n-n ong-ong s-sh sh-s z-zh zh-z'.split(' ');
const DISCRIMINATION = 'an-ang ch-c en-eng j-zh n-l q-ch sh-s uan-uang zh-z x-sh'.split(' ');
for (const name of COMPARISON) checkWordList(`content/exercise/${name}.txt`, name, false);
for (const name of DISCRIMINATION) checkWordList(`content/exercise/by/${name}.txt`, name, true);
checkPolyphones();

// ---- lessons and dialogues ----
function checkLessonsAndDialogs() {
  const exceptions = readExceptions(path.join(root, 'content/lessons/pinyin-exceptions.tsv'));
  exceptions.errors.forEach(err);
  const levels = loadHskLevels();
  const allowed = new Set(levels.slice(0, 3).flat());
  const hsk = { allowed, known: new Set(levels.flat()), segment: makeSegmenter(fs.readFileSync(JIEBA_DICT, 'utf8'), levels.flat()) };
  const lessons = lessonSources(path.join(root, 'content/lessons'));
  // Per grade band: lessons, sentences and distinct words.
  const BANDS = [[1, 18, 'beginner'], [19, 36, 'intermediate'], [37, 54, 'upper intermediate']];
  const stats = BANDS.map(([from, to, name]) => ({ from, to, name, lessons: 0, sentences: 0, words: new Set() }));
  const graded = [];
  for (const { n, file } of lessons) {
    const name = path.relative(root, file);
    if (n < 1 || n > LESSON_TITLES.length) { err(`${name}: no lesson ${n}`); continue; }
    const r = checkSource(fs.readFileSync(file, 'utf8'), { kind: 'lesson', name, n, exceptions: exceptions.entries, hsk });
    r.errors.forEach(err);
    if (r.outside.length) console.log(`OUTSIDE HSK 1-3: ${name}: ${r.outside.join(' ')}`);
    const band = stats.find((b) => n >= b.from && n <= b.to);
    band.lessons++;
    band.sentences += r.parsed.sentences.length;
    for (const s of r.parsed.sentences) for (const w of hsk.segment(s.chineseBody)) band.words.add(w);
    graded.push({ n, sentences: r.parsed.sentences.map((s) => s.chineseBody), words: r.parsed.words.filter((w) => !w.heading).map((w) => w.word) });
  }
  const g = gradeLessons(graded, hskLevelMap(levels, path.join(root, 'content/hsk/extra-words.tsv')));
  if (grading) g.report.forEach((l) => console.log(l));
  g.errors.forEach((e) => err(`grading: ${e}`));
  const missing = LESSON_TITLES.map((_, i) => i + 1).filter((n) => !lessons.some((l) => l.n === n));
  const dialogs = dialogSources(path.join(root, 'content/dialogs'));
  for (const { category, title, file } of dialogs) {
    const name = path.relative(root, file);
    if (!DIALOG_CATEGORIES.includes(category)) err(`${name}: ${category} is not a dialogue category`);
    if (!/^[A-Za-z0-9][A-Za-z0-9 ,'&-]*$/.test(title)) err(`${name}: the title folder is not a plain English name`);
    checkSource(fs.readFileSync(file, 'utf8'), { kind: 'dialog', name, exceptions: exceptions.entries }).errors.forEach(err);
  }
  const short = DIALOG_CATEGORIES.filter((c) => dialogs.filter((d) => d.category === c).length < 6);
  const report = complete ? err : (m) => console.log(`NOT YET: ${m}`);
  if (missing.length) report(`lessons not written: ${missing.join(' ')}`);
  if (short.length) report(`categories with fewer than six dialogues: ${short.join(', ')}`);
  for (const e of exceptions.entries) if (!e.used) err(`pinyin-exceptions.tsv:${e.line}: ${e.chinese} occurs in no lesson or dialogue`);
  for (const b of stats) {
    console.log(`lessons ${b.from}-${b.to} (${b.name}): ${b.lessons} written, ${b.sentences} sentences, ${b.words.size} distinct words`);
  }
  console.log(`dialogues: ${dialogs.length}`);
}
checkLessonsAndDialogs();

// ---- one written form per word (content/spelling.tsv) ----
async function checkSpelling() {
  const table = readTable(path.join(root, 'content/spelling.tsv'));
  const { entries: exceptions } = readExceptions(path.join(root, 'content/lessons/pinyin-exceptions.tsv'));
  table.errors.forEach(err);
  const missing = new Map();
  const texts = [...lessonTexts(root), ...dialogTexts(root), ...readingTexts(root), ...syllableTexts(root), ...await hskTexts()];
  for (const t of texts) {
    const report = (m) => err(`${t.where}: ${m}`);
    const unknown = (chinese, written) => {
      const line = proposedForm(chinese, written, SYLLABLES, t.notation === 'syllables');
      if (!missing.has(line)) missing.set(line, t.where);
    };
    if (t.notation === 'syllables') {
      checkSyllableNotation(t.chinese, t.pinyin, table.entries, SYLLABLES, { report, unknown });
      continue;
    }
    const { words, error, end } = alignWords(t.pinyin, t.chinese, SYLLABLES, { prefix: !!t.note });
    // Notes are free text: Chinese followed by what does not spell its reading is no example.
    if (t.note && (error || comparePinyin(t.pinyin.slice(0, end), t.chinese, exceptions))) continue;
    if (error) { report(`${error}\n    ${t.pinyin}\n    ${t.chinese}`); continue; }
    if (t.title) {
      for (const w of words) {
        if (!w.latin && /^[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü]/u.test(w.text) && !TITLE_LOWER.has(w.text)) report(`the title's word "${w.text}" starts with a small letter`);
      }
    }
    checkWords(words, table.entries, { title: t.title, list: t.list, report, unknown });
  }
  for (const [line, where] of missing) {
    if (spellingMissing) console.log(line);
    else err(`${where}: ${line.replace('\t', ' ')} is not in content/spelling.tsv`);
  }
  for (const e of table.entries.values()) if (!e.used) err(`spelling.tsv:${e.line}: ${e.chinese} ${e.forms[0]} occurs nowhere`);
}
// In titles every word starts with a capital but these particles and conjunctions.
const TITLE_LOWER = new Set(['de', 'le', 'ma', 'ba', 'ne', 'a', 'hé', 'yǔ', 'zhe', 'guo']);
await checkSpelling();
// ---- reviewed readings of the accuracy benchmark (each NAME-reference.txt with its NAME.txt) ----
const ACCURACY = 'bench/pinyin-accuracy';
for (const file of fs.readdirSync(path.join(root, ACCURACY)).filter((f) => f.endsWith('-reference.txt')).sort()) {
  const refRel = `${ACCURACY}/${file}`;
  const textRel = `${ACCURACY}/${file.replace(/-reference\.txt$/, '.txt')}`;
  const problems = referenceProblems(lines(textRel).join('\n'), lines(refRel).join('\n'), { syllables: SYLLABLES, extra: reviewed });
  problems.forEach((p) => err(`${refRel}: ${p}`));
}

for (const u of unreviewed) console.log(`UNREVIEWED: ${u}`);
console.log(`${errors} errors, ${unreviewed.length} unreviewed readings`);
process.exit(errors || unreviewed.length ? 1 : 0);

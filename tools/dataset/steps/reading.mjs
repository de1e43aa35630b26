// The reading page's texts: idiom stories, the Tang poems, jokes and tongue twisters.
// Stories, jokes and twisters are written by us under content/reading; the poems come from
// the chinese-poetry package (traditional characters, converted with opencc-js) and are
// compared poem by poem with the anthology of Debian's fortunes-zh. The title lists and the
// built-in twister text are tables of the program; every list must match what is built here.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pinyin } from 'pinyin-pro';
import { lineList, listFiles, rootDir, utf16Table, writeFile } from '../lib/io.mjs';
import { splitWord } from '../../content-check/spelling.mjs';
import { loadSyllables } from '../../content-check/pinyin.mjs';

const require = createRequire(import.meta.url);

export const READING_DIR = path.join(rootDir, 'content/reading');
export const TABLES = Object.fromEntries(['idioms', 'poems', 'jokes', 'rkl']
  .map((n) => [n, path.join(rootDir, `src/resources/tables/kyyd_${n}.txt`)]));
export const FORTUNES_TANG = process.env.VELMORA_FORTUNES_TANG || '/usr/share/games/fortunes/tang300';
export const POEM_SOURCE = 'chinese-poetry/dist/mengxue/tangshisanbaishou.json';

// The page cuts a poem or a joke from a window of this many code units.
const WINDOW = 4000;
const RKL_FIRST_LINE = '【声母】 ';
const RKL_MIN_LINES = 133;
const IDIOM_COUNT = 32;
const POEM_COUNT = 320;
const JOKE_COUNT = 104;

class ContentError extends Error {}
const fail = (msg) => { throw new ContentError(msg); };

const readText = (file) => fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '').replace(/\r\n?/g, '\n');
const readLines = (file) => readText(file).split('\n').filter((l, i, all) => !(i === all.length - 1 && l === ''));
const han = (s) => [...s].filter((c) => /\p{Script=Han}/u.test(c)).join('');
// Reviewed tables: tab-separated fields, "#" starts a comment, blank lines skipped.
const tsv = (file) => (fs.existsSync(file) ? readLines(file) : [])
  .map((l) => l.replace(/\s*#.*$/, '')).filter((l) => l.trim()).map((l) => l.split('\t'));

export function readTable(name) {
  return readLines(TABLES[name]);
}

// ---- the page's cuts, as the page makes them (positions from 0 here) ----

export function cutPoem(text, k) {
  const pad = (n) => String(n).padStart(3, '0');
  const a = text.indexOf(pad(k));
  if (a < 0) return null;
  const window = text.slice(a + 4, a + 4 + WINDOW);
  const b = window.indexOf(pad(k + 1));
  return b < 0 ? '' : window.slice(0, Math.max(0, b - 1));
}

export function cutJoke(text, i) {
  const a = text.indexOf(`[${i}]`);
  if (a < 0) return null;
  const window = text.slice(a + 5, a + 5 + WINDOW);
  const b = window.indexOf('[');
  return b < 0 ? '' : window.slice(0, Math.max(0, b - 1));
}

// ---- pinyin ----

const PUNCT = { '，': ',', '。': '.', '！': '!', '？': '?', '；': ';', '：': ':', '、': ',', '“': '"', '”': '"', '‘': "'", '’': "'", '—': '-', '…': '...' };

let syllableSet = null;
const mandarinSyllables = () => (syllableSet ??= loadSyllables(rootDir));

// The reviewed differences from pinyin-pro: "word<TAB>our pinyin" (syllables spaced).
function reviewedPinyin() {
  return new Map(tsv(path.join(READING_DIR, 'reviewed-pinyin.tsv')).map(([w, p]) => [w, p]));
}

// Compares a line of Chinese with our pinyin (written in words, as a textbook prints it)
// syllable by syllable against pinyin-pro's reading in context. A difference must be listed
// (the shortest listed word that covers it, with our reading of that word).
export function checkPinyin(chinese, ours, where, reviewed, problems) {
  const chars = [...chinese].filter((c) => /\p{Script=Han}/u.test(c));
  const syllables = [];
  for (const word of ours.normalize('NFC').toLowerCase().match(/[a-z\u00c0-\u024f\u0300-\u036f]+(?:['’-][a-z\u00c0-\u024f\u0300-\u036f]+)*/gu) ?? []) {
    const split = splitWord(word, mandarinSyllables());
    if (!split) {
      problems.push(`${where}: "${word}" is not pinyin (or lacks an apostrophe)`);
      return;
    }
    syllables.push(...split.map((s) => s.text));
  }
  if (syllables.length !== chars.length) {
    problems.push(`${where}: ${chars.length} characters but ${syllables.length} syllables`);
    return;
  }
  const theirs = pinyin(chinese, { type: 'array', toneType: 'symbol', nonZh: 'removed' })
    .filter((s) => /\p{L}/u.test(s));
  const plain = chars.join('');
  for (let i = 0; i < chars.length; i++) {
    if (theirs[i] === syllables[i].normalize('NFC')) continue;
    let covered = false;
    for (const [word, reading] of reviewed) {
      const readings = reading.split(' ');
      for (let at = plain.indexOf(word); at >= 0 && !covered; at = plain.indexOf(word, at + 1)) {
        if (at <= i && i < at + word.length && readings.join(' ') === syllables.slice(at, at + word.length).join(' ')) covered = true;
      }
      if (covered) break;
    }
    if (!covered) problems.push(`${where}: ${chars[i]} ${syllables[i]} (pinyin-pro: ${theirs[i]}) in "${chinese}"`);
  }
}

// ---- idiom stories ----

const IDIOM_SECTIONS = ['【出处】', '【故事】', '【今义】', '【例句】', '【English】'];

// One story: the idiom, its pinyin, then the sections in order.
export function parseIdiom(file, reviewed, problems) {
  const lines = readLines(file);
  const where = path.relative(rootDir, file);
  const [title, py, blank] = lines;
  if (!/^\p{Script=Han}{4,}$/u.test(title ?? '')) fail(`${where}: the first line is not the idiom`);
  if (blank !== '') fail(`${where}: no empty line after the pinyin`);
  checkPinyin(title, py ?? '', where, reviewed, problems);
  const at = IDIOM_SECTIONS.map((s) => lines.findIndex((l) => l.startsWith(s)));
  if (at.some((i) => i < 0) || at.some((i, k) => k && i <= at[k - 1])) fail(`${where}: the sections ${IDIOM_SECTIONS.join(' ')} are not all there in order`);
  const section = (k) => [lines[at[k]].slice(IDIOM_SECTIONS[k].length), ...lines.slice(at[k] + 1, k + 1 < at.length ? at[k + 1] : undefined)]
    .map((l) => l.trim()).filter(Boolean);
  const source = section(0).join('');
  if (!/《[^》]+》/.test(source)) fail(`${where}: the source names no work in 《》`);
  const story = han(section(1).join(''));
  if (story.length < 300 || story.length > 600) fail(`${where}: the story has ${story.length} characters, not 300 to 600`);
  if (!han(section(2).join(''))) fail(`${where}: no meaning today`);
  const examples = section(3);
  if (examples.length !== 2 || !examples.every((e) => e.includes(title))) fail(`${where}: needs two example sentences that use ${title}`);
  const english = section(4).join(' ');
  if (!/^["A-Z][\x20-\x7e’“”—–éü]+$/.test(english) || english.split(' ').length < 15) fail(`${where}: the English summary is missing or not plain English`);
  return { title, lines };
}

// ---- jokes ----

export function parseJoke(file) {
  const lines = readLines(file);
  const where = path.relative(rootDir, file);
  const [title, blank, ...body] = lines;
  if (!title || /\s/.test(title) || blank !== '' || !body.length || body.some((l) => !l.trim())) {
    fail(`${where}: a joke is its title, an empty line and its lines of text`);
  }
  const text = lines.join('\n');
  if (text.includes('[') || text.includes('［')) fail(`${where}: a joke may not hold "["`);
  if (/[0-9]/.test(title)) fail(`${where}: digits in the title`);
  if (han(body.join('')).length > 400) fail(`${where}: too long for a short joke`);
  return { title, text };
}

// ---- tongue twisters ----

// A group file: "声母 b p" or "韵母 an ang", then twisters, each a line of Chinese followed by
// its pinyin line, separated by empty lines.
export function parseTwisterGroup(file, reviewed, problems) {
  const lines = readLines(file);
  const where = path.relative(rootDir, file);
  const m = /^(声母|韵母) ([a-zü ]+)$/.exec(lines[0] ?? '');
  if (!m) fail(`${where}: the first line names 声母 or 韵母 and the sounds`);
  const blocks = lines.slice(1).join('\n').split(/\n\s*\n/).map((b) => b.split('\n').filter(Boolean)).filter((b) => b.length);
  if (!blocks.length) fail(`${where}: no twisters`);
  const twisters = blocks.map((b, k) => {
    if (b.length !== 2 || !/\p{Script=Han}/u.test(b[0]) || /\p{Script=Han}/u.test(b[1])) fail(`${where}: twister ${k + 1} is not one line of Chinese and one of pinyin`);
    checkPinyin(b[0], b[1], `${where} twister ${k + 1}`, reviewed, problems);
    return { chinese: b[0], pinyin: b[1] };
  });
  return { kind: m[1], sounds: m[2].split(' '), twisters };
}

// The tongue-twister text as the page shows it: the initials' groups, then the finals'.
export function composeTwisters(groups) {
  const out = [];
  for (const kind of ['声母', '韵母']) {
    out.push(`【${kind}】 `);
    for (const g of groups.filter((x) => x.kind === kind)) {
      out.push(g.sounds.join(' — '));
      for (const t of g.twisters) out.push(t.chinese, t.pinyin);
      out.push('');
    }
  }
  return out;
}

// ---- poems ----

// The anthology in its order: "(author)title<TAB>opening words[<TAB>lines]", the opening
// naming the poem among the source's records.
function poemSources() {
  const OpenCC = require('opencc-js');
  const toSimplified = OpenCC.Converter({ from: 't', to: 'cn' });
  const data = require(POEM_SOURCE);
  return data.content.flatMap((s) => s.content).map((p, i) => ({
    index: i,
    author: toSimplified(p.author),
    title: toSimplified(p.chapter),
    paragraphs: p.paragraphs.map((x) => toSimplified(x)),
  }));
}

// Drops the editors' notes "(X 一作：Y)", which the source sometimes spreads over lines,
// puts full-width punctuation in place of ASCII and gives one couplet per line.
export function cleanPoemLines(paragraphs) {
  const text = paragraphs.join('\n').replace(/[（(][^（()）]*[）)]/g, '').replace(/[ \t]+/g, '')
    .replace(/,/g, '，').replace(/;/g, '；').replace(/:/g, '：').replace(/!/g, '！').replace(/\?/g, '？');
  const lines = text.split('\n').flatMap((l) => l.split(/(?<=[。！？])(?=.)/u)).map((l) => l.trim()).filter(Boolean);
  for (const l of lines) {
    if (/[()（）]|一作|通：/.test(l) || !/^[\p{Script=Han}，。！？；：、·“”‘’《》]+$/u.test(l)) fail(`poem source: line left with a note or odd characters: ${l}`);
  }
  return lines;
}

function fortunesPoems() {
  if (!fs.existsSync(FORTUNES_TANG)) fail(`${FORTUNES_TANG} is missing (Debian package fortunes-zh)`);
  return fs.readFileSync(FORTUNES_TANG, 'utf8').replace(/\x1b\[[0-9;]*m/g, '').split(/\n%\n?/)
    .map((e) => e.trim()).filter(Boolean).map((e) => {
      const lines = e.split('\n');
      return { title: lines[0], author: lines[1], lines: lines.slice(2), preface: lines[0].includes('并序') };
    });
}

const bigrams = (s) => {
  const a = [...s];
  const set = new Set();
  for (let i = 0; i + 1 < a.length; i++) set.add(a[i] + a[i + 1]);
  return set;
};

// The character differences between two texts as "ours>theirs" pieces (LCS alignment).
export function textDiff(ours, theirs, dropPreface) {
  // A preface stands before the poem's first words.
  const start = dropPreface ? theirs.indexOf(ours.slice(0, 5)) : -1;
  const a = [...ours];
  const b = [...(start > 0 ? theirs.slice(start) : theirs)];
  const n = a.length;
  const m = b.length;
  const L = Array.from({ length: n + 1 }, () => new Uint16Array(m + 1));
  for (let i = n - 1; i >= 0; i--) for (let j = m - 1; j >= 0; j--) L[i][j] = a[i] === b[j] ? L[i + 1][j + 1] + 1 : Math.max(L[i + 1][j], L[i][j + 1]);
  const pieces = [];
  let i = 0;
  let j = 0;
  let x = '';
  let y = '';
  const flush = () => { if (x || y) pieces.push({ x, y }); x = ''; y = ''; };
  while (i < n || j < m) {
    if (i < n && j < m && a[i] === b[j]) { flush(); i++; j++; } else if (j < m && (i === n || L[i][j + 1] >= L[i + 1][j])) y += b[j++];
    else x += a[i++];
  }
  flush();
  return pieces.map((p) => `${p.x || '-'}>${p.y || '-'}`).join(' ');
}

// Builds the 320 poems: each title's source record, the reviewed corrections, and the
// comparison with fortunes-zh, whose every remaining difference must be a reviewed one.
export function buildPoems() {
  const titles = readTable('poems');
  const dir = path.join(READING_DIR, 'poems');
  const rows = tsv(path.join(dir, 'anthology.tsv'));
  if (rows.length !== POEM_COUNT || titles.length !== POEM_COUNT) fail(`poems: ${rows.length} anthology rows and ${titles.length} titles, not ${POEM_COUNT}`);
  const records = poemSources();
  const fortunes = fortunesPoems();
  const corrections = new Map();
  for (const [title, from, to] of tsv(path.join(dir, 'corrections.tsv'))) {
    (corrections.has(title) ? corrections.get(title) : corrections.set(title, []).get(title)).push({ from, to });
  }
  const variants = new Map(tsv(path.join(dir, 'variants.tsv')).map(([t, v]) => [t, v ?? '']));
  const used = new Map();
  const poems = [];
  const differences = [];
  rows.forEach(([title, opening, count], k) => {
    const where = `poem ${k + 1} ${title}`;
    if (titles[k] !== title) fail(`${where}: the title list has "${titles[k]}" here`);
    const m = /^\(([^()]+)\)([^()]+)$/.exec(title);
    if (!m) fail(`${where}: not "(author)title"`);
    const hits = [];
    for (const r of records) {
      r.paragraphs.forEach((p, at) => { if (p.replace(/[（(][^）)]*[）)]/g, '').startsWith(opening)) hits.push({ r, at }); });
    }
    if (hits.length !== 1) fail(`${where}: the opening "${opening}" names ${hits.length} source records`);
    const { r, at } = hits[0];
    if (used.has(r.index)) fail(`${where}: its source record is also ${used.get(r.index)}'s`);
    used.set(r.index, title);
    let lines = cleanPoemLines(r.paragraphs.slice(at, count ? at + Number(count) : undefined));
    const ours = () => han(lines.join(''));
    const candidates = fortunes.map((f) => {
      const A = bigrams(ours());
      const B = bigrams(han(f.lines.join('')));
      let shared = 0;
      for (const g of A) if (B.has(g)) shared++;
      return { f, score: shared / A.size };
    }).sort((p, q) => q.score - p.score);
    let other = candidates[0].score >= 0.3 ? candidates[0].f : null;
    for (const { from, to } of corrections.get(title) ?? []) {
      if (from === 'fortunes') {
        // "fortunes" alone takes the poem found by likeness; with opening words, that poem.
        if (to) other = fortunes.find((f) => han(f.lines.join('')).startsWith(han(to))) ?? null;
        if (!other) fail(`${where}: correction from fortunes-zh, which lacks the poem`);
        lines = cleanPoemLines(other.lines);
        continue;
      }
      const text = lines.join('\n');
      if (text.split(from).length !== 2) fail(`${where}: the correction "${from}" does not occur exactly once`);
      lines = text.replace(from, to).split('\n');
    }
    corrections.delete(title);
    const diff = other ? textDiff(ours(), han(other.lines.join('')), other.preface) : 'absent';
    if (diff && (variants.get(title) ?? '') !== diff) differences.push(`${title}\t${diff}`);
    variants.delete(title);
    const text = [m[2], m[1], '', ...lines].join('\n');
    if (/[0-9０-９]/.test(text)) fail(`${where}: digits in the text`);
    poems.push({ title, text });
  });
  if (corrections.size) fail(`poems: corrections for unknown titles: ${[...corrections.keys()].join(', ')}`);
  if (variants.size) fail(`poems: variants for unknown titles: ${[...variants.keys()].join(', ')}`);
  if (used.size !== records.length) fail(`poems: ${records.length - used.size} source records are not in the anthology`);
  if (differences.length) {
    fail(`poems: differences from fortunes-zh that are not reviewed (content/reading/poems/variants.tsv):\n${differences.join('\n')}`);
  }
  return poems;
}

// ---- the data-set files ----

export function poemsFile(poems) {
  const pad = (n) => String(n).padStart(3, '0');
  return poems.map((p, k) => `${pad(k + 1)}\n${p.text}\n`).join('') + pad(poems.length + 1);
}

// After "[i]": two units for one digit, one for two, none for three (the text starts at
// the fifth unit from "["); one unit before the next "[".
export function jokesFile(jokes) {
  const gap = (i) => ['\r\n', '\n', ''][String(i).length - 1];
  return jokes.map((j, i) => `[${i}]${gap(i)}${j.text}\n`).join('') + '[';
}

function checkCut(name, file, items, cut, limit) {
  items.forEach((item, k) => {
    const got = cut(file, k);
    if (got !== item.text) fail(`${name} ${k} "${item.title}": the page would show ${JSON.stringify((got ?? '(marker missing)').slice(0, 40))}`);
    if (item.text.length + limit > WINDOW) fail(`${name} ${k} "${item.title}": longer than the page's window`);
    if (!item.text.startsWith(item.title.replace(/^\(([^()]+)\)(.*)$/, '$2\n$1'))) fail(`${name} ${k}: the text does not begin with its title`);
  });
}

function checkUnique(name, items) {
  const seen = new Set();
  for (const it of items) {
    if (seen.has(it.text)) fail(`${name}: "${it.title}" has the text of another title`);
    seen.add(it.text);
  }
}

// Reads the written files back as the page does and checks every title's text.
function verify(outDir, { idioms, poems, jokes, twisterLines }) {
  const utf16 = (rel) => {
    const buf = fs.readFileSync(path.join(outDir, rel));
    if (buf.readUInt16LE(0) !== 0xfeff) fail(`${rel}: no byte-order mark`);
    let s = '';
    for (let i = 2; i + 1 < buf.length; i += 2) s += String.fromCharCode(buf.readUInt16LE(i));
    return s;
  };
  const poemText = utf16('Poems/poems.txt');
  const numbers = [...poemText.matchAll(/[0-9]+/g)].map((x) => x[0]);
  if (numbers.join(' ') !== Array.from({ length: POEM_COUNT + 1 }, (_, k) => String(k + 1).padStart(3, '0')).join(' ')) {
    fail('Poems/poems.txt: the numbers are not 001 to 321, once each, in order');
  }
  checkCut('poem', poemText, poems.map((p) => ({ ...p })), (t, k) => cutPoem(t, k + 1), 4);
  checkUnique('poems', poems);

  const jokeText = utf16('xiaohua/joke.txt');
  const markers = [...jokeText.matchAll(/\[([^[\]]*)\]/g)].map((x) => x[1]);
  if (markers.join(' ') !== Array.from({ length: JOKE_COUNT }, (_, i) => String(i)).join(' ') || !jokeText.endsWith('\n[')) {
    fail('xiaohua/joke.txt: the markers are not [0] to [103], once each, in order, with a "[" at the end');
  }
  checkCut('joke', jokeText, jokes, cutJoke, 2);
  checkUnique('jokes', jokes);

  idioms.forEach((s, i) => {
    const lines = fs.readFileSync(path.join(outDir, 'cygs', `${i}.txt`), 'utf8').split('\r\n');
    if (lines[0] !== s.title || lines.at(-1) !== '') fail(`cygs/${i}.txt: not the story of ${s.title} as a CR LF line list`);
  });
  checkUnique('idioms', idioms.map((s) => ({ title: s.title, text: s.lines.join('\n') })));

  const rkl = fs.readFileSync(path.join(outDir, 'cygs/rkl.txt'), 'utf8').split('\r\n').slice(0, -1);
  if (rkl[0] !== RKL_FIRST_LINE || rkl.length < RKL_MIN_LINES) fail(`cygs/rkl.txt: must start with "${RKL_FIRST_LINE}" and hold at least ${RKL_MIN_LINES} lines`);
  if (rkl.join('\n') !== twisterLines.join('\n')) fail('cygs/rkl.txt: differs from the twister groups');
}

// The files a collection is made of, sorted by name.
const contentFiles = (sub) => listFiles(path.join(READING_DIR, sub)).filter((f) => f.endsWith('.txt')).sort();

// Finds each title's file by the title on its first line.
function inTableOrder(name, titles, items, count) {
  if (titles.length !== count) fail(`kyyd_${name}.txt: ${titles.length} titles, not ${count}`);
  if (new Set(titles).size !== titles.length) fail(`kyyd_${name}.txt: a title twice`);
  const byTitle = new Map();
  for (const it of items) {
    if (byTitle.has(it.title)) fail(`${name}: two files for "${it.title}"`);
    byTitle.set(it.title, it);
  }
  const out = titles.map((t) => byTitle.get(t) ?? fail(`${name}: no file for the title "${t}"`));
  if (byTitle.size !== titles.length) fail(`${name}: files whose titles are not in kyyd_${name}.txt: ${[...byTitle.keys()].filter((t) => !titles.includes(t)).join(', ')}`);
  return out;
}

// Reads and checks the hand-written content; pinyin differences are gathered, not thrown,
// so that one run lists them all.
export function readContent() {
  const reviewed = reviewedPinyin();
  const problems = [];
  const idiomTitles = readTable('idioms');
  const idioms = inTableOrder('idioms', idiomTitles, contentFiles('idioms').map((f) => parseIdiom(f, reviewed, problems)), IDIOM_COUNT);
  const collator = new Intl.Collator('zh-u-co-pinyin');
  for (let i = 1; i < idiomTitles.length; i++) {
    if (collator.compare(idiomTitles[i - 1], idiomTitles[i]) >= 0) fail(`kyyd_idioms.txt: ${idiomTitles[i]} is out of pinyin order`);
  }
  const jokes = inTableOrder('jokes', readTable('jokes'), contentFiles('jokes').map(parseJoke), JOKE_COUNT);
  const groups = contentFiles('twisters').map((f) => parseTwisterGroup(f, reviewed, problems));
  const kinds = groups.map((g) => g.kind).join(' ');
  if (!/^(声母 )+韵母( 韵母)*$/.test(kinds)) fail('twisters: the groups of initials come first, then those of finals');
  const twisterLines = composeTwisters(groups);
  if (readTable('rkl').join('\n') !== twisterLines.join('\n')) {
    fail('kyyd_rkl.txt differs from the twister groups: run node tools/dataset/steps/reading.mjs --write-rkl');
  }
  if (problems.length) fail(`pinyin differs from pinyin-pro (fix it or list it in content/reading/reviewed-pinyin.tsv):\n${problems.join('\n')}`);
  return { idioms, jokes, twisterLines };
}

export function buildReading(outDir) {
  const content = readContent();
  const poems = buildPoems();
  content.idioms.forEach((s, i) => writeFile(path.join(outDir, 'cygs', `${i}.txt`), lineList(s.lines)));
  writeFile(path.join(outDir, 'cygs/rkl.txt'), lineList(content.twisterLines));
  writeFile(path.join(outDir, 'Poems/poems.txt'), utf16Table(poemsFile(poems), false));
  writeFile(path.join(outDir, 'xiaohua/joke.txt'), utf16Table(jokesFile(content.jokes), false));
  verify(outDir, { ...content, poems });
  return { idioms: content.idioms.length, poems: poems.length, jokes: content.jokes.length, twisterLines: content.twisterLines.length };
}

// The inputs of the step, for the build cache.
export function readingInputs() {
  return [...contentFiles(''), ...Object.values(TABLES), FORTUNES_TANG].filter((f) => fs.existsSync(f));
}

// node tools/dataset/steps/reading.mjs --write-rkl: writes the built-in twister text from
// the groups.
if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname) && process.argv[2] === '--write-rkl') {
  const groups = contentFiles('twisters').map((f) => parseTwisterGroup(f, reviewedPinyin(), []));
  writeFile(TABLES.rkl, composeTwisters(groups).map((l) => `${l}\n`).join(''));
  console.log(`wrote ${path.relative(rootDir, TABLES.rkl)}`);
}

// The character list and the four character tables: readings, sound names, details and
// all readings of polyphonic characters.
import fs from 'node:fs';
import path from 'node:path';
import { applyYiBuSandhi, numberedName, numberedToMarked, splitMarked } from '../lib/pinyin.mjs';
import { utf16Table, writeFile, rootDir } from '../lib/io.mjs';
import { loadUnihan, loadCncharRadicals, loadFrequencies, loadHskLevels, loadJiebaTags } from '../lib/sources.mjs';
import { FIELD_SENSE, LITERARY_SENSE, LOANWORD_SENSE, REGIONAL_SENSE, WEAK_SENSE, britishSpelling, everydaySenses, isProperName, loadWordEntries,
  modernSenses, wordEntry } from './senses.mjs';

export const DETAILS_FILE = path.join(rootDir, 'content/characters/details.tsv');

// kTGH "2013:N": the character's place in the table of general standard characters.
function tghIndex(f) {
  const m = /2013:(\d+)/.exec(f.kTGH || '');
  return m ? Number(m[1]) : Infinity;
}

const plain = (r) => r.normalize('NFC');

export const READINGS_FILE = path.join(rootDir, 'content/characters/readings.tsv');

// Reviewed main readings where the frequency data picks the wrong one (character, reading).
export function readReadingOverrides() {
  const out = {};
  for (const line of fs.readFileSync(READINGS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [c, reading] = line.split('\t').map((x) => x.trim());
    out[c] = reading.normalize('NFC');
  }
  return out;
}

const counts = (field) => (field || '').split(' ').filter(Boolean).map((x) => {
  const m = /^(.+)\((\d+)\)$/.exec(x);
  return { r: plain(m[1]), n: Number(m[2]) };
});

// The readings of a character, the main one first. With readings in the 2013 standard
// (kTGHZ2013) only those count, the main one being the most frequent (kHanyuPinlu, the
// neutral tone included); without, the most frequent toned reading of the other fields.
// kHanyuPinlu counts a character inside its words, so a neutral reading leads only for a
// character that is a particle or suffix of its own (`neutralAlone`): 李 is lǐ although
// 行李 is its commonest word, and 卜 is bǔ although 萝卜 is.
export function readingsOf(f, override, neutralAlone = false) {
  const pinlu = counts(f.kHanyuPinlu).sort((a, b) => b.n - a.n);
  const freq = (r) => pinlu.find((p) => p.r === r)?.n ?? -1;
  const mandarin = (f.kMandarin || '').split(' ').filter(Boolean).map(plain);
  const listed = [...new Set((f.kTGHZ2013 || '').split(' ').filter(Boolean).map((x) => plain(x.split(':')[1])))];
  const toned = (r) => splitMarked(r).tone > 0;
  if (listed.length) {
    const byFreq = listed.map((r, i) => ({ r, i, n: freq(r) }))
      .sort((a, b) => b.n - a.n || a.i - b.i).map((x) => x.r);
    let main = override && listed.includes(override) ? override : byFreq[0];
    if (main !== override && !toned(main) && !neutralAlone) main = byFreq.find(toned) || main;
    return [main, ...byFreq.filter((r) => r !== main)];
  }
  const other = [
    ...(f.kXHC1983 || '').split(' ').filter(Boolean).map((x) => x.split(':')[1]),
    ...(f.kHanyuPinyin || '').split(' ').filter(Boolean).flatMap((x) => x.split(':')[1].split(',')),
  ].map(plain);
  const tonedPinlu = pinlu.map((x) => x.r).filter(toned);
  const main = override || tonedPinlu[0] || mandarin.find(toned) || pinlu[0]?.r || mandarin[0];
  const all = [];
  for (const r of [main, ...tonedPinlu, ...mandarin, ...other]) if (r && !all.includes(r)) all.push(r);
  return all;
}

// Whether the dictionary has the character alone in the neutral tone with a sense of its
// own (的, 了, 们), not only as the syllable of a word ("used in 萝卜").
export function neutralAlone(entries = []) {
  return entries.some((e) => /^[a-z:]+5$/.test(e.pinyin) && e.defs.some((d) => !WEAK_SENSE.test(d)));
}

// How a character standing alone in running text reads: its main reading; for a particle or
// suffix of its own (地, 子, 儿), its neutral reading where kHanyuPinlu counts that more often
// than all the toned ones (高兴地 de, 园子 zi, 小棍儿 r).
export function readingInText(f, main, particle) {
  if (!particle) return main;
  const all = counts(f.kHanyuPinlu);
  const neutral = all.filter((p) => splitMarked(p.r).tone === 0).sort((a, b) => b.n - a.n)[0];
  const toned = all.filter((p) => splitMarked(p.r).tone > 0).reduce((sum, p) => sum + p.n, 0);
  return neutral && neutral.n > toned ? neutral.r : main;
}

// Senses of a gloss: never cut inside, never a raw cross-reference ("衙門|衙门").
const GLOSS_MAX = 60;

// A sense without its remarks in brackets, split where the dictionary itself separates
// meanings with ";". A sense that is all remark, such as "(completed action marker)", is
// kept as that remark.
function cleanSense(d) {
  let clean = d;
  // Innermost brackets first, so that nested remarks go whole.
  while (/\([^()]*\)/.test(clean)) clean = clean.replace(/\([^()]*\)/g, '');
  clean = clean.replace(/\s+/g, ' ').replace(/\s+([,;.])/g, '$1').trim();
  if (!clean) clean = d.replace(/[()]/g, '').trim();
  if (/^\d|[\[\]{}()\/\\0-9|]|[\u3400-\u9fff]/.test(clean)) return [];
  return clean.split(/;\s*/).map((x) => x.replace(/^[,;\s]+|[,;\s]+$/g, '')).filter(Boolean);
}

// Whole senses joined by "; " while they fit in GLOSS_MAX units.
function joinSenses(senses) {
  let gloss = '';
  for (const s of senses) {
    if (!s || gloss.split('; ').includes(s)) continue;
    let next = gloss ? `${gloss}; ${s}` : s;
    // A long first sense is cut at its last comma that keeps it short.
    while (!gloss && next.length > GLOSS_MAX && next.includes(',')) next = next.slice(0, next.lastIndexOf(',')).trim();
    if (next.length > GLOSS_MAX) { if (gloss) break; continue; }
    gloss = next;
  }
  return gloss;
}

// The gloss of a character read in one reading: the modern senses of the dictionary's entry
// richest in them (于 "in; at" before 于 "to go; to take"); only where there are none, the
// older ones; with `surname`, a sense "surname Tan" counts too, for characters that are
// nothing else. A reading that the dictionary knows only inside a word ("used in 流氓")
// borrows that word's gloss.
export function cedictGloss(entries, numbered, surname = false, words = null) {
  const want = numbered.toLowerCase().replace(/ü/g, 'u:').replace(/v/g, 'u:');
  const pick = (entries || []).filter((e) => e.pinyin.toLowerCase().replace(/ /g, '') === want.replace(/ /g, '')
    && (surname || !isProperName(e)));
  if (surname) {
    for (const e of pick) {
      const g = joinSenses(e.defs.filter((d) => /^surname [A-Z][a-z]+$/.test(d)));
      if (g) return g;
    }
    return '';
  }
  const modern = (e) => everydaySenses(e.defs).flatMap(cleanSense);
  const ranked = pick.map((e, i) => ({ e, i, n: modern(e).length })).sort((a, b) => b.n - a.n || a.i - b.i);
  for (const { e } of ranked) {
    const g = joinSenses(modern(e));
    if (g) return g;
  }
  for (const { e } of ranked) {
    const g = joinSenses(e.defs.filter((d) => !WEAK_SENSE.test(d) && !REGIONAL_SENSE.test(d)).flatMap(cleanSense));
    if (g) return g;
  }
  for (const { e } of ranked) {
    for (const d of e.defs) {
      const m = /^used in ([\u3400-\u9fff]+)\|?([\u3400-\u9fff]*)\[/.exec(d);
      const word = m && (m[2] || m[1]);
      const entry = word && words && wordEntry(words.get(word));
      const g = entry && joinSenses(modernSenses(entry.defs).flatMap(cleanSense));
      if (g) return g;
    }
  }
  return '';
}

// Unihan's definition as a fallback, split at its own sense boundaries.
function unihanGloss(def) {
  return joinSenses((def || '').replace(/\[[^\]]*\]|\([^)]*\)/g, '').split(/[;,]/).map((x) => x.replace(/\s+/g, ' ').trim())
    .filter((x) => x && !/^(surname|variant|same as)/i.test(x) && !/[\u3400-\u9fff|]/.test(x)));
}

// The characters' reviewed glosses and word lists. A line: character, tab, the English gloss,
// tab, the words formed with it, separated by spaces. A word takes the reading of its
// dictionary entry, or the one written after it in brackets (捡起(jiǎnqǐ)) for a word the
// dictionary lacks. An empty column keeps what the builder finds; a list of words given is
// the whole list, and "-" is none.
export const REVIEWED_FILE = path.join(rootDir, 'content/characters/reviewed.tsv');
export function readReviewed(file = REVIEWED_FILE, blocked = readBlocked()) {
  const out = new Map();
  fs.readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
    if (!line.trim() || line.startsWith('#')) return;
    const [c, gloss = '', list = ''] = line.split('\t').map((x) => x.trim());
    const where = `${path.basename(file)} line ${i + 1}`;
    if ([...c].length !== 1) throw new Error(`${where}: "${c}" is not one character`);
    if (out.has(c)) throw new Error(`${where}: ${c} is listed twice`);
    // The page's look-up reads the gloss up to " ["; Chinese in it would read as another record.
    if (/[\u3400-\u9fff|\[\]]/.test(gloss)) throw new Error(`${where}: the gloss of ${c} holds Chinese, "|" or brackets`);
    // "-" stands for no words at all (a character used only in names).
    const words = list === '-' ? [] : list ? list.split(/\s+/).map((item) => {
      const m = /^([\u4e00-\u9fff]+)(?:\(([^)]+)\))?$/.exec(item);
      if (!m || !m[1].includes(c)) throw new Error(`${where}: "${item}" is no word with ${c}`);
      if ([...blocked].some((b) => m[1].includes(b))) throw new Error(`${where}: ${m[1]} is a blocked word`);
      return { w: m[1], pinyin: m[2]?.normalize('NFC') || null };
    }) : null;
    out.set(c, { gloss: gloss || null, words });
  });
  return out;
}

export const BLOCKED_FILE = path.join(rootDir, 'content/characters/blocked-words.txt');
function readBlocked() {
  return new Set(fs.readFileSync(BLOCKED_FILE, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean));
}
// Senses that mark a word as rude (a word that means "to insult" is not).
const RUDE = /vulgar|offensive|derog|fuck|obscene|pejorative|sex(ual)? intercourse|genitals|penis|vagina|prostitut|whore|bastard|idiot|bitch|testicle/i;

// The pinyin of a word as a dictionary prints it, written together (hěnduō, Xī'ān).
// 一 and 不 are written in their changed tones, as in the HSK table.
export function wordPinyin(numbered, word) {
  const syl = [], chars = [];
  numbered.forEach((s, i) => {
    if (/^r5$/i.test(s) && syl.length) { syl[syl.length - 1] += 'r'; return; }
    syl.push(numberedToMarked(s.toLowerCase().replace(/u:/g, 'ü')));
    chars.push([...word][i]);
  });
  const joined = applyYiBuSandhi(chars, syl)
    .map((m, i) => (i && /^[aoeāáǎàōóǒòēéěè]/.test(m) ? `'${m}` : m)).join('');
  return /^[A-Z]/.test(numbered[0] || '') ? joined[0].toUpperCase() + joined.slice(1) : joined;
}

// A word's reading from the dictionary entry of the whole word, null when it has none.
export function dictionaryPinyin(word, words = loadWordEntries()) {
  const entry = wordEntry(words.get(word));
  return entry ? wordPinyin(entry.pinyin.split(' '), word) : null;
}

function readDetailOverrides() {
  const out = {};
  for (const line of fs.readFileSync(DETAILS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [c, radical, structure] = line.split('\t').map((s) => s.trim());
    out[c] = { radical: radical || null, structure: structure || null };
  }
  return out;
}

export function buildCharacterData() {
  const { chars, radicals } = loadUnihan();
  const words = loadWordEntries();
  const list = Object.keys(chars).filter((c) => tghIndex(chars[c]) <= 3500)
    .sort((a, b) => tghIndex(chars[a]) - tghIndex(chars[b]));
  if (list.length !== 3500) throw new Error(`the common-character list has ${list.length} characters`);
  const inList = new Set(list);
  const rest = Object.keys(chars).filter((c) => !inList.has(c) && chars[c].kMandarin)
    .sort((a, b) => tghIndex(chars[a]) - tghIndex(chars[b]) || a.charCodeAt(0) - b.charCodeAt(0));
  const withReading = [...list, ...rest];
  const readings = {}, inText = {};
  const overrides = readReadingOverrides();
  for (const c of withReading) {
    const particle = neutralAlone(words.get(c));
    readings[c] = readingsOf(chars[c], overrides[c], particle);
    inText[c] = readingInText(chars[c], readings[c][0], particle);
  }
  return { chars, radicals, list, withReading, readings, inText };
}

// The syllable (numbered, lower case) a word's dictionary reading gives its i-th character.
function syllableIn(entry, i) {
  return (entry.pinyin.split(' ')[i] || '').toLowerCase().replace(/u:/g, 'v');
}

// Words seen fewer times than this in film subtitles and in books are rare.
const RARE_MOVIE = 10;
const RARE_BOOK = 20000;
// Words never seen in film subtitles and fewer times than this in books are not used at all.
const HEARD_BOOK = 1000;
// Bookish words: seen fewer times than this in film subtitles, and this many times more
// often in books.
const BOOKISH_MOVIE = 50;
const BOOKISH_RATIO = 2000;
// Senses that describe a person: life dates, "born", "surname".
const PERSON = /\(\d{3,4}\s*[-–]|\bBC\)|\(born\b|\bsurname\b/i;
// English names of chemical compounds and their kin.
const CHEMICAL = new RegExp([
  String.raw`\b\w*(eth|meth|prop|but|pent|hex|benz|tolu|styr|acet|alk|phen|vin)(ane|ene|yne|anol|yl|ol)\b`,
  String.raw`\b\w+(oxide|chloride|sulfide|sulphide|bromide|iodide|fluoride|hydride|carbide|cyanide|nitrate|nitrite|sulfate|sulphate|phosphate|carbonate|amine)\b`,
  String.raw`\b\w*ylene\b|\b(glucose|fructose|sucrose|lactose|cellulose|acid|alkali|polymer|isotope|ester|ether)\b`,
].join('|'), 'i');
// Names of places, bookish and rare words fill a list only up to this many words.
const FEW_WORDS = 4;

// The details of every common character: radical, strokes, structure, traditional form,
// gloss and words formed with it (each { w, pinyin }), the reviewed table's where it has them.
export function characterDetails(data = buildCharacterData(), reviewed = readReviewed()) {
  const { chars, radicals, list, readings } = data;
  const cnchar = loadCncharRadicals();
  const overrides = readDetailOverrides();
  const blocked = readBlocked();
  const { topWords, wordCount, movieCount } = loadFrequencies();
  const words = loadWordEntries();
  const tags = loadJiebaTags();
  const hskLevel = new Map();
  loadHskLevels().forEach((ws, i) => ws.forEach((w) => { if (!hskLevel.has(w)) hskLevel.set(w, i + 1); }));
  // Candidate words of each character: the most frequent words of the corpora, the HSK words
  // and the dictionary's words.
  const candidates = new Map();
  const addCandidate = (w) => {
    for (const c of new Set(w)) {
      if (!candidates.has(c)) candidates.set(c, new Set());
      candidates.get(c).add(w);
    }
  };
  for (const ws of Object.values(topWords)) ws.forEach(addCandidate);
  [...hskLevel.keys()].forEach(addCandidate);
  for (const w of words.keys()) if (w.length >= 2 && w.length <= 4) addCandidate(w);

  // Everyday words with the character: words that read it in its main reading first, the
  // commonest (HSK level, then use in film subtitles and books) first. Only words of the
  // dictionary, read as its entry of the whole word reads them: a phrase (很多) or a cut of the
  // corpora (药都) is no word. No rude words, none with only old, regional or slang senses, no
  // names of people; jargon and loanwords (乙醇, 吗啡) only when they are HSK words; names of
  // places that are not rare (澳门, but not 乃东县), bookish and rare words only where everyday
  // words are too few; no longer form of a word already listed (胡萝卜 after 萝卜).
  // What a word is worth as an example, whatever character it is listed under; null for a
  // word never shown.
  const infos = new Map();
  function wordInfo(w) {
    if (infos.has(w)) return infos.get(w);
    let info = null;
    const all = words.get(w) || [];
    const entry = wordEntry(all);
    const senses = entry ? modernSenses(entry.defs) : [];
    if (/^[\u4e00-\u9fff]{2,4}$/.test(w) && senses.length && ![...blocked].some((b) => w.includes(b))
      && !all.some((e) => e.defs.some((d) => RUDE.test(d)))) {
      const movie = movieCount[w] || 0, book = wordCount[w] || 0;
      const level = hskLevel.get(w);
      // A word seldom said in films but common in books is bookish; named like a compound
      // (乙醇 "ethanol", 乙烯 "ethylene"), it is the jargon of chemistry.
      const bookish = movie < BOOKISH_MOVIE && book > BOOKISH_RATIO * Math.max(movie, 1);
      const rare = movie < RARE_MOVIE && book < RARE_BOOK;
      const jargon = senses.every((d) => FIELD_SENSE.test(d)) || senses.some((d) => LOANWORD_SENSE.test(d))
        || ((bookish || rare) && senses.some((d) => CHEMICAL.test(d)));
      const literary = senses.every((d) => LITERARY_SENSE.test(d));
      // A rare word still serves a rare character, if the corpora have met it at all.
      const unheard = !movie && book < HEARD_BOOK;
      // Names of places may fill a list (澳门 under 澳); names of people never do.
      const name = isProperName(entry);
      const person = /^nr/.test(tags[w] || '') || senses.some((d) => PERSON.test(d));
      if (!name || level || (!rare && !person)) {
        // Film subtitles show what people say; books alone favour the jargon of textbooks.
        const score = (level ? (7 - level) * 3 : 0) + 2.5 * Math.log10(movie + 1) + 0.5 * Math.log10(book + 1)
          - (movie ? 0 : 2);
        info = { w, entry, score, fringe: !level && (name || jargon || bookish || literary || rare), fills: !level && !jargon && !unheard };
      }
    }
    infos.set(w, info);
    return info;
  }

  function builtWords(c, main) {
    const scored = [];
    for (const w of candidates.get(c) || []) {
      const info = wordInfo(w);
      if (!info) continue;
      const mine = syllableIn(info.entry, [...w].indexOf(c));
      const sameReading = mine === main || (mine.endsWith('5') && mine.slice(0, -1) === main.slice(0, -1));
      scored.push({ ...info, score: info.score + (sameReading ? 100 : 0) });
    }
    const byScore = (a, b) => b.score - a.score || (a.w < b.w ? -1 : 1);
    const everyday = scored.filter((x) => !x.fringe).sort(byScore);
    // Jargon and words nobody uses never fill: fewer words are better than 乙醇 and 乙烯 under 乙.
    const fill = scored.filter((x) => x.fringe && x.fills).sort(byScore).slice(0, Math.max(0, FEW_WORDS - everyday.length));
    const out = [];
    for (const x of [...everyday, ...fill]) {
      if (out.some((o) => x.w.includes(o.w))) continue;
      out.push({ w: x.w, pinyin: wordPinyin(x.entry.pinyin.split(' '), x.w) });
    }
    return out;
  }

  const details = [];
  for (const c of list) {
    const f = chars[c];
    const own = overrides[c];
    const known = cnchar[c];
    const rs = (f.kRSUnicode || '').split(' ')[0].split('.')[0];
    const radical = own?.radical || known?.radical || radicals[rs] || c;
    const strokes = (f.kTotalStrokes || '').split(' ')[0];
    const structure = own?.structure || known?.structure || '独体';
    // The traditional form leads the gloss when there is exactly one.
    const tradVariants = (f.kTraditionalVariant || '').split(' ').filter(Boolean);
    const trad = tradVariants.length === 1 ? String.fromCodePoint(parseInt(tradVariants[0].slice(2), 16)) : c;
    const main = numberedName(readings[c][0]).replace(/0$/, '5');
    const entries = words.get(c);
    const review = reviewed.get(c);
    // Unihan's definition covers all readings: it serves only a reading the dictionary lacks,
    // so that a surname reading (贾 jiǎ) is not glossed with another reading's sense.
    const listed = (entries || []).some((e) => e.pinyin.toLowerCase() === main.replace(/v/g, 'u:'));
    const gloss = review?.gloss || britishSpelling(cedictGloss(entries, main, false, words)
      || (listed ? cedictGloss(entries, main, true) || unihanGloss(f.kDefinition)
        : unihanGloss(f.kDefinition) || cedictGloss(entries, main, true)) || c);
    const formed = review?.words ? review.words.map(({ w, pinyin }) => {
      const reading = pinyin || dictionaryPinyin(w, words);
      if (!reading) throw new Error(`reviewed words of ${c}: ${w} is not in the dictionary and has no reading`);
      return { w, pinyin: reading };
    }) : builtWords(c, main);
    details.push({ c, radical, strokes, structure, trad, gloss, words: formed });
  }
  return details;
}

// A details record of hzjm.txt, with as many words as fit in the lookup's 200-unit window
// (at most ten).
export function detailRecord(d) {
  const head = `${d.radical} ${d.strokes} ${d.structure} ${d.trad} ${d.gloss} [`;
  const out = [];
  let length = head.length;
  for (const { w, pinyin } of d.words) {
    const item = `${w}(${pinyin})`;
    if (length + item.length + 1 > 196 || out.length >= 10) break;
    out.push(item);
    length += item.length + 1;
  }
  return `${d.c} ${head}${out.join(' ')}`;
}

export function buildCharacterTables(outDir) {
  const data = buildCharacterData();
  const { list, withReading, readings, chars } = data;

  writeFile(path.join(outDir, 'xxnr/3500.txt'), utf16Table(list.map((c) => c + ' ').join(''), false));

  const py = withReading.map((c) => ' ' + c + readings[c][0].replace(/g/g, 'ɡ')).join('') + ' \r\n';
  const ws = withReading.map((c) => ' ' + c + numberedName(readings[c][0])).join('') + ' \r\n';
  writeFile(path.join(outDir, 'py/py.txt'), utf16Table(py, true));
  writeFile(path.join(outDir, 'py/ws.txt'), utf16Table(ws, true));

  const records = ['部首 笔画 结构 英语 组词', ...characterDetails(data).map(detailRecord)];
  writeFile(path.join(outDir, 'py/hzjm.txt'), utf16Table(records.join('\r\n') + '\r\n', true));

  const lines = [];
  for (const c of withReading) {
    if (!Number.isFinite(tghIndex(chars[c]))) continue;
    const rs = readings[c];
    if (rs.length < 2) continue;
    let shown = [];
    for (const r of rs) if ([...shown, r].join(' ').length <= 28) shown.push(r);
    if (shown.length > 1) lines.push(c + shown.join(' '));
  }
  writeFile(path.join(outDir, 'py/dzjm.txt'), utf16Table(lines.map((l) => l + '\r\n').join(''), true));
  return { list, withReading, readings };
}

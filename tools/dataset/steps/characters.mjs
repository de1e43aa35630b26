// The character list and the four character tables: readings, sound names, details and
// all readings of polyphonic characters.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { applyYiBuSandhi, numberedName, numberedToMarked, splitMarked } from '../lib/pinyin.mjs';
import { utf16Table, writeFile, rootDir } from '../lib/io.mjs';
import { loadUnihan, loadCncharRadicals, loadFrequencies, loadCedict, loadHskLevels,
  loadJiebaTags, loadJiebaWords } from '../lib/sources.mjs';

const { pinyin } = createRequire(import.meta.url)('pinyin-pro');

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
export function readingsOf(f, override) {
  const pinlu = counts(f.kHanyuPinlu).sort((a, b) => b.n - a.n);
  const freq = (r) => pinlu.find((p) => p.r === r)?.n ?? -1;
  const mandarin = (f.kMandarin || '').split(' ').filter(Boolean).map(plain);
  const listed = [...new Set((f.kTGHZ2013 || '').split(' ').filter(Boolean).map((x) => plain(x.split(':')[1])))];
  if (listed.length) {
    const byFreq = listed.map((r, i) => ({ r, i, n: freq(r) })).sort((a, b) => b.n - a.n || a.i - b.i).map((x) => x.r);
    const main = override && listed.includes(override) ? override : byFreq[0];
    return [main, ...byFreq.filter((r) => r !== main)];
  }
  const other = [
    ...(f.kXHC1983 || '').split(' ').filter(Boolean).map((x) => x.split(':')[1]),
    ...(f.kHanyuPinyin || '').split(' ').filter(Boolean).flatMap((x) => x.split(':')[1].split(',')),
  ].map(plain);
  const toned = pinlu.map((x) => x.r).filter((r) => splitMarked(r).tone > 0);
  const main = override || toned[0] || mandarin.find((r) => splitMarked(r).tone > 0) || pinlu[0]?.r || mandarin[0];
  const all = [];
  for (const r of [main, ...toned, ...mandarin, ...other]) if (r && !all.includes(r)) all.push(r);
  return all;
}

// Senses of a gloss: never cut inside, never a raw cross-reference ("衙門|衙门").
const GLOSS_MAX = 60;
const NO_GLOSS = /^(variant of|old variant|surname|CL:|used in|see |abbr\. (for|of)|erhua|Japanese variant|also written|\(arch|\(old\)|\(literary\))|\d/i;

function cleanSense(d) {
  if (NO_GLOSS.test(d) || /[\[\]\/\\0-9|]|[\u3400-\u9fff]/.test(d)) return '';
  let clean = d.replace(/\([^)]*\)/g, '').replace(/\s+/g, ' ').replace(/\s+([,;.])/g, '$1').trim();
  // A sense that is all remark, such as "(completed action marker)", is kept as that remark.
  if (!clean) clean = d.replace(/[()]/g, '').trim();
  return clean.replace(/^[,;\s]+|[,;\s]+$/g, '');
}

// Whole senses joined by "; " while they fit in GLOSS_MAX units.
function joinSenses(senses) {
  let gloss = '';
  for (const s of senses) {
    if (!s || gloss.split('; ').includes(s)) continue;
    const next = gloss ? `${gloss}; ${s}` : s;
    if (next.length > GLOSS_MAX) { if (gloss) break; continue; }
    gloss = next;
  }
  return gloss;
}

// The gloss of a character read in one reading: the dictionary's senses for that reading
// (with `surname`, a sense "surname Tan" counts too, for characters that are nothing else).
export function cedictGloss(entries, numbered, surname = false) {
  const want = numbered.toLowerCase().replace(/ü/g, 'u:').replace(/v/g, 'u:');
  const pick = (entries || []).filter((e) => e.pinyin.toLowerCase().replace(/ /g, '') === want.replace(/ /g, '')
    && (surname || e.pinyin === e.pinyin.toLowerCase()));
  for (const e of pick) {
    const g = joinSenses(e.defs.map((d) => (surname && /^surname [A-Z][a-z]+$/.test(d) ? d : cleanSense(d))));
    if (g) return g;
  }
  return '';
}

// Unihan's definition as a fallback, split at its own sense boundaries.
function unihanGloss(def) {
  return joinSenses((def || '').replace(/\[[^\]]*\]|\([^)]*\)/g, '').split(/[;,]/).map((x) => x.replace(/\s+/g, ' ').trim())
    .filter((x) => x && !/^(surname|variant|same as)/i.test(x) && !/[\u3400-\u9fff|]/.test(x)));
}

export const EXTRA_WORDS_FILE = path.join(rootDir, 'content/characters/extra-words.tsv');
function readExtraWords() {
  const out = {};
  for (const line of fs.readFileSync(EXTRA_WORDS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [c, words] = line.split('\t');
    out[c.trim()] = words.trim().split(/\s+/);
  }
  return out;
}

export const BLOCKED_FILE = path.join(rootDir, 'content/characters/blocked-words.txt');
function readBlocked() {
  return new Set(fs.readFileSync(BLOCKED_FILE, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean));
}
// Senses that mark a word as rude, or as the jargon of a field.
const RUDE = /vulgar|offensive|derog|fuck|obscene|pejorative|insult|swear|sex(ual)? intercourse|genitals|penis|vagina|prostitut|whore|bastard|idiot|bitch/i;
const JARGON = /^\((chemistry|chemical|geology|mineral|medicine|medical|botany|zoology|math|physics|biochemistry|anatomy|computing|electricity|electronics|TCM|Buddhism|Taoism|pharm|astronomy|biology|linguistics|finance|law|military|genetics|statistics|engineering|telecom|agriculture)/i;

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
  const list = Object.keys(chars).filter((c) => tghIndex(chars[c]) <= 3500)
    .sort((a, b) => tghIndex(chars[a]) - tghIndex(chars[b]));
  if (list.length !== 3500) throw new Error(`the common-character list has ${list.length} characters`);
  const inList = new Set(list);
  const rest = Object.keys(chars).filter((c) => !inList.has(c) && chars[c].kMandarin)
    .sort((a, b) => tghIndex(chars[a]) - tghIndex(chars[b]) || a.charCodeAt(0) - b.charCodeAt(0));
  const withReading = [...list, ...rest];
  const readings = {};
  const overrides = readReadingOverrides();
  for (const c of withReading) readings[c] = readingsOf(chars[c], overrides[c]);
  return { chars, radicals, list, withReading, readings };
}

// The syllable (numbered, lower case) a word's dictionary reading gives its i-th character.
function syllableIn(entry, i) {
  return (entry.pinyin.split(' ')[i] || '').toLowerCase().replace(/u:/g, 'v');
}

export function buildCharacterTables(outDir) {
  const { chars, radicals, list, withReading, readings } = buildCharacterData();
  const cnchar = loadCncharRadicals();
  const overrides = readDetailOverrides();
  const blocked = readBlocked();
  const extra = readExtraWords();
  const { topWords, wordCount, movieCount } = loadFrequencies();
  const { dict } = loadCedict();
  const tags = loadJiebaTags();
  const jieba = loadJiebaWords();
  const hskLevel = new Map();
  loadHskLevels().forEach((words, i) => words.forEach((w) => { if (!hskLevel.has(w)) hskLevel.set(w, i + 1); }));
  // Candidate words of each character: the most frequent words of the corpora and the HSK words.
  const candidates = new Map();
  const addCandidate = (w) => {
    for (const c of new Set(w)) {
      if (!candidates.has(c)) candidates.set(c, new Set());
      candidates.get(c).add(w);
    }
  };
  for (const ws of Object.values(topWords)) ws.forEach(addCandidate);
  [...hskLevel.keys()].forEach(addCandidate);
  // The dictionary's words and jieba's common words as well, for characters the corpora give
  // few words (jieba keeps 捡起 whole where the corpora split it).
  for (const w of Object.keys(dict)) if (w.length >= 2 && w.length <= 4) addCandidate(w);
  for (const [w, [n]] of Object.entries(jieba)) if (n >= 3 && w.length >= 2 && w.length <= 4) addCandidate(w);

  writeFile(path.join(outDir, 'xxnr/3500.txt'), utf16Table(list.map((c) => c + ' ').join(''), false));

  const py = withReading.map((c) => ' ' + c + readings[c][0].replace(/g/g, 'ɡ')).join('') + ' \r\n';
  const ws = withReading.map((c) => ' ' + c + numberedName(readings[c][0])).join('') + ' \r\n';
  writeFile(path.join(outDir, 'py/py.txt'), utf16Table(py, true));
  writeFile(path.join(outDir, 'py/ws.txt'), utf16Table(ws, true));

  const records = ['部首 笔画 结构 英语 组词'];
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
    const gloss = cedictGloss(dict[c], main) || unihanGloss(f.kDefinition) || cedictGloss(dict[c], main, true) || c;
    const head = `${radical} ${strokes} ${structure} ${trad} ${gloss} [`;
    records.push(`${c} ${head}${wordsOf(c, main, head.length)}`);
  }
  writeFile(path.join(outDir, 'py/hzjm.txt'), utf16Table(records.join('\r\n') + '\r\n', true));

  // Everyday words with the character, with their pinyin: words that read it in its main
  // reading first, the commonest (HSK level, then use in film subtitles and books) first; no
  // rude words, jargon after everything else, names of places but not of people.
  function wordsOf(c, main, headLength) {
    let scored = [];
    for (const w of candidates.get(c) || []) {
      if (w.length < 2 || w.length > 4 || !/^[\u4e00-\u9fff]+$/.test(w)) continue;
      if ([...blocked].some((b) => w.includes(b))) continue;
      const entries = dict[w] || [];
      // Proper names count only as places (澳门).
      const common = entries.filter((e) => (/^[A-Z]/.test(e.pinyin) ? tags[w] === 'ns' : true));
      const movie = movieCount[w] || 0, book = wordCount[w] || 0, [jiebaCount = 0, tag = ''] = jieba[w] || [];
      const level = hskLevel.get(w);
      // A frequent word that the dictionary lacks (很多, 捡起) still counts, read by pinyin-pro.
      // A rarer word that only jieba knows is a spare, used where nothing better is found.
      const spare = !common.length && jiebaCount < 20 && movie < 50;
      if (!common.length && (entries.length || jiebaCount < 3 || !(spare ? /^[vad]$/ : /^(v|n|a|d|m|q|vn|an|l|i)$/).test(tag))) continue;
      if (common.some((e) => e.defs.some((d) => RUDE.test(d)))) continue;
      // Dialect words are not what a learner of standard Mandarin meets.
      if (common.length && common.every((e) => e.defs.every((d) => /^\(?(dialect|Cantonese|Wu dialect|Shanghainese)/i.test(d)))) continue;
      const entry = common.find((e) => e.pinyin === e.pinyin.toLowerCase()) || common[0];
      // A word the dictionary lacks is taken to read the character in its main reading.
      const mine = entry ? syllableIn(entry, [...w].indexOf(c)) : main;
      const sameReading = mine === main || (mine.endsWith('5') && mine.slice(0, -1) === main.slice(0, -1));
      const jargon = entry && entry.defs.every((d) => JARGON.test(d));
      // Film subtitles show what people say; books alone favour the jargon of textbooks (乙醇).
      const score = (level ? (7 - level) * 3 : 0) + 2.5 * Math.log10(movie + 1) + 0.5 * Math.log10(book + 1)
        + 0.5 * Math.log10(jiebaCount + 1) - (jargon ? 6 : 0) - (movie ? 0 : 2)
        + (sameReading ? 100 : 0);
      scored.push({ w, score: spare ? score - 1000 : score, spare, entry });
    }
    const firm = scored.filter((x) => !x.spare).length;
    scored = scored.filter((x) => !x.spare || firm < 3).slice(0, Math.max(firm, 3));
    scored.sort((a, b) => b.score - a.score || (a.w < b.w ? -1 : 1));
    const own = (extra[c] || []).map((w) => ({ w, entry: dict[w]?.[0] }));
    const out = [];
    let length = headLength;
    for (const { w, entry } of [...own, ...scored.filter((x) => !extra[c]?.includes(x.w))]) {
      const numbered = entry ? entry.pinyin.split(' ')
        : pinyin(w, { toneType: 'num', type: 'array' }).map((x) => x.replace(/ü/g, 'u:').replace(/([a-z:]+)$/, '$15'));
      const item = `${w}(${wordPinyin(numbered, w)})`;
      if (length + item.length + 1 > 196 || out.length >= 10) break;
      out.push(item);
      length += item.length + 1;
    }
    return out.join(' ');
  }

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

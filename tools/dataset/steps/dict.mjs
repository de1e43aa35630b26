// The offline dictionary: CC-CEDICT in Velmora's own indexed file, dict/cedict.bin, ranked by
// the jieba word counts. The reader (src/dictionary/offline_dictionary.cpp) documents the
// format; this writer and that comment must agree.
import fs from 'node:fs';
import path from 'node:path';
import { numberedName } from '../lib/pinyin.mjs';
import { rootDir, writeFile } from '../lib/io.mjs';
import { loadCcCedict, loadFrequencies, loadJiebaCounts } from '../lib/sources.mjs';
import { buildCharacterData } from './characters.mjs';
import { wordEntry } from './senses.mjs';

export const TEXT_READINGS_FILE = path.join(rootDir, 'content/dictionary/text-readings.txt');
export const DICT_FILE = 'dict/cedict.bin';

const MAGIC = 'VMDICT\r\n';
const VERSION = 1;
const NO_READING = 0xffffffff;
const PARTICLES = new Set(['to', 'a', 'an', 'the']);
// A sense among an entry's first ones says what the word mostly means.
const EARLY_SENSES = 3;

const isHan = (u) => (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xf900 && u <= 0xfaff)
  || u === 0x3007;

// The English words of a sense: runs of ASCII letters and digits, lower case, leaving out what
// stands in square brackets (pinyin of cross-references). `inParens` tells for each word
// whether it stands in round brackets.
export function senseWords(sense) {
  const words = [];
  let round = 0;
  let square = 0;
  let word = '';
  const flush = () => {
    if (word && !square) words.push({ word, inParens: round > 0 });
    word = '';
  };
  for (const ch of sense) {
    if (/[A-Za-z0-9]/.test(ch)) { word += ch.toLowerCase(); continue; }
    flush();
    if (ch === '(') round++;
    else if (ch === ')') round = Math.max(0, round - 1);
    else if (ch === '[') square++;
    else if (ch === ']') square = Math.max(0, square - 1);
  }
  flush();
  return words;
}

// A sense reduced for comparison with a query: its words outside round brackets, without a
// leading "to", "a", "an" or "the".
export function coreWords(words) {
  const core = words.filter((w) => !w.inParens).map((w) => w.word);
  return core.length > 1 && PARTICLES.has(core[0]) ? core.slice(1) : core;
}

const syllablesOf = (pinyin) => pinyin.toLowerCase().replace(/u:/g, 'v').split(' ');
const validSyllable = (s) => /^[a-z]+[1-5]$/.test(s);

// Senses that say little about how common a reading is.
const WEAK_SENSE = /^(old variant|variant of|surname|used in|see |abbr\. for|erhua variant|\(archaic\)|\(old\))/i;
const senseWeight = (e) => e.senses.filter((s) => !WEAK_SENSE.test(s) && !s.startsWith('CL:')).length;

export function readTextReadings() {
  const out = new Map();
  for (const line of fs.readFileSync(TEXT_READINGS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [c, reading] = line.split('\t').map((s) => s.trim());
    if ([...c].length !== 1 || !validSyllable(reading)) throw new Error(`text-readings.txt: bad line "${line}"`);
    out.set(c, reading);
  }
  return out;
}

// The reading of a character standing alone in text: the hand-written one, else the one the
// character tables give it in running text (`inText`): its main reading, neutral only for a
// particle or suffix of its own (的, 地, 们). A word's neutral syllable stays with the word:
// 李 alone is li3, though 行李 reads it li5. Null for a character without a reading.
export function singleReading(c, overrides, inText) {
  if (overrides.has(c)) return overrides.get(c);
  const reading = inText[c] && numberedName(inText[c]).replace(/0$/, '5');
  return reading && validSyllable(reading) ? reading : null;
}

// The reading a headword gives in running text (numbered syllables separated by spaces), from
// its CC-CEDICT entries ({ simp, trad, pinyin, senses }): a character alone its main reading
// (a traditional one that of its simplified form, when that is one of its own), a word the
// reading of the entry that the character page's word lists take (妻子 qi1 zi5, not qi1 zi3).
// Null without a reading of one syllable per unit.
export function keyReading(text, entries, overrides, inText) {
  const fits = entries.filter((e) => {
    const s = syllablesOf(e.pinyin);
    return s.length === text.length && s.every(validSyllable);
  });
  if (text.length === 1) {
    const own = new Set(fits.map((e) => syllablesOf(e.pinyin).join(' ')));
    const simp = fits.find((e) => e.trad === text && e.simp !== text)?.simp;
    const simpReading = simp ? singleReading(simp, overrides, inText) : null;
    return (simpReading && own.has(simpReading) ? simpReading : null) ?? singleReading(text, overrides, inText);
  }
  if (!fits.length) return null;
  return syllablesOf(wordEntry(fits.map((e) => ({ pinyin: e.pinyin, defs: e.senses }))).pinyin).join(' ');
}

class Bytes {
  constructor() { this.parts = []; this.size = 0; this.seen = new Map(); }
  // Offset and length of a UTF-8 string, stored once.
  add(text) {
    const known = this.seen.get(text);
    if (known) return known;
    const buf = Buffer.from(text, 'utf8');
    const at = [this.size, buf.length];
    this.parts.push(buf);
    this.size += buf.length;
    this.seen.set(text, at);
    return at;
  }
  buffer() { return Buffer.concat(this.parts); }
}

const u32s = (rows, width) => {
  const buf = Buffer.alloc(rows.length * width * 4);
  rows.forEach((row, i) => row.forEach((v, j) => buf.writeUInt32LE(v >>> 0, (i * width + j) * 4)));
  return buf;
};

export function buildDictionaryFile() {
  const { entries: raw } = loadCcCedict();
  const { counts, total } = loadJiebaCounts();
  const { wordCount } = loadFrequencies();
  const { inText } = buildCharacterData();
  const overrides = readTextReadings();

  // Entries in rank order: the most common words first, ordinary words before names.
  const count = (e) => Math.max(counts[e.simp] || 0, counts[e.trad] || 0);
  const book = (e) => wordCount[e.simp] || 0;
  const proper = (e) => (e.pinyin !== e.pinyin.toLowerCase() ? 1 : 0);
  const entries = raw.map((e, i) => ({ ...e, i, count: count(e), book: book(e) }));
  entries.sort((a, b) => b.count - a.count || b.book - a.book || proper(a) - proper(b)
    || senseWeight(b) - senseWeight(a) || a.i - b.i);

  // Headword keys, simplified and traditional alike.
  const keys = new Map();
  entries.forEach((e, id) => {
    for (const h of new Set([e.simp, e.trad])) {
      if (!keys.has(h)) keys.set(h, { text: h, entries: [] });
      keys.get(h).entries.push(id);
    }
  });

  // The reading each key gives in running text, one syllable per unit.
  const syllableIds = new Map();
  const syllableOf = (s) => {
    if (!syllableIds.has(s)) syllableIds.set(s, syllableIds.size);
    return syllableIds.get(s);
  };
  for (const key of keys.values()) {
    const units = [...key.text].map((ch) => ch.charCodeAt(0));
    if (key.text.length !== units.length || !units.every(isHan)) continue;
    const reading = keyReading(key.text, key.entries.map((id) => entries[id]), overrides, inText);
    if (!reading) continue;
    key.reading = reading.split(' ').map(syllableOf);
    // The entries with the reading of the text come first.
    const shown = (id) => (syllablesOf(entries[id].pinyin).join(' ') === reading ? 0 : 1);
    key.entries.sort((a, b) => shown(a) - shown(b) || a - b);
  }

  const units = [];
  const unitAt = new Map();
  const addUnits = (text) => {
    if (!unitAt.has(text)) {
      unitAt.set(text, units.length);
      for (let i = 0; i < text.length; i++) units.push(text.charCodeAt(i));
    }
    return unitAt.get(text);
  };
  const bytes = new Bytes();
  const senseOffsets = [];
  const senseParts = [];
  let senseSize = 0;
  const entryRows = entries.map((e) => {
    const [py, pyLen] = bytes.add(e.pinyin);
    const first = senseOffsets.length;
    for (const s of e.senses) {
      const buf = Buffer.from(s, 'utf8');
      senseOffsets.push(senseSize);
      senseParts.push(buf);
      senseSize += buf.length;
    }
    return [addUnits(e.simp), addUnits(e.trad), e.simp.length | (e.trad.length << 16), py, pyLen, first, e.senses.length];
  });
  // Senses live in the byte pool after everything else, so their offsets are shifted later.
  const syllableRows = [...syllableIds.keys()].map((s) => bytes.add(s));

  // Keys, their entries and readings; the trie over their units leads to them.
  const keyRows = [];
  const keyPostings = [];
  const readings = [];
  const root = { edges: new Map(), key: 0 };
  for (const key of keys.values()) {
    let node = root;
    for (let i = 0; i < key.text.length; i++) {
      const u = key.text.charCodeAt(i);
      if (!node.edges.has(u)) node.edges.set(u, { edges: new Map(), key: 0 });
      node = node.edges.get(u);
    }
    node.key = keyRows.length + 1;
    const reading = key.reading ? readings.length : NO_READING;
    if (key.reading) readings.push(...key.reading);
    keyRows.push([keyPostings.length, key.entries.length, reading, key.text.length,
      Math.max(counts[key.text] || 0, 0)]);
    keyPostings.push(...key.entries);
  }
  const nodeRows = [];
  const edgeRows = [];
  const queue = [root];
  root.id = 0;
  let nextId = 1;
  for (let q = 0; q < queue.length; q++) {
    const node = queue[q];
    const children = [...node.edges].sort((a, b) => a[0] - b[0]);
    nodeRows.push([edgeRows.length, children.length, node.key]);
    for (const [u, child] of children) {
      child.id = nextId++;
      edgeRows.push([u, child.id]);
      queue.push(child);
    }
  }

  // English words of the senses, each with its entries: first those with one of their first
  // EARLY_SENSES senses the word alone, then those with a later sense the word alone, then
  // the rest, each group in rank order.
  const wordEntries = new Map();
  entries.forEach((e, id) => {
    const group = new Map();
    e.senses.forEach((s, i) => {
      const words = senseWords(s);
      for (const w of words) if (!group.has(w.word)) group.set(w.word, 2);
      const core = coreWords(words);
      if (core.length === 1) group.set(core[0], Math.min(group.get(core[0]), i < EARLY_SENSES ? 0 : 1));
    });
    for (const [w, g] of group) {
      if (!wordEntries.has(w)) wordEntries.set(w, [[], [], []]);
      wordEntries.get(w)[g].push(id);
    }
  });
  const wordRows = [];
  const wordPostings = [];
  for (const w of [...wordEntries.keys()].sort()) {
    const groups = wordEntries.get(w);
    const [at, len] = bytes.add(w);
    wordRows.push([at, len, wordPostings.length, groups.flat().length]);
    wordPostings.push(...groups.flat());
  }

  const pool = bytes.buffer();
  const senseBase = pool.length;
  senseOffsets.push(senseSize);
  const unitBuf = Buffer.alloc(units.length * 2);
  units.forEach((u, i) => unitBuf.writeUInt16LE(u, i * 2));
  const readingBuf = Buffer.alloc(readings.length * 2);
  readings.forEach((r, i) => readingBuf.writeUInt16LE(r, i * 2));
  if (syllableIds.size > 0xffff) throw new Error('too many syllables');
  const sections = [
    unitBuf,
    Buffer.concat([pool, ...senseParts]),
    u32s(entryRows, 7),
    u32s(senseOffsets.map((o) => [o + senseBase]), 1),
    u32s(syllableRows, 2),
    u32s(keyRows, 5),
    u32s(keyPostings.map((k) => [k]), 1),
    readingBuf,
    u32s(nodeRows, 3),
    u32s(edgeRows, 2),
    u32s(wordRows, 4),
    u32s(wordPostings.map((k) => [k]), 1),
  ];
  const headerSize = 24 + sections.length * 8;
  const header = Buffer.alloc(headerSize);
  header.write(MAGIC, 0, 'latin1');
  header.writeUInt32LE(VERSION, 8);
  header.writeUInt32LE(sections.length, 12);
  header.writeUInt32LE(Math.min(total, 0xffffffff), 16);
  header.writeUInt32LE(entries.length, 20);
  const body = [];
  let at = headerSize;
  sections.forEach((s, i) => {
    const pad = (4 - (at % 4)) % 4;
    if (pad) body.push(Buffer.alloc(pad));
    at += pad;
    header.writeUInt32LE(at, 24 + i * 8);
    header.writeUInt32LE(s.length, 28 + i * 8);
    body.push(s);
    at += s.length;
  });
  return Buffer.concat([header, ...body]);
}

export function buildDictionary(outDir) {
  writeFile(path.join(outDir, DICT_FILE), buildDictionaryFile());
}

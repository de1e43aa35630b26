// The HSK word table: levels 1 to 4 of HSK 2.0 in level order, with part of speech,
// pinyin read in context and a short English meaning.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { numberedToMarked, splitMarked, applyYiBuSandhi } from '../lib/pinyin.mjs';
import { utf16Table, writeFile, rootDir } from '../lib/io.mjs';
import { loadCedict, loadHskLevels, loadJiebaTags } from '../lib/sources.mjs';
import { DATED_SENSE, REGIONAL_SENSE } from './senses.mjs';

const require = createRequire(import.meta.url);
export const HSK_RECORDS = 1033;
export const OVERRIDES_FILE = path.join(rootDir, 'content/hsk/overrides.tsv');
export const GLOSSES_FILE = path.join(rootDir, 'content/hsk/glosses.tsv');

// The word the page shows before its first step is the table's first record.
const FIRST_WORD = '学习';

const ENGLISH_POS = {
  名: 'n.', 动: 'v.', 形: 'adj.', 副: 'adv.', 代: 'pron.', 数: 'num.', 量: 'm.', 介: 'prep.',
  连: 'conj.', 助: 'part.', 叹: 'int.', 助动: 'aux.', 拟声: 'onom.', 数量: 'num.-m.', 前缀: 'pref.', 后缀: 'suf.',
};

const JIEBA_POS = [
  [/^(n|nr|nrfg|nrt|ns|nt|nz|ng|t|tg|s|f|g|x|eng)$/, ['名']], [/^vn$/, ['动', '名']],
  [/^(v|vd|vg|vi|vq)$/, ['动']], [/^an$/, ['形', '名']], [/^(a|ag|ad|z|b)$/, ['形']],
  [/^(d|dg)$/, ['副']], [/^(r|rr|rz|rg)$/, ['代']], [/^(m|mq)$/, ['数']], [/^q$/, ['量']],
  [/^p$/, ['介']], [/^c$/, ['连']], [/^(u.*|y)$/, ['助']], [/^e$/, ['叹']], [/^o$/, ['拟声']],
];

function readOverrides() {
  const out = new Map();
  if (!fs.existsSync(OVERRIDES_FILE)) return out;
  for (const line of fs.readFileSync(OVERRIDES_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [key, pos, pinyin] = line.split('\t').map((s) => (s ?? '').trim());
    out.set(key, { pos: pos || null, pinyin: pinyin || null });
  }
  return out;
}

// The reviewed English of every record, by key.
export function readGlosses(file = GLOSSES_FILE) {
  const out = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [key, english] = line.split('\t').map((s) => (s ?? '').trim());
    if (!english || /[/\\]/.test(english)) throw new Error(`glosses.tsv: bad line "${line}"`);
    out.set(key, english);
  }
  return out;
}

const SKIP_SENSE = /^(variant of|old variant|surname|CL:|used in|see |abbr\.|erhua|Taiwan pr\.|also pr\.|\(Tw\)|\(old\)|\(dialect\)|\(loanword\)|\(coll\.\) \(name)|:$|(prostitute|slang)/i;

// A short meaning: the first senses of the entry, "to" dropped from verbs, at most 40 units.
export function shortMeaning(defs, verb = true) {
  let out = '';
  for (const d of defs) {
    if (SKIP_SENSE.test(d) || DATED_SENSE.test(d) || REGIONAL_SENSE.test(d)) continue;
    // Cross-references to other words ("您[nin2]") and remarks in brackets are dropped.
    const sense = d.replace(/\([^)]*\)/g, '').replace(/[\u3400-\u9fff|]+\[[^\]]*\]/g, '')
      .replace(verb ? /^to / : /^$/, '').replace(/\s+/g, ' ').replace(/\s+([,;.?!])/g, '$1').trim();
    if (/[/\\0-9０-９\[\]|\u3400-\u9fff]/.test(sense)) continue;
    if (!sense || out.split('; ').includes(sense)) continue;
    let next = out ? `${out}; ${sense}` : sense;
    // A long first sense is cut at its last comma that keeps it short.
    while (!out && next.length > 36 && next.includes(',')) next = next.slice(0, next.lastIndexOf(',')).trim();
    if (next.length > 36) break;
    out = next;
    if (out.split('; ').length >= 3) break;
  }
  return out;
}

// The entry whose reading agrees with the word read in context (neutral tones match any).
function chooseEntry(entries, contextNumbered) {
  const matches = (e) => {
    const syl = e.pinyin.toLowerCase().replace(/u:/g, 'v').split(' ');
    if (syl.length !== contextNumbered.length) return false;
    return syl.every((s, i) => s === contextNumbered[i] || (s.endsWith('5') && s.slice(0, -1) === contextNumbered[i].slice(0, -1)));
  };
  const usable = entries.filter((e) => shortMeaning(e.defs));
  const lower = (e) => e.pinyin === e.pinyin.toLowerCase();
  return usable.find((e) => matches(e) && lower(e)) || usable.find(matches) || usable.find(lower) || usable[0] || entries[0];
}

// Numbered dictionary pinyin to the marked form, erhua joined to its syllable. A proper
// name keeps the dictionary's capitals (Zhōng guó, Huáng Hé).
function markedWord(word, numbered) {
  const syl = [];
  const chars = [];
  const wordChars = [...word];
  numbered.forEach((s, i) => {
    if (/^r5$/i.test(s) && syl.length) { syl[syl.length - 1] += 'r'; return; }
    const marked = numberedToMarked(s.toLowerCase());
    syl.push(/^[A-Z]/.test(s) ? marked.charAt(0).toUpperCase() + marked.slice(1) : marked);
    chars.push(wordChars[i]);
  });
  return applyYiBuSandhi(chars, syl).join(' ');
}

export const EXTRA_WORDS_FILE = path.join(rootDir, 'content/hsk/extra-words.tsv');

// The HSK words in level order (every word of levels 1 to 3 before level 4), with the
// reviewed words the package's list lacks put into their levels.
export function hskWords() {
  const levels = loadHskLevels().slice(0, 4).map((l) => [...l]);
  for (const line of fs.readFileSync(EXTRA_WORDS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [w, level] = line.split('\t').map((x) => x.trim());
    for (const l of levels) if (l.includes(w)) l.splice(l.indexOf(w), 1);
    levels[Number(level) - 1].push(w);
  }
  const words = [FIRST_WORD, ...levels.flat().filter((w) => w !== FIRST_WORD)];
  const seen = new Map();
  return words.slice(0, HSK_RECORDS).map((w) => {
    const n = (seen.get(w) || 0) + 1;
    seen.set(w, n);
    return { word: w, key: n > 1 ? `${w}#${n}` : w };
  });
}

export function buildHskRecords() {
  const { pinyin } = require('pinyin-pro');
  const { dict } = loadCedict();
  const tags = loadJiebaTags();
  const overrides = readOverrides();
  const glosses = readGlosses();
  const records = [];
  for (const { word, key } of hskWords()) {
    const context = pinyin(word, { toneType: 'num', type: 'array', toneSandhi: false })
      .map((s) => s.replace(/ü/g, 'v').replace(/([a-zv]+)$/, '$10'));
    const entry = chooseEntry(dict[word] || [], context);
    const numbered = entry ? entry.pinyin.replace(/u:/g, 'ü').split(' ') : context.map((s) => s.replace(/0$/, '5'));
    let py = markedWord(word, numbered);
    let english = '';
    const tag = tags[word] || '';
    let pos = (JIEBA_POS.find(([re]) => re.test(tag)) || [null, null])[1];
    if (/^(zg|n)$/.test(tag) && entry && /^to /.test(entry.defs.find((d) => !SKIP_SENSE.test(d)) || '')) pos = ['动'];
    if (tag === 'zg') pos = null;
    if (tag === 'm' && !/^[零一二两三四五六七八九十百千万亿半几多少]+$/.test(word)) pos = null;
    if (!pos) pos = entry && entry.defs.some((d) => /^to /.test(d)) ? ['动'] : ['名'];
    pos = [...pos];
    const classifier = entry && [...word].length === 1 && entry.defs.some((d) => /^classifier for/.test(d));
    if (classifier && !pos.includes('量')) pos.push('量');
    if (entry) english = shortMeaning(entry.defs, pos.includes('动'));
    const o = overrides.get(key);
    if (o?.pos) pos = o.pos.split('、');
    if (o?.pinyin) py = o.pinyin;
    // Every record's English is reviewed; a word added to the list waits for its gloss.
    if (!glosses.has(key)) throw new Error(`glosses.tsv has no meaning for ${key} (builder's: ${english})`);
    english = glosses.get(key);
    records.push({ word, key, pos, pinyin: py, english, tag });
  }
  return records;
}

export function csText(records) {
  return records.map((r, i) => {
    const zh = r.pos.join('、') + ' ';
    const en = ' ' + r.pos.map((p) => ENGLISH_POS[p] || 'n.').join(' 、') + ' ';
    return `${i + 1}${r.word}/${zh}/${r.pinyin}/${r.english}/${en} \\`;
  }).join('\r\n') + '\r\n';
}

export function buildHskTable(outDir) {
  const records = buildHskRecords();
  const text = csText(records);
  writeFile(path.join(outDir, 'hsk/cs.txt'), utf16Table(text, true));
  return records;
}

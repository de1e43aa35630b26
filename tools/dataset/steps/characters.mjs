// The character list and the four character tables: readings, sound names, details and
// all readings of polyphonic characters.
import fs from 'node:fs';
import path from 'node:path';
import { numberedName, splitMarked } from '../lib/pinyin.mjs';
import { utf16Table, writeFile, rootDir } from '../lib/io.mjs';
import { loadUnihan, loadCncharRadicals, loadFrequencies, loadCedict } from '../lib/sources.mjs';

export const DETAILS_FILE = path.join(rootDir, 'content/characters/details.tsv');

// kTGH "2013:N": the character's place in the table of general standard characters.
function tghIndex(f) {
  const m = /2013:(\d+)/.exec(f.kTGH || '');
  return m ? Number(m[1]) : Infinity;
}

const plain = (r) => r.normalize('NFC');

// The readings of a character, most frequent first.
export function readingsOf(f) {
  const pinlu = (f.kHanyuPinlu || '').split(' ').filter(Boolean).map((x) => {
    const m = /^(.+)\((\d+)\)$/.exec(x);
    return { r: plain(m[1]), n: Number(m[2]) };
  }).sort((a, b) => b.n - a.n).map((x) => x.r);
  const mandarin = (f.kMandarin || '').split(' ').filter(Boolean).map(plain);
  const listed = (f.kTGHZ2013 || '').split(' ').filter(Boolean).map((x) => plain(x.split(':')[1]));
  const other = (listed.length ? [] : [
    ...(f.kXHC1983 || '').split(' ').filter(Boolean).map((x) => x.split(':')[1]),
    ...(f.kHanyuPinyin || '').split(' ').filter(Boolean).flatMap((x) => x.split(':')[1].split(',')),
  ]).map(plain);
  // The main reading: the most frequent toned reading; a neutral one only when it is all there is.
  const toned = pinlu.filter((r) => splitMarked(r).tone > 0);
  const main = toned[0] || mandarin.find((r) => splitMarked(r).tone > 0) || pinlu[0] || mandarin[0];
  const all = [];
  for (const r of [main, ...pinlu.filter((r) => splitMarked(r).tone > 0), ...listed, ...mandarin, ...other]) {
    if (r && !all.includes(r)) all.push(r);
  }
  return all;
}

function shortGloss(def) {
  let g = (def || '').split(';')[0].replace(/\[[^\]]*\]|\([^)]*\)/g, '').replace(/\s+/g, ' ').trim();
  while (g.length > 40 && g.includes(',')) g = g.slice(0, g.lastIndexOf(',')).trim();
  if (g.length > 40) g = g.slice(0, 40).replace(/\s+\S*$/, '');
  return g.replace(/[\[\]]/g, '');
}

// Dictionary senses that make no gloss on their own.
const NO_GLOSS = /^(variant of|old variant|surname|CL:|used in|see |abbr\. for|erhua|Japanese variant|\(arch)|\d/i;

// A short gloss from the dictionary's entry for the reading: its first senses, up to 40 units.
export function cedictGloss(entries, numbered) {
  const want = numbered.toLowerCase().replace(/ü/g, 'u:').replace(/v/g, 'u:');
  const pick = (entries || []).filter((e) => e.pinyin.toLowerCase().replace(/ /g, '') === want.replace(/ /g, '')
    && e.pinyin === e.pinyin.toLowerCase());
  let gloss = '';
  for (const e of pick) {
    for (const d of e.defs) {
      if (NO_GLOSS.test(d) || /[\[\]\/\\0-9]/.test(d)) continue;
      const clean = d.replace(/\([^)]*\)/g, '').replace(/\s+/g, ' ').trim();
      if (!clean) continue;
      const next = gloss ? `${gloss}; ${clean}` : clean;
      if (next.length > 40) return gloss || clean.slice(0, 40).replace(/\s+\S*$/, '');
      gloss = next;
    }
    if (gloss) return gloss;
  }
  return gloss;
}

function readDetailOverrides() {
  const out = {};
  for (const line of fs.readFileSync(DETAILS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [c, radical, structure] = line.split('\t').map((s) => s.trim());
    out[c] = { radical, structure };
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
  for (const c of withReading) readings[c] = readingsOf(chars[c]);
  return { chars, radicals, list, withReading, readings };
}

export function buildCharacterTables(outDir) {
  const { chars, radicals, list, withReading, readings } = buildCharacterData();
  const cnchar = loadCncharRadicals();
  const overrides = readDetailOverrides();
  const { topWords } = loadFrequencies();
  const { dict } = loadCedict();

  writeFile(path.join(outDir, 'xxnr/3500.txt'), utf16Table(list.map((c) => c + ' ').join(''), false));

  const py = withReading.map((c) => ' ' + c + readings[c][0].replace(/g/g, 'ɡ')).join('') + ' \r\n';
  const ws = withReading.map((c) => ' ' + c + numberedName(readings[c][0])).join('') + ' \r\n';
  writeFile(path.join(outDir, 'py/py.txt'), utf16Table(py, true));
  writeFile(path.join(outDir, 'py/ws.txt'), utf16Table(ws, true));

  const records = ['部首 笔画 结构 英语 组词'];
  for (const c of list) {
    const f = chars[c];
    const known = overrides[c] || cnchar[c];
    const rs = (f.kRSUnicode || '').split(' ')[0].split('.')[0];
    const radical = known?.radical || radicals[rs] || c;
    const strokes = (f.kTotalStrokes || '').split(' ')[0];
    const structure = known?.structure || '独体';
    // The traditional form leads the gloss when there is exactly one.
    const tradVariants = (f.kTraditionalVariant || '').split(' ').filter(Boolean);
    const trad = tradVariants.length === 1 ? String.fromCodePoint(parseInt(tradVariants[0].slice(2), 16)) : c;
    const gloss = cedictGloss(dict[c], numberedName(readings[c][0]).replace(/0$/, '5'))
      || shortGloss(f.kDefinition) || c;
    const english = `${trad} ${gloss}`;
    let head = `${radical} ${strokes} ${structure} ${english} [`;
    const words = [];
    for (const w of topWords[c] || []) {
      if (w.length < 2 || w.length > 4 || !w.includes(c) || !/^[\u4e00-\u9fff]+$/.test(w)) continue;
      // Common words only: names of people and places are left out.
      if (!dict[w] || dict[w].every((e) => e.pinyin !== e.pinyin.toLowerCase())) continue;
      if ((head + [...words, w].join(' ')).length > 196 || words.length >= 12) break;
      words.push(w);
    }
    records.push(`${c} ${head}${words.join(' ')}`);
  }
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

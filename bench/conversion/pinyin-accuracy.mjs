// Scores readings of a text against its reviewed reference: Velmora's two readings (files of
// one syllable a line, one for each Chinese character) and pinyin-pro's, computed here. The
// last line gives the three shares of syllables equal to the reference.
//
//   node pinyin-accuracy.mjs TEXT REFERENCE WORDS CHARS
//
// REFERENCE is UTF-8: lines starting with "#" are comments; the rest is tone-marked syllables
// separated by blanks or line breaks, one for each Chinese character of TEXT in order
// (U+3400-4DBF, U+4E00-9FFF, U+F900-FAFF and 〇; everything else in TEXT has none). Our own
// references keep one line of readings for each line of text, which tools/content-check checks.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { pinyin } from 'pinyin-pro';

const [textFile, referenceFile, wordsFile, charsFile] = process.argv.slice(2);
if (!charsFile) throw new Error('usage: node pinyin-accuracy.mjs TEXT REFERENCE WORDS CHARS');
const isHan = (ch) => {
  const u = ch.charCodeAt(0);
  return (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xf900 && u <= 0xfaff) || u === 0x3007;
};
const norm = (s) => s.normalize('NFC').toLowerCase().replace(/\u0261/g, 'g').replace(/v/g, 'ü');
const syllables = (text) => text.split(/\s+/).filter(Boolean).map(norm);

const text = fs.readFileSync(textFile, 'utf8');
const chars = [...text].filter(isHan);
const reference = syllables(fs.readFileSync(referenceFile, 'utf8').split('\n').filter((l) => !l.startsWith('#')).join('\n'));
if (reference.length !== chars.length) {
  console.error(`pinyin-accuracy: the text has ${chars.length} Chinese characters, the reference ${reference.length} syllables`);
  process.exit(2);
}
const pro = pinyin(text, { type: 'all' }).filter((x) => isHan(x.origin)).map((x) => norm(x.pinyin || x.origin));
const version = createRequire(import.meta.url)('pinyin-pro/package.json').version;

function score(name, readings) {
  if (readings.length !== reference.length) {
    console.error(`pinyin-accuracy: ${name} gave ${readings.length} syllables for ${reference.length} characters`);
    process.exit(2);
  }
  const wrong = [];
  readings.forEach((r, i) => { if (r !== reference[i]) wrong.push(`${chars[i]} ${r} (${reference[i]})`); });
  const share = (100 * (reference.length - wrong.length)) / reference.length;
  console.log(`${name}: ${share.toFixed(2)} % (${wrong.length} of ${reference.length} differ)` +
    (wrong.length ? `: ${wrong.slice(0, 12).join(', ')}${wrong.length > 12 ? ', ...' : ''}` : ''));
  return share;
}

const w = score('word-aware', syllables(fs.readFileSync(wordsFile, 'utf8')));
const c = score('per-character', syllables(fs.readFileSync(charsFile, 'utf8')));
const p = score(`pinyin-pro ${version}`, pro);
console.log(`pinyin-accuracy: word-aware ${w.toFixed(2)} %, per-character ${c.toFixed(2)} %, ` +
  `pinyin-pro ${p.toFixed(2)} % of ${reference.length} syllables`);

// Checks a reviewed reading of a text for the pinyin accuracy benchmark: line N of the reading
// (comment lines starting with "#" not counted) gives one tone-marked syllable for each Chinese
// character of line N of the text, and each syllable is a reading the character has: one of
// its dictionary readings, the same in the neutral tone, 一 as yí or yì and 不 as bú (their tone
// changes), 儿 as the r of erhua, or a reading listed in `extra` ("字 reading").
import { pinyin } from 'pinyin-pro';
import { syllableProblems, unmark } from './pinyin.mjs';

// The characters the benchmark scores (bench/conversion/pinyin-accuracy.mjs).
const isHan = (c) => /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\u3007]/u.test(c);
const TONE_CHANGES = { 一: ['yí', 'yì'], 不: ['bú'] };

function isReadingOf(c, s, extra) {
  if (c === '儿' && s === 'r') return true;
  if (extra.has(`${c} ${s}`) || TONE_CHANGES[c]?.includes(s)) return true;
  const readings = pinyin(c, { multiple: true, type: 'array' });
  if (readings.includes(s)) return true;
  const [letters, tone] = unmark(s);
  return tone === 0 && readings.some((r) => unmark(r)[0] === letters);
}

// Problems as "line N: ..." with N the line of the reading; empty when the reading is sound.
export function referenceProblems(text, reference, { syllables, extra = new Set() }) {
  const textLines = text.replace(/\n$/, '').split('\n');
  const readingLines = reference.replace(/\n$/, '').split('\n')
    .map((line, i) => ({ line, number: i + 1 })).filter(({ line }) => !line.startsWith('#'));
  if (readingLines.length !== textLines.length) {
    return [`${readingLines.length} lines of readings for ${textLines.length} lines of text`];
  }
  const problems = [];
  textLines.forEach((t, i) => {
    const { line, number } = readingLines[i];
    const chars = [...t].filter(isHan);
    const readings = line.split(/\s+/).filter(Boolean);
    if (readings.length !== chars.length) {
      problems.push(`line ${number}: ${readings.length} syllables for the ${chars.length} characters of "${t.slice(0, 12)}…"`);
      return;
    }
    chars.forEach((c, k) => {
      const s = readings[k];
      const where = `line ${number}, ${c} (character ${k + 1})`;
      if (!(c === '儿' && s === 'r')) syllableProblems(s, syllables).forEach((p) => problems.push(`${where}: ${p}`));
      if (!isReadingOf(c, s, extra)) problems.push(`${where}: "${s}" is not a reading of ${c}`);
    });
  });
  return problems;
}

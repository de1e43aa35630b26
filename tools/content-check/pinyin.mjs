// Tone-marked pinyin syllables: splitting off the tone, where the mark belongs, and what makes a
// written syllable wrong.
import fs from 'node:fs';
import path from 'node:path';

const MARKS = { a: 'āáǎà', e: 'ēéěè', i: 'īíǐì', o: 'ōóǒò', u: 'ūúǔù', ü: 'ǖǘǚǜ' };
const UNMARK = {};
for (const [v, s] of Object.entries(MARKS)) [...s].forEach((c, i) => { UNMARK[c] = [v, i + 1]; });
const LETTERS = /^[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü]+$/;

// Lower-case letters with precomposed tone marks only.
export const isPinyinLetters = (s) => s === s.normalize('NFC') && LETTERS.test(s);

// The letters without the mark, and the tone (0 for the neutral tone).
export function unmark(s) {
  let tone = 0, out = '';
  for (const c of s) { if (UNMARK[c]) { out += UNMARK[c][0]; tone = UNMARK[c][1]; } else out += c; }
  return [out, tone];
}
// Standard placement: a or e, else the o of ou, else the last vowel.
export function mark(letters, tone) {
  if (!tone) return letters;
  let i = letters.indexOf('a');
  if (i < 0) i = letters.indexOf('e');
  if (i < 0 && letters.includes('ou')) i = letters.indexOf('o');
  if (i < 0) for (let k = letters.length - 1; k >= 0; k--) if ('iouü'.includes(letters[k])) { i = k; break; }
  return letters.slice(0, i) + MARKS[letters[i]][tone - 1] + letters.slice(i + 1);
}

// The Mandarin syllables without tones, from the program's syllable table.
export function loadSyllables(root) {
  return new Set(fs.readFileSync(path.join(root, 'src/resources/tables/syllable_characters.txt'), 'utf8')
    .trim().split(/\s+/).map((e) => e.replace(/[^a-zü]/g, '')));
}

// What is wrong with one written syllable; empty when nothing is.
export function syllableProblems(s, syllables) {
  if (!isPinyinLetters(s)) return [`"${s}" is not lower-case pinyin with precomposed marks`];
  const [letters, tone] = unmark(s);
  const problems = [];
  if (!syllables.has(letters)) problems.push(`"${s}" is not a Mandarin syllable`);
  if (mark(letters, tone) !== s) problems.push(`tone mark of "${s}" misplaced (want ${mark(letters, tone)})`);
  if (/^[jqxy]ü/.test(letters)) problems.push(`"${s}" keeps the dots after j, q, x or y`);
  return problems;
}

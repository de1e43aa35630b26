// The grading of the lessons: sentence length (Chinese characters of a sentence, speaker's name
// and punctuation aside) rises smoothly from lesson 1 to 54, the first lessons are made of
// HSK 1 words in short lines, and the beginner lessons draw their new words from HSK 1 and 2.
import fs from 'node:fs';

export const GRADING = {
  // Lessons 1 to 6: lines of 2 to 8 characters, 8 to 10 new words, most of them HSK 1.
  first: { lessons: 6, chars: [2, 8], words: [8, 10], hsk1Share: 0.6 },
  // Lessons 1 to 18: at least half of each lesson's new words, and 60 % of them all, HSK 1-2.
  beginner: { lessons: 18, lessonShare: 0.5, bandShare: 0.6 },
  // The mean sentence length of neighbouring lessons differs by 3 characters at most, and
  // the mean of each run of six lessons exceeds that of the run before by a character or more.
  maxStep: 3,
  run: 6,
  runRise: 1,
};

const HAN = /[\u3400-\u9fff\u3007]/gu;
export const sentenceLength = (chinese) => (chinese.match(HAN) ?? []).length;

// The HSK level (1 to 6) of each word: the word list of the data builder's sources with the
// reviewed additions of content/hsk/extra-words.tsv.
export function hskLevelMap(levels, extraWordsFile) {
  const map = new Map();
  levels.forEach((words, i) => words.forEach((w) => { if (!map.has(w)) map.set(w, i + 1); }));
  if (extraWordsFile && fs.existsSync(extraWordsFile)) {
    for (const line of fs.readFileSync(extraWordsFile, 'utf8').split('\n')) {
      if (!line.trim() || line.startsWith('#')) continue;
      const [w, level] = line.split('\t').map((x) => x.trim());
      map.set(w, Number(level));
    }
  }
  return map;
}

// A word's level; an erhua form takes the level of its word without 儿. 0: not in HSK 1-6.
export function levelOf(word, levels) {
  return levels.get(word) ?? (word.endsWith('儿') && word.length > 1 ? levels.get(word.slice(0, -1)) : undefined) ?? 0;
}

const mean = (xs) => (xs.length ? xs.reduce((a, b) => a + b, 0) / xs.length : 0);

// lessons: [{ n, sentences: [chinese], words: [word] }] in lesson order. Returns the report
// lines and the broken rules.
export function gradeLessons(lessons, levels, rules = GRADING) {
  const errors = [];
  const rows = lessons.map(({ n, sentences, words }) => {
    const lengths = sentences.map(sentenceLength);
    const wordLevels = words.map((w) => ({ word: w, level: levelOf(w, levels) }));
    return { n, lengths, mean: mean(lengths), words: wordLevels };
  });
  const share = (ws, top) => (ws.length ? ws.filter((w) => w.level && w.level <= top).length / ws.length : 0);
  const pct = (x) => `${Math.round(100 * x)} %`;
  for (const r of rows) {
    if (r.n <= rules.first.lessons) {
      const [lo, hi] = rules.first.chars;
      r.lengths.forEach((len, k) => {
        if (len < lo || len > hi) errors.push(`lesson ${r.n}: sentence ${k + 1} has ${len} characters, not ${lo} to ${hi}`);
      });
      const [wlo, whi] = rules.first.words;
      if (r.words.length < wlo || r.words.length > whi) errors.push(`lesson ${r.n}: ${r.words.length} new words, not ${wlo} to ${whi}`);
      if (share(r.words, 1) < rules.first.hsk1Share) errors.push(`lesson ${r.n}: ${pct(share(r.words, 1))} of the new words are HSK 1, less than ${pct(rules.first.hsk1Share)}`);
    }
    if (r.n <= rules.beginner.lessons && share(r.words, 2) < rules.beginner.lessonShare) {
      errors.push(`lesson ${r.n}: ${pct(share(r.words, 2))} of the new words are HSK 1-2, less than ${pct(rules.beginner.lessonShare)}`);
    }
  }
  const beginnerWords = rows.filter((r) => r.n <= rules.beginner.lessons).flatMap((r) => r.words);
  if (share(beginnerWords, 2) < rules.beginner.bandShare) {
    errors.push(`lessons 1-${rules.beginner.lessons}: ${pct(share(beginnerWords, 2))} of the new words are HSK 1-2, less than ${pct(rules.beginner.bandShare)}`);
  }
  for (let i = 1; i < rows.length; i++) {
    const step = rows[i].mean - rows[i - 1].mean;
    if (rows[i].n === rows[i - 1].n + 1 && Math.abs(step) > rules.maxStep) {
      errors.push(`lessons ${rows[i - 1].n}-${rows[i].n}: the mean sentence length changes by ${step.toFixed(1)} characters, more than ${rules.maxStep}`);
    }
  }
  const runs = [];
  for (let i = 0; i < rows.length; i += rules.run) runs.push(rows.slice(i, i + rules.run));
  for (let k = 1; k < runs.length; k++) {
    const [a, b] = [runs[k - 1], runs[k]].map((run) => mean(run.flatMap((r) => r.lengths)));
    if (b < a + rules.runRise) {
      errors.push(`lessons ${runs[k][0].n}-${runs[k].at(-1).n}: mean sentence length ${b.toFixed(1)}, not ${rules.runRise} above the ${a.toFixed(1)} of lessons ${runs[k - 1][0].n}-${runs[k - 1].at(-1).n}`);
    }
  }

  const report = rows.map((r) => {
    const levelsText = r.words.map((w) => `${w.word}${w.level || '-'}`).join(' ');
    return `lesson ${String(r.n).padStart(2)}: ${String(r.lengths.length).padStart(2)} sentences, mean ${r.mean.toFixed(1).padStart(4)} `
      + `(${Math.min(...r.lengths)}-${Math.max(...r.lengths)}), ${r.words.length} new words, HSK 1 ${pct(share(r.words, 1))}, HSK 1-2 ${pct(share(r.words, 2))}: ${levelsText}`;
  });
  for (const [from, to] of [[1, 18], [19, 36], [37, 54]]) {
    const band = rows.filter((r) => r.n >= from && r.n <= to);
    if (!band.length) continue;
    const ws = band.flatMap((r) => r.words);
    report.push(`lessons ${from}-${to}: mean sentence length ${mean(band.flatMap((r) => r.lengths)).toFixed(1)}, `
      + `${ws.length} new words, ${pct(share(ws, 1))} HSK 1, ${pct(share(ws, 2))} HSK 1-2`);
  }
  return { report, errors };
}

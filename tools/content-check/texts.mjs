// Every place where the learner reads pinyin, as { where, chinese, pinyin, notation, title }:
// notation 'words' for running text (words apart, syllables of a word together), 'syllables'
// where the syllable player reads it (every syllable apart). `title` marks headings, whose
// words may all start with a capital.
import fs from 'node:fs';
import path from 'node:path';
import { lessonSources, dialogSources, parseSource } from '../dataset/steps/lessons.mjs';

const read = (file) => fs.readFileSync(file, 'utf8').replace(/\r/g, '').split('\n');
const HAN_RUN = /[\u3400-\u9fff\u3007][\u3400-\u9fff\u3007，。！？、：；“”‘’（）…—]*/gu;

// Examples in the notes: a Chinese sentence followed by its pinyin. The pinyin runs from the
// Chinese to the first English word; what cannot be read as the Chinese's pinyin is skipped
// by the caller (notes are free text).
export function noteExamples(notes) {
  const out = [];
  notes.split('\n').forEach((line, i) => {
    for (const m of line.matchAll(HAN_RUN)) {
      const after = line.slice(m.index + m[0].length).replace(/^[\s(（]+/u, '');
      if (!after || /^[\u3400-\u9fff]/u.test(after)) continue;
      out.push({ line: i, chinese: m[0], after });
    }
  });
  return out;
}

export function lessonTexts(root) {
  const out = [];
  for (const { n, file } of lessonSources(path.join(root, 'content/lessons'))) {
    const rel = path.relative(root, file);
    const p = parseSource(fs.readFileSync(file, 'utf8'), 'lesson');
    const notesLine = fs.readFileSync(file, 'utf8').split('\n').findIndex((l) => l.trim() === '[notes]') + 2;
    if (p.header.title) out.push({ where: `${rel} title`, chinese: p.header.title, pinyin: p.header.pinyin ?? '', notation: 'words', title: true });
    for (const s of p.sentences) out.push({ where: `${rel}:${s.line}`, chinese: s.chineseBody, pinyin: s.pinyinBody, notation: 'words' });
    for (const w of p.words) if (!w.heading) out.push({ where: `${rel}:${w.line}`, chinese: w.word, pinyin: w.pinyin, notation: 'words', list: true });
    for (const e of noteExamples(p.notes)) out.push({ where: `${rel}:${notesLine + e.line} (notes)`, chinese: e.chinese, pinyin: e.after, notation: 'words', note: true });
  }
  return out;
}

export function dialogTexts(root) {
  const out = [];
  for (const { file } of dialogSources(path.join(root, 'content/dialogs'))) {
    const rel = path.relative(root, file);
    const p = parseSource(fs.readFileSync(file, 'utf8'), 'dialog');
    if (p.header.title) out.push({ where: `${rel} title`, chinese: p.header.title, pinyin: p.header.pinyin ?? '', notation: 'words', title: true });
    for (const s of p.sentences) out.push({ where: `${rel}:${s.line}`, chinese: s.chineseBody, pinyin: s.pinyinBody, notation: 'words' });
    for (const w of p.words) out.push({ where: `${rel}:${w.line}`, chinese: w.word, pinyin: w.pinyin, notation: 'words', list: true });
  }
  return out;
}

// Tongue twisters (a line of Chinese, then its pinyin) and the idioms' headings.
export function readingTexts(root) {
  const out = [];
  const dir = path.join(root, 'content/reading');
  for (const f of fs.readdirSync(path.join(dir, 'twisters')).sort()) {
    const rel = `content/reading/twisters/${f}`;
    const lines = read(path.join(dir, 'twisters', f));
    lines.forEach((l, i) => {
      if (i > 0 && /[\u3400-\u9fff]/u.test(l) && lines[i + 1]) {
        out.push({ where: `${rel}:${i + 2}`, chinese: l, pinyin: lines[i + 1], notation: 'words' });
      }
    });
  }
  for (const f of fs.readdirSync(path.join(dir, 'idioms')).sort()) {
    const [chinese, pinyin] = read(path.join(dir, 'idioms', f));
    out.push({ where: `content/reading/idioms/${f}:2`, chinese, pinyin, notation: 'words' });
  }
  return out;
}

// The exercise lists (a two-character word and its two syllables), the polyphonic
// characters' readings and examples, and the picture cards.
export function syllableTexts(root) {
  const out = [];
  const ex = path.join(root, 'content/exercise');
  for (const sub of ['', 'by']) {
    for (const f of fs.readdirSync(path.join(ex, sub)).filter((x) => x.endsWith('.txt')).sort()) {
      read(path.join(ex, sub, f)).forEach((l, i) => {
        const m = /^([\u3400-\u9fff]{2})(.+)$/u.exec(l);
        if (m) out.push({ where: `content/exercise/${sub ? `${sub}/` : ''}${f}:${i + 1}`, chinese: m[1], pinyin: m[2], notation: 'syllables' });
      });
    }
  }
  read(path.join(ex, 'dyz/dyz.txt')).forEach((l, i) => {
    for (const m of l.matchAll(/([\u3400-\u9fff]+)\[([^\]]+)\]/gu)) {
      out.push({ where: `content/exercise/dyz/dyz.txt:${i + 1}`, chinese: m[1], pinyin: m[2], notation: 'syllables' });
    }
  });
  read(path.join(root, 'content/picture/cards.tsv')).forEach((l, i) => {
    if (!l.trim() || l.startsWith('#')) return;
    const [, chinese, , pinyin] = l.split('\t');
    out.push({ where: `content/picture/cards.tsv:${i + 1}`, chinese, pinyin, notation: 'syllables' });
  });
  return out;
}

// The HSK page's records as the data builder makes them.
export async function hskTexts() {
  const { buildHskRecords } = await import('../dataset/steps/hsk.mjs');
  return buildHskRecords().map((r, i) => ({ where: `HSK record ${i + 1} (${r.key})`, chinese: r.word, pinyin: r.pinyin, notation: 'syllables' }));
}

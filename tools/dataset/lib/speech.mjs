// Sentence speech in our voices, for lesson and dialogue lines.
//
//   await speakSentence({ pinyin, voice }, outMp3Path)
//     pinyin: one line of tone-marked pinyin as a textbook prints it: words separated by
//       spaces, syllables of a word written together ("Qǐngwèn", "Xī'ān", "yī-èr"),
//       punctuation kept ("Nǐ hǎo! Qǐngwèn, zhèr kěyǐ huàn qián ma?"), erhua written on its
//       syllable ("zhèr", "yìdiǎnr"), 一 and 不 already in their changed tones, no speaker
//       name. Capitals are fine. Third-tone sandhi is applied here.
//     voice: 'm', 'f' (the main male and female voice), 'm2', 'f2' (a second, lower male
//       and a second, softer and lower female voice).
//     Writes a mono MP3 (22 050 Hz, 64 kbit/s) to outMp3Path and resolves to
//       { seconds, syllables: [{ syllable, tone, start, end }] } (spoken tone and times in
//       seconds within the file). Throws on an unknown voice or on a word that is not pinyin.
//     Results are kept in tools/.cache/speech under a hash of the line, the voice and this
//     module's recipe; a repeated call only copies the file. Calls may overlap: the work is
//     spread over the cores.
//
//   sentenceSyllables(pinyin) gives what a line will say without speaking it: a list of
//     { syllable, letters, tone (as written), spoken (after sandhi), word, pauseAfter }
//     where pauseAfter is '', ',' or '.'; it throws like speakSentence on a bad word.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { spawn, execFileSync } from 'node:child_process';
import { cacheRoot, hash, rootDir } from './io.mjs';
import { splitMarked } from './pinyin.mjs';
import { readWav, wavBuffer, trim, levelOut } from './wav.mjs';
import { VOICES, rawSyllable, espeak } from './voice.mjs';
import { TONES, NEUTRAL_AFTER, levelHz } from './tones.mjs';
import { pitchMarks, psola } from './psola.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const RATE = 22050;
// espeak-ng's speaking rate for the syllables of connected speech.
const SPEED = 165;

// Silences (seconds) between the syllables of a word (a small overlap), between words,
// at a comma and at the end of a sentence.
const JOIN = { syllable: -0.012, word: 0.045, ',': 0.24, '.': 0.45 };
const LEAD = 0.06, TAIL = 0.25;

let syllableSet = null;
function syllables() {
  if (!syllableSet) {
    const text = fs.readFileSync(path.join(rootDir, 'src/resources/tables/syllable_characters.txt'), 'utf8');
    syllableSet = new Set(text.trim().split(/\s+/).map((e) => e.replace(/[^a-zü]/g, '')).filter(Boolean));
  }
  return syllableSet;
}

const SHORT_PAUSE = /[,，、;；:：—–]/;
const LONG_PAUSE = /[.。!！?？…]/;

// Splits one written word (no spaces) into marked syllables: every part must be a Mandarin
// syllable with at most one tone mark; the longest first syllable that leaves a parsable rest
// wins; a final "r" after a full syllable is erhua.
function splitWord(word) {
  const parts = word.split(/['’\-]/).filter(Boolean);
  const out = [];
  for (const part of parts) {
    const s = splitPart(part);
    if (!s) throw new Error(`not pinyin: "${word}"`);
    out.push(...s);
  }
  return out;
}

function splitPart(part) {
  const set = syllables();
  const memo = new Map();
  const go = (i) => {
    if (i === part.length) return [];
    if (memo.has(i)) return memo.get(i);
    let found = null;
    for (let j = Math.min(part.length, i + 7); j > i && !found; j--) {
      const piece = part.slice(i, j);
      const { letters, tone } = splitMarked(piece);
      const marks = [...piece.normalize('NFD')].filter((c) => /[\u0300-\u030c]/.test(c) && c !== '\u0308').length;
      if (marks > 1) continue;
      const erhua = j === part.length && letters.length > 1 && letters.endsWith('r') && letters !== 'er'
        && set.has(letters.slice(0, -1));
      if (!set.has(letters) && !erhua) continue;
      const rest = go(j);
      if (rest) found = [{ syllable: piece, letters, tone }, ...rest];
    }
    memo.set(i, found);
    return found;
  };
  return go(0);
}

// Third-tone sandhi over the syllables of one phrase (between pauses): in a run of third
// tones every one but the last is said in tone 2 (words run together inside a phrase); a third
// tone before any other tone is a half third tone ('h').
function sandhi(phrase) {
  const spoken = phrase.map((s) => s.tone);
  for (let i = 0; i + 1 < phrase.length; i++) if (phrase[i].tone === 3 && phrase[i + 1].tone === 3) spoken[i] = 2;
  for (let i = 0; i + 1 < phrase.length; i++) if (spoken[i] === 3) spoken[i] = 'h';
  return spoken;
}

export function sentenceSyllables(pinyin) {
  const text = pinyin.normalize('NFC').replace(/ɡ/g, 'g');
  const out = [];
  let word = 0;
  for (const token of text.match(/[A-Za-zÀ-ɏ\u0300-\u036f'’\-]+|[^\sA-Za-zÀ-ɏ\u0300-\u036f]/g) || []) {
    if (/^[A-Za-zÀ-ɏ\u0300-\u036f]/.test(token)) {
      for (const s of splitWord(token.toLowerCase())) out.push({ ...s, word, pauseAfter: '' });
      word++;
      continue;
    }
    const pause = LONG_PAUSE.test(token) ? '.' : SHORT_PAUSE.test(token) ? ',' : '';
    if (pause && out.length && out.at(-1).pauseAfter !== '.') out.at(-1).pauseAfter = pause;
  }
  let start = 0;
  for (let i = 0; i < out.length; i++) {
    if (out[i].pauseAfter || i === out.length - 1) {
      const phrase = out.slice(start, i + 1);
      sandhi(phrase).forEach((t, k) => { phrase[k].spoken = t; });
      start = i + 1;
    }
  }
  return out;
}

// A syllable's recording in a voice: trimmed, its loudness levelled, its periods marked.
const units = new Map();
function unit(letters, voice) {
  const id = `${voice}:${letters}`;
  if (!units.has(id)) {
    units.set(id, rawSyllable(letters, voice, { rate: SPEED }).then((file) => {
      const { rate, x } = readWav(fs.readFileSync(file));
      if (rate !== RATE) throw new Error(`espeak-ng wrote ${rate} Hz`);
      let y = trim(x, rate);
      // The recording is on one level pitch: the search stays near it.
      const level = VOICES[voice].level;
      const marks = pitchMarks(y, rate, { minHz: level * 0.65, maxHz: level * 1.5 });
      const voiced = marks.filter((m) => m.voiced);
      const span = voiced.length > 1 ? [voiced[0].pos, Math.min(y.length, voiced.at(-1).pos + voiced.at(-1).T)] : [0, y.length];
      y = levelOut(y, rate, [span[0] / rate, span[1] / rate]);
      // Even loudness: the voiced part of every syllable at one RMS.
      let e = 0;
      for (let i = span[0]; i < span[1]; i++) e += y[i] * y[i];
      const gain = 0.12 / Math.sqrt(e / Math.max(1, span[1] - span[0]) + 1e-12);
      for (let i = 0; i < y.length; i++) y[i] *= gain;
      return { x: y, marks, span };
    }));
  }
  return units.get(id);
}

const SONORANT = /^(m|n|l|r)(?!g?r?$)/;

// The pitch contour (Hz at output seconds) of one syllable in its place in the sentence.
function contour(s, prev, u, stretch, voice, decline) {
  const v = VOICES[voice];
  const scale = { top: v.top * 2 ** (-decline / 12), span: v.span * 0.85 };
  let shape = TONES[s.spoken];
  if (s.spoken === 0) {
    const level = NEUTRAL_AFTER[prev ?? 0];
    shape = [[0, level], [1, level - 0.6]];
  }
  const vs = (u.span[0] / RATE) * stretch, ve = (u.span[1] / RATE) * stretch;
  const onset = SONORANT.test(s.letters) ? Math.min(vs + 0.05, vs + 0.3 * (ve - vs)) : vs;
  const pts = [[vs, shape[0][1]], ...shape.map(([f, l]) => [onset + f * (ve - onset), l])];
  return (t) => {
    if (t <= pts[0][0]) return levelHz(pts[0][1], scale);
    for (let i = 1; i < pts.length; i++) {
      if (t <= pts[i][0]) {
        const [t0, l0] = pts[i - 1], [t1, l1] = pts[i];
        return levelHz(l0 + (l1 - l0) * ((t - t0) / Math.max(1e-6, t1 - t0)), scale);
      }
    }
    return levelHz(pts.at(-1)[1], scale);
  };
}

// How long each syllable is said: a little shorter inside a word, longer before a pause,
// short in the neutral tone.
function stretchOf(s, next) {
  let k = !next || next.word !== s.word ? 1.0 : 0.88;
  if (s.pauseAfter || !next) k = 1.2;
  if (s.spoken === 0) k *= 0.7;
  if (s.spoken === 3) k *= 1.1;
  return k;
}

async function render(pinyin, voice) {
  const list = sentenceSyllables(pinyin);
  if (!list.length) throw new Error(`nothing to say in "${pinyin}"`);
  const us = await Promise.all(list.map((s) => unit(s.letters, voice)));
  const pieces = [];
  let phraseStart = 0;
  list.forEach((s, i) => {
    const next = list[i + 1];
    const stretch = stretchOf(s, next);
    // Declination: the pitch sinks by up to 1.5 semitones over a phrase.
    let phraseEnd = i;
    while (phraseEnd < list.length - 1 && !list[phraseEnd].pauseAfter) phraseEnd++;
    const decline = 1.5 * (i - phraseStart) / Math.max(1, phraseEnd - phraseStart);
    const hz = contour(s, list[i - 1]?.spoken, us[i], stretch, voice, decline);
    const y = psola(us[i].x, RATE, us[i].marks, stretch, hz);
    if (s.spoken === 0) for (let j = 0; j < y.length; j++) y[j] *= 0.75;
    const gap = !next ? TAIL : s.pauseAfter ? JOIN[s.pauseAfter] : next.word !== s.word ? JOIN.word : JOIN.syllable;
    pieces.push({ y, gap });
    if (s.pauseAfter) phraseStart = i + 1;
  });
  let total = Math.round(LEAD * RATE);
  const starts = pieces.map(({ y, gap }) => { const at = total; total = Math.max(at + 1, at + y.length + Math.round(gap * RATE)); return at; });
  const out = new Float32Array(total);
  const fade = Math.round(0.008 * RATE);
  pieces.forEach(({ y }, i) => {
    for (let j = 0; j < y.length; j++) {
      const g = Math.min(1, (j + 1) / fade, (y.length - j) / fade);
      if (starts[i] + j < out.length) out[starts[i] + j] += y[j] * g;
    }
  });
  let peak = 0;
  for (const v of out) peak = Math.max(peak, Math.abs(v));
  const gain = peak > 0 ? 10 ** (-1 / 20) / peak : 1;
  for (let j = 0; j < out.length; j++) out[j] *= gain;
  return {
    x: out,
    syllables: list.map((s, i) => ({
      syllable: s.syllable, tone: s.spoken, start: starts[i] / RATE, end: (starts[i] + pieces[i].y.length) / RATE,
    })),
  };
}

let recipe = null;
function recipeHash() {
  recipe ??= hash(...['speech.mjs', 'psola.mjs', 'voice.mjs', 'tones.mjs', 'wav.mjs', 'pinyin.mjs']
    .map((f) => fs.readFileSync(path.join(here, f))), espeak().id,
  execFileSync('lame', ['--version']).toString().split('\n')[0]);
  return recipe;
}

// At most one encoder per core at a time.
const slots = { free: Math.max(1, os.availableParallelism?.() ?? os.cpus().length), waiting: [] };
async function withSlot(fn) {
  if (slots.free === 0) await new Promise((r) => slots.waiting.push(r));
  else slots.free--;
  try { return await fn(); } finally {
    const next = slots.waiting.shift();
    if (next) next(); else slots.free++;
  }
}

function encode(x, mp3) {
  return new Promise((resolve, reject) => {
    const p = spawn('lame', ['--quiet', '-m', 'm', '-b', '64', '-', mp3], { stdio: ['pipe', 'ignore', 'pipe'] });
    const err = [];
    p.stderr.on('data', (d) => err.push(d));
    p.on('error', reject);
    p.on('close', (code) => (code === 0 ? resolve() : reject(new Error(`lame: ${Buffer.concat(err)}`))));
    p.stdin.end(wavBuffer(x, RATE));
  });
}

export async function speakSentence({ pinyin, voice }, outMp3Path) {
  if (!VOICES[voice]) throw new Error(`unknown voice "${voice}" (m, f, m2 or f2)`);
  if (typeof pinyin !== 'string') throw new Error('pinyin must be a string');
  const key = hash(recipeHash(), voice, pinyin.normalize('NFC'));
  const dir = path.join(cacheRoot, 'speech', key.slice(0, 2));
  const mp3 = path.join(dir, `${key}.mp3`), info = path.join(dir, `${key}.json`);
  if (!fs.existsSync(mp3) || !fs.existsSync(info)) {
    const { x, syllables: timing } = await withSlot(async () => {
      const r = await render(pinyin, voice);
      fs.mkdirSync(dir, { recursive: true });
      const tmp = `${mp3}.${process.pid}.${Math.random().toString(36).slice(2)}.tmp`;
      await encode(r.x, tmp);
      fs.renameSync(tmp, mp3);
      return r;
    });
    fs.writeFileSync(info, JSON.stringify({ seconds: x.length / RATE, syllables: timing }));
  }
  fs.mkdirSync(path.dirname(path.resolve(outMp3Path)), { recursive: true });
  fs.copyFileSync(mp3, outMp3Path);
  return JSON.parse(fs.readFileSync(info, 'utf8'));
}

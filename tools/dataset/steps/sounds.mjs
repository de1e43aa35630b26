// Syllable sounds: espeak-ng speaks each syllable on a level pitch in our voice; Praat lays the
// tone's pitch contour over the final by pitch-synchronous overlap-add (the formants stay
// where they are); the result is trimmed, its loudness evened out, and lame encodes it. Every
// step is deterministic, so the files come out the same on every machine. Click sounds are
// synthesised with sox.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { cacheRoot, hash, listFiles } from '../lib/io.mjs';
import { splitMarked, playerSoundName, spellingSoundName } from '../lib/pinyin.mjs';
import { readWav, wavBuffer, trim, voicedSpan, finish, levelOut } from '../lib/wav.mjs';
import { rawSyllable, espeak, VOICES } from '../lib/voice.mjs';
import { TONES, TONE_LENGTH, levelHz } from '../lib/tones.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const LIB = path.join(here, '../lib');
export const SAMPLE_RATE = 22050;
export const PRAAT_SCRIPT = path.join(LIB, 'tones.praat');

export function run(cmd, args, input) {
  return new Promise((resolve, reject) => {
    const p = spawn(cmd, args, { stdio: [input ? 'pipe' : 'ignore', 'ignore', 'pipe'] });
    const err = [];
    p.stderr.on('data', (d) => err.push(d));
    p.on('error', reject);
    p.on('close', (code) => (code === 0 ? resolve() : reject(new Error(`${cmd} ${args.join(' ')}: ${Buffer.concat(err)}`))));
    if (input) p.stdin.end(input);
  });
}

// Runs fn over items with as many at once as there are cores.
export async function pool(items, fn, workers = Math.max(1, os.availableParallelism?.() ?? os.cpus().length)) {
  let next = 0;
  await Promise.all(Array.from({ length: Math.min(workers, items.length) }, async () => {
    while (next < items.length) { const i = next++; await fn(items[i], i); }
  }));
}

const NASAL = /^(m|n|ng|hm|hng)$/i;

// Initials that are voiced: the tone starts on the vowel after them.
const SONORANT = /^(m|n|l|r)(?!g?$)/;

// Praat's text form of a tier of (time, value) points.
function tierText(kind, xmax, points) {
  return `File type = "ooTextFile"\nObject class = "${kind}"\n\nxmin = 0\nxmax = ${xmax}\n`
    + `points: size = ${points.length}\n`
    + points.map(([t, v], i) => `points [${i + 1}]:\n    number = ${t.toFixed(5)}\n    value = ${v.toFixed(4)}\n`).join('');
}

// The pitch points of a tone over a recording: level through a voiced initial, then the
// tone's shape over the final's voiced part.
export function tonePoints(letters, tone, x, rate, voice = VOICES.m, [vs, ve] = voicedSpan(x, rate)) {
  const shape = TONES[tone];
  const onset = SONORANT.test(letters) ? Math.min(vs + 0.07, vs + 0.3 * (ve - vs)) : vs;
  const points = [[vs, levelHz(shape[0][1], voice)]];
  for (const [f, level] of shape) points.push([onset + f * (ve - onset), levelHz(level, voice)]);
  return points.filter(([t], i) => i === 0 || t > points[i - 1][0] + 1e-4);
}

// Makes the sounds of the jobs into mp3Dir: level recordings, contours in Praat batches (one
// per core), then finishing and encoding.
async function synthesiseAll(jobs, mp3Dir, tmpDir) {
  // Each tone's length comes from espeak-ng's speaking rate: tone 3 long, the neutral tone short.
  // Syllabic nasals are spoken slower: a hum as long as a vowel.
  const speed = (job) => Math.round((NASAL.test(job.letters) ? 95 : 135) / TONE_LENGTH[job.tone]);
  const unitKey = (job) => `${job.letters.toLowerCase()}@${speed(job)}`;
  const units = [...new Map(jobs.map((j) => [unitKey(j), j])).values()];
  const cut = new Map();
  await pool(units, async (job) => {
    const raw = await rawSyllable(job.letters.toLowerCase(), 'm', { rate: speed(job) });
    const { rate, x } = readWav(fs.readFileSync(raw));
    const t = trim(x, rate);
    const span = voicedSpan(t, rate);
    const y = levelOut(t, rate, span);
    const work = path.join(tmpDir, `${hash(unitKey(job))}.wav`);
    fs.writeFileSync(work, wavBuffer(y, rate));
    cut.set(unitKey(job), { work, rate, x: y, span });
  });
  const lines = jobs.map((job, i) => {
    const { work, rate, x, span } = cut.get(unitKey(job));
    const tier = path.join(tmpDir, `${i}.PitchTier`);
    const points = tonePoints(job.letters.toLowerCase(), job.tone, x, rate, VOICES.m, span);
    fs.writeFileSync(tier, tierText('PitchTier', x.length / rate, points));
    return [work, tier, path.join(tmpDir, `${i}.out.wav`)].join('\t');
  });
  const workers = Math.max(1, os.availableParallelism?.() ?? os.cpus().length);
  const chunks = Array.from({ length: workers }, (_, w) => lines.filter((_, i) => i % workers === w)).filter((c) => c.length);
  await Promise.all(chunks.map((chunk, w) => {
    const list = path.join(tmpDir, `jobs-${w}.txt`);
    fs.writeFileSync(list, chunk.join('\n') + '\n');
    return run('praat', ['--run', '--no-pref-files', PRAAT_SCRIPT, list]);
  }));
  await pool(jobs, async (job, i) => {
    const { rate, x } = readWav(fs.readFileSync(path.join(tmpDir, `${i}.out.wav`)));
    const mp3 = path.join(mp3Dir, job.name + '.mp3');
    await encodeMp3(finish(trim(x, rate), rate), rate, mp3);
  });
}

// Encodes mono samples as the data set's MP3s (22 050 Hz, 48 kbit/s), written atomically.
export async function encodeMp3(x, rate, mp3, kbps = 48) {
  const tmp = `${mp3}.${process.pid}.tmp`;
  await run('lame', ['--quiet', '-m', 'm', '-b', String(kbps), '--resample', '22.05', '-', tmp], wavBuffer(x, rate));
  fs.renameSync(tmp, mp3);
}

// Every sound name with the letters and tone to speak for it.
export class SoundList {
  constructor() { this.jobs = new Map(); }
  add(name, letters, tone) {
    if (!this.jobs.has(name)) this.jobs.set(name, { name, letters, tone });
  }
  // A syllable of the spelling tables in all five tones, under every name a page asks for it.
  addSpellingSyllable(syllable) {
    for (let tone = 0; tone <= 4; tone++) {
      this.add(syllable.replace(/ü/g, 'v') + tone, syllable, tone);
      if (tone === 0) this.add(syllable + '0', syllable, 0);
      if (syllable === 'lüe' || syllable === 'nüe') this.add(syllable.replace('ü', 'u') + tone, syllable, tone);
    }
    if (syllable === 'lüe') this.add(spellingSoundName('lüe', 4), 'lüe', 4);
  }
  // A tone-marked syllable as the syllable player names it (nothing when it names no file).
  addMarked(syllable) {
    const name = playerSoundName(syllable);
    if (!name) return null;
    const { letters, tone } = splitMarked(syllable.replace(/ɡ/g, 'g'));
    this.add(name, letters, tone);
    return name;
  }
}

export async function buildSounds(list, outDir, log) {
  const key = hash(...listFiles(LIB).concat(fileURLToPath(import.meta.url)).sort().map((f) => fs.readFileSync(f)),
    espeak().id, execFileSync('lame', ['--version']).toString().split('\n')[0],
    execFileSync('praat', ['--version']).toString());
  const mp3Dir = path.join(cacheRoot, 'sounds', key);
  fs.mkdirSync(mp3Dir, { recursive: true });
  const jobs = [...list.jobs.values()].filter((j) => !fs.existsSync(path.join(mp3Dir, j.name + '.mp3')));
  if (jobs.length) {
    log(`synthesising ${jobs.length} of ${list.jobs.size} syllable sounds`);
    const tmpDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-sounds-'));
    try {
      await synthesiseAll(jobs, mp3Dir, tmpDir);
    } finally {
      fs.rmSync(tmpDir, { recursive: true, force: true });
    }
  }
  // Sounds of an older recipe are of no further use.
  for (const e of fs.readdirSync(path.join(cacheRoot, 'sounds'))) {
    if (e !== key) fs.rmSync(path.join(cacheRoot, 'sounds', e), { recursive: true, force: true });
  }
  const target = path.join(outDir, 'mp3');
  fs.mkdirSync(target, { recursive: true });
  let copied = 0;
  for (const name of list.jobs.keys()) {
    const from = path.join(mp3Dir, name + '.mp3');
    const to = path.join(target, name + '.mp3');
    const s = fs.statSync(from);
    try {
      const d = fs.statSync(to);
      if (d.size === s.size && d.mtimeMs === s.mtimeMs) continue;
    } catch { /* missing */ }
    fs.copyFileSync(from, to);
    fs.utimesSync(to, s.atime, s.mtime);
    copied++;
  }
  await clickSounds(target);
  return { total: list.jobs.size, synthesised: jobs.length, copied };
}

// Two short, soft clicks: a bright tick and a lower, rounder one.
async function clickSounds(dir) {
  const specs = {
    'sound1.wav': ['synth', '0.05', 'sine', '1800', 'sine', '2700', 'remix', '-', 'fade', 'q', '0.002', '0.05', '0.045', 'gain', '-n', '-14'],
    'sound2.wav': ['synth', '0.07', 'sine', '1100', 'sine', '1650', 'remix', '-', 'fade', 'q', '0.003', '0.07', '0.065', 'gain', '-n', '-16'],
  };
  for (const [name, effects] of Object.entries(specs)) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) continue;
    await run('sox', ['-R', '-n', '-r', '22050', '-c', '2', '-b', '16', file + '.tmp.wav', ...effects]);
    fs.renameSync(file + '.tmp.wav', file);
  }
}

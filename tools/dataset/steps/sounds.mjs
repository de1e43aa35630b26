// Syllable sounds: espeak-ng speaks each syllable on a level pitch; the tone's pitch contour
// is then laid over the voiced part with sox, silence trimmed, loudness evened out, and lame
// encodes the result. sox runs in repeatable mode (-R), so its dither, and with it every file,
// comes out the same on every machine. Click sounds are synthesised with sox.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { cacheRoot, hash, writeFile } from '../lib/io.mjs';
import { splitMarked, playerSoundName, spellingSoundName } from '../lib/pinyin.mjs';

const SELF = fs.readFileSync(fileURLToPath(import.meta.url));
export const SAMPLE_RATE = 22050;

// Pitch contours in cents against the level voice, as [start, end] over fractions of the
// voiced part: tone 1 high and level, 2 rising, 3 low and dipping, 4 falling from the top.
const CONTOURS = {
  0: [[0, -100], [1, -300]],
  1: [[0, 500], [1, 500]],
  2: [[0, 0], [0.2, 0], [1, 650]],
  3: [[0, -150], [0.5, -650], [0.7, -650], [1, -200]],
  4: [[0, 750], [0.1, 750], [1, -450]],
};

function run(cmd, args, opts = {}) {
  return new Promise((resolve, reject) => {
    const p = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'], ...opts });
    const err = [];
    p.stderr.on('data', (d) => err.push(d));
    p.on('error', reject);
    p.on('close', (code) => (code === 0 ? resolve() : reject(new Error(`${cmd} ${args.join(' ')}: ${Buffer.concat(err)}`))));
  });
}

// An espeak-ng data folder that is the system's plus one voice variant of our own.
function voiceDir() {
  const system = execFileSync('espeak-ng', ['--version']).toString().match(/Data at: (\S+)/)[1];
  const variant = 'language variant\nname velmora\ngender male\npitch 165 166\n';
  const dir = path.join(cacheRoot, 'espeak', hash(system, variant));
  const data = path.join(dir, 'espeak-ng-data');
  if (!fs.existsSync(path.join(data, 'voices', '!v', 'velmora'))) {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(path.join(data, 'voices', '!v'), { recursive: true });
    for (const e of fs.readdirSync(system)) if (e !== 'voices') fs.symlinkSync(path.join(system, e), path.join(data, e));
    for (const e of fs.readdirSync(path.join(system, 'voices'))) {
      if (e !== '!v') fs.symlinkSync(path.join(system, 'voices', e), path.join(data, 'voices', e));
    }
    for (const e of fs.readdirSync(path.join(system, 'voices', '!v'))) {
      fs.symlinkSync(path.join(system, 'voices', '!v', e), path.join(data, 'voices', '!v', e));
    }
    fs.writeFileSync(path.join(data, 'voices', '!v', 'velmora'), variant);
  }
  return { dir, id: hash(system, variant, execFileSync('espeak-ng', ['--version']).toString()) };
}

export function readWav(buf) {
  let p = 12, rate = 0, data = null;
  while (p + 8 <= buf.length) {
    const id = buf.toString('ascii', p, p + 4);
    let size = buf.readUInt32LE(p + 4);
    if (id === 'fmt ') rate = buf.readUInt32LE(p + 12);
    if (id === 'data') {
      size = Math.min(size, buf.length - p - 8);
      data = buf.subarray(p + 8, p + 8 + size);
      break;
    }
    p += 8 + size + (size & 1);
  }
  const n = data.length >> 1;
  const x = new Float32Array(n);
  for (let i = 0; i < n; i++) x[i] = data.readInt16LE(2 * i) / 32768;
  return { rate, x };
}

export function wavBuffer(x, rate) {
  const buf = Buffer.alloc(44 + x.length * 2);
  buf.write('RIFF', 0); buf.writeUInt32LE(36 + x.length * 2, 4); buf.write('WAVE', 8);
  buf.write('fmt ', 12); buf.writeUInt32LE(16, 16); buf.writeUInt16LE(1, 20); buf.writeUInt16LE(1, 22);
  buf.writeUInt32LE(rate, 24); buf.writeUInt32LE(rate * 2, 28); buf.writeUInt16LE(2, 32); buf.writeUInt16LE(16, 34);
  buf.write('data', 36); buf.writeUInt32LE(x.length * 2, 40);
  for (let i = 0; i < x.length; i++) buf.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(x[i] * 32767))), 44 + 2 * i);
  return buf;
}

// Cuts leading and trailing silence (20 ms frames below -40 dB of the loudest frame).
export function trim(x, rate) {
  const frame = Math.round(rate * 0.01);
  const rms = [];
  for (let s = 0; s < x.length; s += frame) {
    let e = 0;
    const end = Math.min(x.length, s + frame);
    for (let i = s; i < end; i++) e += x[i] * x[i];
    rms.push(Math.sqrt(e / Math.max(1, end - s)));
  }
  const limit = Math.max(...rms) * 0.01;
  const first = rms.findIndex((r) => r > limit);
  let last = rms.length - 1;
  while (last > first && rms[last] <= limit) last--;
  const from = Math.max(0, (first - 1) * frame);
  const to = Math.min(x.length, (last + 2) * frame);
  return x.subarray(from, to);
}

// The voiced stretch (in seconds): frames whose normalised autocorrelation shows a period.
export function voicedSpan(x, rate) {
  const win = Math.round(rate * 0.03), hop = Math.round(rate * 0.01);
  const lo = Math.floor(rate / 400), hi = Math.floor(rate / 80);
  let first = -1, last = -1;
  for (let s = 0, k = 0; s + win + hi < x.length; s += hop, k++) {
    let e0 = 0;
    for (let i = 0; i < win; i++) e0 += x[s + i] * x[s + i];
    if (e0 / win < 1e-4) continue;
    let best = 0;
    for (let l = lo; l <= hi; l++) {
      let c = 0, e1 = 0;
      for (let i = 0; i < win; i++) { c += x[s + i] * x[s + i + l]; e1 += x[s + i + l] * x[s + i + l]; }
      best = Math.max(best, c / Math.sqrt(e0 * e1 + 1e-12));
    }
    if (best > 0.7) { if (first < 0) first = k; last = k; }
  }
  const dur = x.length / rate;
  if (first < 0) return [0, dur];
  return [first * hop / rate, Math.min(dur, (last * hop + win) / rate)];
}

// sox bend arguments that move the pitch along the tone's contour over the voiced span.
export function bendArgs(tone, [vs, ve]) {
  const points = CONTOURS[tone];
  const span = Math.max(0.05, ve - vs);
  const args = [];
  let at = 0;
  let cents = 0;
  const step = (start, end, to) => {
    start = Math.max(start, at);
    const delta = Math.round(to - cents);
    if (Math.abs(delta) < 1 || end - start < 0.001) { cents = to; return; }
    args.push(`${(start - at).toFixed(4)},${delta},${(end - start).toFixed(4)}`);
    at = end;
    cents = to;
  };
  step(0, 0.004, points[0][1]);
  for (let i = 1; i < points.length; i++) {
    step(vs + points[i - 1][0] * span, vs + points[i][0] * span, points[i][1]);
  }
  return args.length ? ['bend', '-f', '50', ...args] : [];
}

// The level-pitch recording of a syllable, spoken once and shared by the tones that use it.
const speaking = new Map();
function speak(text, voice, rawDir) {
  const raw = path.join(rawDir, `${hash(text)}.wav`);
  if (!speaking.has(raw)) {
    speaking.set(raw, (async () => {
      if (fs.existsSync(raw)) return raw;
      const tmp = raw + `.${process.pid}.tmp`;
      await run('espeak-ng', [`--path=${voice.dir}`, '-v', 'cmn-latn-pinyin+velmora', '-s', '135', '-z', '-w', tmp, text]);
      fs.renameSync(tmp, raw);
      return raw;
    })());
  }
  return speaking.get(raw);
}

// The trimmed recording and its voiced span, worked out once per recording.
const prepared = new Map();
function prepare(raw, tmpDir) {
  if (!prepared.has(raw)) {
    const { rate, x } = readWav(fs.readFileSync(raw));
    const cut = trim(x, rate);
    const work = path.join(tmpDir, path.basename(raw));
    fs.writeFileSync(work, wavBuffer(cut, rate));
    prepared.set(raw, { work, span: voicedSpan(cut, rate) });
  }
  return prepared.get(raw);
}

async function synthesise(job, voice, rawDir, tmpDir, mp3) {
  const tone = job.tone;
  const raw = await speak(job.letters.toLowerCase() + (tone === 0 ? '5' : '1'), voice, rawDir);
  const { work, span } = prepare(raw, tmpDir);
  const effects = [...bendArgs(tone, span)];
  if (tone === 3) effects.push('tempo', '-s', '0.8');
  effects.push('rate', String(SAMPLE_RATE), 'norm', '-3', 'fade', 'q', '0.005', '-0', '0.03', 'pad', '0.02', '0.05');
  const tmpMp3 = mp3 + `.${process.pid}.tmp`;
  await new Promise((resolve, reject) => {
    const sox = spawn('sox', ['-R', work, '-t', 'wav', '-b', '16', '-', ...effects], { stdio: ['ignore', 'pipe', 'pipe'] });
    const lame = spawn('lame', ['--quiet', '-m', 'm', '-b', '48', '--resample', '22.05', '-', tmpMp3], { stdio: ['pipe', 'ignore', 'pipe'] });
    sox.stdout.pipe(lame.stdin);
    const err = [];
    sox.stderr.on('data', (d) => err.push(d));
    lame.stderr.on('data', (d) => err.push(d));
    let left = 2, failed = false;
    const done = (code) => {
      if (code !== 0) failed = true;
      if (--left === 0) (failed ? reject(new Error(`${job.name}: ${Buffer.concat(err)}`)) : resolve());
    };
    sox.on('close', done);
    lame.on('close', done);
  });
  fs.renameSync(tmpMp3, mp3);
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
  const voice = voiceDir();
  const key = hash(SELF, voice.id, execFileSync('lame', ['--version']).toString().split('\n')[0],
    execFileSync('sox', ['--version']).toString());
  const mp3Dir = path.join(cacheRoot, 'sounds', key);
  const rawDir = path.join(cacheRoot, 'espeak-raw', voice.id);
  const tmpDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-sounds-'));
  fs.mkdirSync(mp3Dir, { recursive: true });
  fs.mkdirSync(rawDir, { recursive: true });
  const jobs = [...list.jobs.values()].filter((j) => !fs.existsSync(path.join(mp3Dir, j.name + '.mp3')));
  if (jobs.length) log(`synthesising ${jobs.length} of ${list.jobs.size} syllable sounds`);
  const workers = Math.max(1, os.availableParallelism?.() ?? os.cpus().length);
  let next = 0;
  await Promise.all(Array.from({ length: workers }, async () => {
    while (next < jobs.length) {
      const job = jobs[next++];
      await synthesise(job, voice, rawDir, tmpDir, path.join(mp3Dir, job.name + '.mp3'));
    }
  }));
  fs.rmSync(tmpDir, { recursive: true, force: true });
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

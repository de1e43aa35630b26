// Our voices: espeak-ng's Mandarin pinyin voice with four variants of our own, each speaking
// a syllable on one level pitch near the middle of its range. The tones are laid over these
// recordings afterwards by pitch-synchronous overlap-add, which keeps the formants.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn, execFileSync } from 'node:child_process';
import { cacheRoot, hash } from './io.mjs';

// The level pitch each variant speaks at (`level`, as measured in Hz), and where its tones lie: `top` is the high level
// (tone 1) in Hz and `span` the distance to the lowest level in semitones.
export const VOICES = {
  m: { variant: 'gender male\npitch 118 119\nflutter 0\n', level: 110, top: 165, span: 11 },
  m2: {
    variant: 'gender male\npitch 100 101\nflutter 0\nformant 0 100 100 100\nformant 1 92 100 100\n'
      + 'formant 2 90 100 100\nformant 3 92 103 100\nformant 4 92 103 100\nformant 5 95 103 100\nroughness 2\n',
    level: 92, top: 132, span: 10,
  },
  f: {
    variant: 'gender female\npitch 215 216\nflutter 0\nformant 0 115 80 150\nformant 1 118 80 180\n'
      + 'formant 2 110 70 150\nformant 3 115 70 150\nformant 4 110 80 150\nformant 5 110 90 150\n',
    level: 207, top: 285, span: 10,
  },
  f2: {
    variant: 'gender female\npitch 185 186\nflutter 0\nformant 0 105 80 150\nformant 1 112 75 150\n'
      + 'formant 2 122 70 150\nformant 3 120 80 150\nformant 4 120 80 150\nformant 5 120 80 150\n'
      + 'breath 0 1 1 1 1 1 1 0\n',
    level: 177, top: 245, span: 9.5,
  },
};

// No more espeak-ng processes at once than there are cores.
let running = 0;
const queue = [];
async function run(cmd, args) {
  if (running >= Math.max(1, os.availableParallelism?.() ?? os.cpus().length)) await new Promise((r) => queue.push(r));
  else running++;
  try { return await spawnOnce(cmd, args); } finally {
    const next = queue.shift();
    if (next) next(); else running--;
  }
}

function spawnOnce(cmd, args) {
  return new Promise((resolve, reject) => {
    const p = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    const out = [], err = [];
    p.stdout.on('data', (d) => out.push(d));
    p.stderr.on('data', (d) => err.push(d));
    p.on('error', reject);
    p.on('close', (code) => (code === 0 ? resolve(Buffer.concat(out).toString())
      : reject(new Error(`${cmd} ${args.join(' ')}: ${Buffer.concat(err)}`))));
  });
}

let espeakData = null;
// An espeak-ng data folder: the system's, plus our variants.
export function espeak() {
  if (espeakData) return espeakData;
  const version = execFileSync('espeak-ng', ['--version']).toString();
  const system = version.match(/Data at: (\S+)/)[1];
  const variants = Object.fromEntries(Object.entries(VOICES).map(([id, v]) =>
    [id, `language variant\nname velmora-${id}\n${v.variant}`]));
  const id = hash(version, variants);
  const dir = path.join(cacheRoot, 'espeak', id);
  const data = path.join(dir, 'espeak-ng-data');
  const done = path.join(dir, '.done');
  if (!fs.existsSync(done)) {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(path.join(data, 'voices', '!v'), { recursive: true });
    for (const e of fs.readdirSync(system)) if (e !== 'voices') fs.symlinkSync(path.join(system, e), path.join(data, e));
    for (const e of fs.readdirSync(path.join(system, 'voices'))) {
      if (e !== '!v') fs.symlinkSync(path.join(system, 'voices', e), path.join(data, 'voices', e));
    }
    for (const e of fs.readdirSync(path.join(system, 'voices', '!v'))) {
      fs.symlinkSync(path.join(system, 'voices', '!v', e), path.join(data, 'voices', '!v', e));
    }
    for (const [v, text] of Object.entries(variants)) fs.writeFileSync(path.join(data, 'voices', '!v', `velmora-${v}`), text);
    fs.writeFileSync(done, '');
  }
  espeakData = { dir, id };
  return espeakData;
}

// Syllabic nasals, which the pinyin voice would read as bare consonants: spoken as phonemes.
const NASALS = { m: "'m-55", n: "'n-55", ng: "'N-55", hm: "h'm-55", hng: "h'N-55" };

// What espeak-ng is given for a syllable's letters (ü kept, erhua as a final "r").
async function spelling(letters) {
  if (NASALS[letters]) return `[[${NASALS[letters]}]]`;
  if (letters.length > 2 && letters.endsWith('r')) {
    // Erhua: the syllable's own phonemes with the r-colouring in place of a nasal coda.
    const base = letters.slice(0, -1);
    const { dir } = espeak();
    const ph = (await run('espeak-ng', [`--path=${dir}`, '-q', '-x', '-v', 'cmn-latn-pinyin', `${base}1`])).trim()
      .replace(/_\|?$/, '').replace(/_/g, '');
    return `[[${ph.replace(/(55)?[nN]$/, '$1')}r]]`;
  }
  return `${letters.replace(/ü/g, 'v')}1`;
}

// The level-pitch recording of a syllable in a voice (a WAV file in the cache), made once.
const speaking = new Map();
export function rawSyllable(letters, voice = 'm', { rate = 135 } = {}) {
  const { dir, id } = espeak();
  const folder = path.join(cacheRoot, 'espeak-raw', id);
  const file = path.join(folder, `${voice}-${rate}-${hash(letters)}.wav`);
  if (!speaking.has(file)) {
    speaking.set(file, (async () => {
      if (fs.existsSync(file)) return file;
      fs.mkdirSync(folder, { recursive: true });
      const tmp = `${file}.${process.pid}.tmp`;
      await run('espeak-ng', [`--path=${dir}`, '-v', `cmn-latn-pinyin+velmora-${voice}`, '-s', String(rate), '-z', '-w', tmp,
        await spelling(letters)]);
      fs.renameSync(tmp, file);
      return file;
    })());
  }
  return speaking.get(file);
}

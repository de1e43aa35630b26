// Builds Velmora's data folder from open sources: node tools/dataset/build.mjs OUT
// Each step's result is kept in tools/.cache under the hash of its inputs, so a run with
// nothing changed only checks hashes and copies what is missing from OUT.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { cachedStep, fileHash, hash, listFiles, rootDir, syncTree, toolDir, treeHash, key, writeFile } from './lib/io.mjs';
import { unihanInputs, JIEBA_DICT, loadCedict } from './lib/sources.mjs';
import { buildCharacterTables, DETAILS_FILE } from './steps/characters.mjs';
import { buildHskTable, OVERRIDES_FILE } from './steps/hsk.mjs';
import { buildCards, readCards, CARDS_FILE, CONVERT } from './steps/cards.mjs';
import { buildSounds, SoundList } from './steps/sounds.mjs';
import { buildStrokeAnimations, readSoundNames, WRITING_LESSONS_FILE } from './steps/strokes.mjs';
import { buildExercises, buildNotice, buildStandbyPage, descriptionSyllables, spellingSyllables, EXERCISE_DIR, FIXTURE_DIR } from './steps/texts.mjs';

const started = Date.now();
const out = path.resolve(process.argv[2] || path.join(rootDir, 'out/data'));
const log = (msg) => console.log(`[dataset ${((Date.now() - started) / 1000).toFixed(1)} s] ${msg}`);

const code = (...files) => hash(...[...files, ...listFiles(path.join(toolDir, 'lib'))].sort().map((f) => fs.readFileSync(f)));
const stepFile = (name) => path.join(toolDir, 'steps', `${name}.mjs`);
const lock = fileHash(path.join(toolDir, 'package-lock.json'));
const tool = (cmd, args) => { try { return execFileSync(cmd, args).toString().split('\n')[0]; } catch { return cmd; } };

const steps = [];

const chars = await cachedStep('characters', hash(code(stepFile('characters')), lock, key(), fileHash(DETAILS_FILE),
  ...unihanInputs().map(fileHash)), async (dir) => {
  const { list, readings } = buildCharacterTables(dir);
  writeFile(path.join(dir, '_readings.json'), JSON.stringify(list.map((c) => readings[c][0])));
});
steps.push(chars.dir);
log(`character tables ${chars.fresh ? 'built' : 'up to date'}`);

// Stroke animations of the writing lessons, named by the sound names of ws.txt.
const wsFile = path.join(chars.dir, 'py/ws.txt');
const strokes = await cachedStep('strokes', hash(code(stepFile('strokes')), lock, fileHash(WRITING_LESSONS_FILE),
  fileHash(wsFile)), (dir) => { buildStrokeAnimations(dir, readSoundNames(wsFile)); });
steps.push(strokes.dir);
log(`stroke animations ${strokes.fresh ? 'built' : 'up to date'}`);

const hsk = await cachedStep('hsk', hash(code(stepFile('hsk')), lock, key(), fileHash(JIEBA_DICT),
  fs.existsSync(OVERRIDES_FILE) ? fileHash(OVERRIDES_FILE) : ''), async (dir) => {
  const records = buildHskTable(dir);
  writeFile(path.join(dir, '_pinyin.json'), JSON.stringify(records.map((r) => r.pinyin)));
});
steps.push(hsk.dir);
log(`HSK words ${hsk.fresh ? 'built' : 'up to date'}`);

const cards = await cachedStep('cards', hash(code(stepFile('cards')), lock, fileHash(CARDS_FILE), tool(CONVERT, ['-version']),
  tool('rsvg-convert', ['--version'])), (dir) => buildCards(dir));
steps.push(cards.dir);
log(`picture cards ${cards.fresh ? 'built' : 'up to date'}`);

const bmpSource = path.join(rootDir, 'content/bmp');
const bmp = await cachedStep('bmp', hash(code(), treeHash(bmpSource), tool(CONVERT, ['-version'])), async (dir) => {
  for (const svg of fs.readdirSync(bmpSource).filter((f) => f.endsWith('.svg'))) {
    const png = path.join(dir, `_${svg}.png`);
    execFileSync('rsvg-convert', ['-w', '240', '-h', '240', '-o', png, path.join(bmpSource, svg)]);
    fs.mkdirSync(path.join(dir, 'bmp'), { recursive: true });
    execFileSync(CONVERT, [png, '-background', 'white', '-flatten', '-type', 'TrueColor',
      `BMP3:${path.join(dir, 'bmp', svg.replace(/\.svg$/, '.bmp'))}`]);
    fs.rmSync(png);
  }
});
steps.push(bmp.dir);
log(`mouth pictures ${bmp.fresh ? 'built' : 'up to date'}`);

// Small texts, made afresh every run.
const texts = await cachedStep('texts', hash(code(stepFile('texts')), treeHash(EXERCISE_DIR), treeHash(FIXTURE_DIR),
  loadCedict().date, String(Date.now())), async (dir) => {
  const { missing } = buildExercises(dir);
  if (missing.length) log(`exercise lists not written yet (stand-ins used where present): ${missing.length}`);
  buildStandbyPage(dir);
  buildNotice(dir, loadCedict().date);
});
steps.push(texts.dir);

// Sounds for every syllable any page can ask for.
const sounds = new SoundList();
for (const s of spellingSyllables()) sounds.addSpellingSyllable(s);
const marked = [
  ...descriptionSyllables(),
  ...buildExercisesSyllables(),
  ...JSON.parse(fs.readFileSync(path.join(hsk.dir, '_pinyin.json'), 'utf8')).flatMap((p) => p.split(' ')),
  ...[...readCards().values()].flat().flatMap((c) => c.pinyin.split(' ')),
  ...JSON.parse(fs.readFileSync(path.join(chars.dir, '_readings.json'), 'utf8')),
];
for (const s of marked) if (s) sounds.addMarked(s);
// Model sounds of the finals page that no spelling syllable covers.
for (const s of ['ēi', 'ōng']) sounds.addMarked(s);
const soundResult = await buildSounds(sounds, out, log);
log(`syllable sounds: ${soundResult.total} (${soundResult.synthesised} synthesised)`);

function buildExercisesSyllables() {
  const tmp = path.join(texts.dir, '_syllables');
  return buildExercises(tmp).syllables;
}

// Copy into the output and drop what no step produced in the folders this builder owns.
const produced = new Set();
for (const dir of steps) {
  for (const f of listFiles(dir)) {
    const rel = path.relative(dir, f);
    if (!rel.startsWith('_') && rel !== '.done') produced.add(rel);
  }
  syncTree(dir, out);
}
for (const name of sounds.jobs.keys()) produced.add(path.join('mp3', `${name}.mp3`));
produced.add('mp3/sound1.wav');
produced.add('mp3/sound2.wav');
for (const owned of ['py', 'hsk', 'xxnr', 'mp3', 'bmp', 'exercise', 'picture', 'swf']) {
  const dir = path.join(out, owned);
  if (!fs.existsSync(dir)) continue;
  for (const f of listFiles(dir)) if (!produced.has(path.relative(out, f))) fs.rmSync(f);
}
log(`data set ready in ${out}`);

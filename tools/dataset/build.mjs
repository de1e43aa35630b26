// Builds Velmora's data folder from open sources: node tools/dataset/build.mjs OUT
// Each step's result is kept in tools/.cache under the hash of its inputs, so a run with
// nothing changed only checks hashes and copies what is missing from OUT.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { cachedStep, fileHash, hash, listFiles, rootDir, syncTree, toolDir, treeHash, key, writeFile } from './lib/io.mjs';
import { unihanInputs, JIEBA_DICT, loadCedict, loadCcCedict } from './lib/sources.mjs';
import { buildCharacterTables, DETAILS_FILE } from './steps/characters.mjs';
import { buildHskTable, OVERRIDES_FILE } from './steps/hsk.mjs';
import { buildCards, readCards, ART_DIR, CARDS_FILE, CONVERT } from './steps/cards.mjs';
import { buildSounds, SoundList } from './steps/sounds.mjs';
import { buildReading, readingInputs } from './steps/reading.mjs';
import { buildDictionary, TEXT_READINGS_FILE } from './steps/dict.mjs';
import { buildStrokeAnimations, readSoundNames, WRITING_LESSONS_FILE } from './steps/strokes.mjs';
import { buildExercises, buildNotice, buildStandbyPage, descriptionSyllables, spellingSyllables, EXERCISE_DIR, FIXTURE_DIR } from './steps/texts.mjs';
import { buildLessons, LESSON_DIR, DIALOG_DIR, STROKES_MODULE } from './steps/lessons.mjs';
import { buildPinyinLessons, lessonSounds, FONTS, MOUTH_DIR, OUTLINES_SCRIPT } from './steps/flash.mjs';

const started = Date.now();
const out = path.resolve(process.argv[2] || path.join(rootDir, 'out/data'));
const log = (msg) => console.log(`[dataset ${((Date.now() - started) / 1000).toFixed(1)} s] ${msg}`);

const code = (...files) => hash(...[...files, ...listFiles(path.join(toolDir, 'lib'))].sort().map((f) => fs.readFileSync(f)));
const stepFile = (name) => path.join(toolDir, 'steps', `${name}.mjs`);
const lock = fileHash(path.join(toolDir, 'package-lock.json'));
const tool = (cmd, args) => { try { return execFileSync(cmd, args).toString().split('\n')[0]; } catch { return cmd; } };

const steps = [];

const chars = await cachedStep('characters', hash(code(stepFile('characters'), stepFile('senses')), lock, key(), treeHash(path.dirname(DETAILS_FILE)),
  fileHash(JIEBA_DICT),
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

const hsk = await cachedStep('hsk', hash(code(stepFile('hsk'), stepFile('senses')), lock, key(), fileHash(JIEBA_DICT),
  treeHash(path.dirname(OVERRIDES_FILE))), async (dir) => {
  const records = buildHskTable(dir);
  writeFile(path.join(dir, '_pinyin.json'), JSON.stringify(records.map((r) => r.pinyin)));
});
steps.push(hsk.dir);
log(`HSK words ${hsk.fresh ? 'built' : 'up to date'}`);

const cards = await cachedStep('cards', hash(code(stepFile('cards')), lock, fileHash(CARDS_FILE), treeHash(ART_DIR),
  tool(CONVERT, ['-version']),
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

// Characters alone read as the character tables' main readings.
const dict = await cachedStep('dict', hash(code(stepFile('dict'), stepFile('characters'), stepFile('senses')), lock, fileHash(JIEBA_DICT),
  fileHash(TEXT_READINGS_FILE), treeHash(path.dirname(DETAILS_FILE)), ...unihanInputs().map(fileHash)), (dir) => buildDictionary(dir));
steps.push(dict.dir);
log(`offline dictionary ${dict.fresh ? 'built' : 'up to date'}`);

// Small texts, made afresh every run.
const texts = await cachedStep('texts', hash(code(stepFile('texts')), treeHash(EXERCISE_DIR), treeHash(FIXTURE_DIR),
  loadCedict().date, String(Date.now())), async (dir) => {
  const { missing } = buildExercises(dir);
  if (missing.length) log(`exercise lists not written yet (stand-ins used where present): ${missing.length}`);
  buildStandbyPage(dir);
  buildNotice(dir, loadCedict().date, loadCcCedict().date);
});
steps.push(texts.dir);

// Lessons and dialogues with their sounds and stroke animations. The sound-name table of
// the character step names the animations; the speech and stroke builders join the key
// when they are present.
const optionalCode = (file) => (fs.existsSync(file) ? fileHash(file) : 'absent');
const lessons = await cachedStep('lessons', hash(code(stepFile('lessons')), lock, treeHash(LESSON_DIR), treeHash(DIALOG_DIR),
  path.basename(chars.dir), optionalCode(STROKES_MODULE)), async (dir) => {
  const made = await buildLessons(dir, { wsFile: path.join(chars.dir, 'py/ws.txt'), soundKey: hash(code(), lock), log });
  log(`lessons: ${made.lessons}, dialogues: ${made.dialogs}`);
});
steps.push(lessons.dir);
log(`lessons and dialogues ${lessons.fresh ? 'built' : 'up to date'}`);

// The reading page's idiom stories, poems, jokes and tongue twisters.
const reading = await cachedStep('reading', hash(code(stepFile('reading')), lock, ...readingInputs().map(fileHash)), async (dir) => {
  const counts = buildReading(dir);
  log(`reading texts: ${counts.idioms} idiom stories, ${counts.poems} poems, ${counts.jokes} jokes, ${counts.twisterLines} twister lines`);
});
steps.push(reading.dir);
log(`reading texts ${reading.fresh ? 'built' : 'up to date'}`);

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

// The animated pronunciation lessons, from the mouth pictures' sources and the model sounds.
const fontStamp = (file) => { const st = fs.statSync(file); return `${file}:${st.size}:${st.mtimeMs}`; };
const flash = await cachedStep('flash', hash(code(stepFile('flash')), lock, fileHash(OUTLINES_SCRIPT), treeHash(MOUTH_DIR),
  ...Object.values(FONTS).map((f) => fontStamp(f.font)), tool('/usr/bin/python3', ['-c', 'import fontTools; print(fontTools.version)']),
  ...lessonSounds().map((s) => fileHash(path.join(out, 'mp3', `${s}.mp3`)))), (dir) => {
  log(`pronunciation lessons: ${buildPinyinLessons(dir, path.join(out, 'mp3')).length}`);
});
steps.push(flash.dir);
log(`pronunciation lessons ${flash.fresh ? 'built' : 'up to date'}`);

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
for (const owned of ['py', 'hsk', 'xxnr', 'mp3', 'bmp', 'exercise', 'picture', 'lesson', 'dialog', 'cygs', 'Poems', 'xiaohua', 'dict', 'swf', 'pinyin']) {
  const dir = path.join(out, owned);
  if (!fs.existsSync(dir)) continue;
  for (const f of listFiles(dir)) if (!produced.has(path.relative(out, f))) fs.rmSync(f);
}
// A dialogue page lists every folder as a title, so folders left empty go too.
for (const owned of ['lesson', 'dialog']) pruneEmptyFolders(path.join(out, owned));
function pruneEmptyFolders(dir) {
  if (!fs.existsSync(dir)) return;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    if (e.isDirectory()) pruneEmptyFolders(path.join(dir, e.name));
  }
  if (!fs.readdirSync(dir).length) fs.rmSync(dir, { recursive: true });
}
log(`data set ready in ${out}`);

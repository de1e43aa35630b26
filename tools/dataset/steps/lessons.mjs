// Lessons and daily dialogues: compiles the hand-written sources under content/lessons and
// content/dialogs into the lesson and dialogue folders the two pages read, with a sound for
// every sentence and new word and a stroke animation for every character to write.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { cacheRoot, hash, key, listFiles, rootDir, toolDir, writeFile } from '../lib/io.mjs';

export const LESSON_DIR = path.join(rootDir, 'content/lessons');
export const DIALOG_DIR = path.join(rootDir, 'content/dialogs');
export const SPEECH_MODULE = path.join(toolDir, 'lib/speech.mjs');
export const STROKES_MODULE = path.join(toolDir, 'steps/strokes.mjs');

export const VOICES = ['m', 'f', 'm2', 'f2'];
export const DIALOG_CATEGORIES = ['Greetings Introduction', 'Looking for Places', 'Olympic Games', 'Dining Food',
  'Shopping', 'Thanks Apologies', 'Transportation', 'Emergencies'];
const SECTIONS = { lesson: ['text', 'notes', 'words', 'writing'], dialog: ['text', 'words'] };
const HEADER_KEYS = ['title', 'pinyin', 'english', 'voices'];

const HAN = /[\u3400-\u9fff]/u;
// A speaker's name before the full-width colon of a Chinese line: a few Chinese letters.
const CHINESE_SPEAKER = /^([\u3400-\u9fff·]{1,6})：/u;
// A speaker's name before ": " in a pinyin or English line.
const LATIN_SPEAKER = /^([^:：]{1,40}): /u;

const sourceLines = (text) => text.replace(/^\uFEFF/, '').split(/\r\n|\r|\n/);

// Parses a lesson (kind 'lesson') or dialogue ('dialog') source. Format errors go to
// `errors` as { line, message }; what could be read is returned all the same.
export function parseSource(text, kind) {
  const errors = [];
  const fail = (line, message) => errors.push({ line, message });
  const out = { header: {}, voices: new Map(), sentences: [], notes: '', words: [], writing: [], errors, sections: [] };
  let section = null;
  const body = { text: [], notes: [], words: [], writing: [] };
  sourceLines(text).forEach((raw, i) => {
    const line = i + 1;
    const m = /^\[([a-z]+)\]\s*$/.exec(raw);
    if (m) {
      if (!SECTIONS[kind].includes(m[1])) fail(line, `unknown section [${m[1]}]`);
      else if (out.sections.includes(m[1])) fail(line, `section [${m[1]}] twice`);
      else out.sections.push(m[1]);
      section = m[1];
      return;
    }
    if (section === 'notes') { body.notes.push(raw); return; }
    if (raw.startsWith('#')) return;
    if (section === null) {
      if (!raw.trim()) return;
      const h = /^([a-z]+):\s*(.*?)\s*$/.exec(raw);
      if (!h || !HEADER_KEYS.includes(h[1])) fail(line, `not a header line: "${raw}"`);
      else if (h[1] in out.header) fail(line, `header "${h[1]}" twice`);
      else out.header[h[1]] = h[2];
      return;
    }
    (body[section] ?? []).push({ line, text: raw });
  });

  for (const k of HEADER_KEYS) if (!out.header[k]) fail(0, `header "${k}" missing`);
  for (const s of SECTIONS[kind]) if (!out.sections.includes(s)) fail(0, `section [${s}] missing`);
  for (const item of (out.header.voices ?? '').split(/\s+/).filter(Boolean)) {
    const [name, voice] = item.split('=');
    if (!name || !VOICES.includes(voice)) fail(0, `voice "${item}" is not name=${VOICES.join('|')}`);
    else if (out.voices.has(name)) fail(0, `voice of ${name} given twice`);
    else out.voices.set(name, voice);
  }

  // Sentence groups: runs of non-blank lines, exactly three each.
  let group = [];
  const endGroup = () => {
    if (!group.length) return;
    if (group.length !== 3) fail(group[0].line, `a sentence group of ${group.length} lines, not 3`);
    else if (HAN.test(group[0].text) && !HAN.test(group[1].text)) {
      fail(group[0].line, 'a sentence group is pinyin, Chinese, English; this one starts with the Chinese');
    } else out.sentences.push(sentence(group, out.voices, fail));
    group = [];
  };
  for (const l of body.text) (l.text.trim() ? group.push(l) : endGroup());
  endGroup();

  out.notes = body.notes.join('\n').replace(/^\s*\n/, '').trimEnd();

  let number = 0;
  for (const { line, text: t } of body.words) {
    if (!t.trim()) continue;
    const w = kind === 'lesson' ? lessonWord(t, /^[1-9]/.test(t) ? ++number : number) : dialogWord(t);
    if (w.error) fail(line, `${w.error}: "${t}"`);
    else out.words.push({ line, ...w });
  }
  for (const { line, text: t } of body.writing) {
    if (!t.trim()) continue;
    if (!/^[\u3400-\u9fff]$/u.test(t.trim())) fail(line, `a writing line holds one character: "${t}"`);
    else out.writing.push({ line, char: t.trim() });
  }
  return out;
}

function sentence(group, voices, fail) {
  const [p, c, e] = group;
  const s = { line: p.line, pinyin: p.text.trim(), chinese: c.text.trim(), english: e.text.trim() };
  const m = CHINESE_SPEAKER.exec(s.chinese);
  if (m) {
    s.speaker = m[1];
    s.chineseBody = s.chinese.slice(m[0].length);
    if (!voices.has(s.speaker)) fail(c.line, `speaker ${s.speaker} has no voice`);
    const pm = LATIN_SPEAKER.exec(s.pinyin);
    const em = LATIN_SPEAKER.exec(s.english);
    if (!pm) fail(p.line, `the pinyin line lacks the speaker's name and ": "`);
    if (!em) fail(e.line, `the English line lacks the speaker's name and ": "`);
    s.pinyinSpeaker = pm?.[1];
    s.englishSpeaker = em?.[1];
    s.pinyinBody = pm ? s.pinyin.slice(pm[0].length) : s.pinyin;
  } else {
    s.chineseBody = s.chinese;
    s.pinyinBody = s.pinyin;
  }
  return s;
}

// "1.换 huàn v. to change": number, word, the pinyin, the part of speech (ending in a full
// stop) and the English. A line that does not start with a digit is a heading.
const PART_OF_SPEECH = /^[a-z]+\.(?:[/-]?[a-z]+\.)*$/;
const PINYIN_WORD = /^[A-Za-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüÜĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙ'-]+$/u;
function lessonWord(t, expected) {
  if (!/^[1-9]/.test(t)) return { heading: true, text: t };
  const m = /^(\d+)\.(\S+) (.*)$/u.exec(t);
  if (!m) return { error: 'a new-word line is "N.word pinyin pos. English"' };
  const tokens = m[3].split(' ');
  const at = tokens.findIndex((x) => PART_OF_SPEECH.test(x));
  if (at < 1 || !tokens.slice(0, at).every((x) => PINYIN_WORD.test(x)) || at === tokens.length - 1) {
    return { error: 'a new-word line is "N.word pinyin pos. English"' };
  }
  if (Number(m[1]) !== expected) return { error: `numbered ${m[1]}, not ${expected}` };
  return { text: t, number: Number(m[1]), word: m[2], pinyin: tokens.slice(0, at).join(' '),
    pos: tokens[at], english: tokens.slice(at + 1).join(' ') };
}

// "初次:chūcì:for the first time".
function dialogWord(t) {
  const parts = t.split(':');
  if (parts.length < 3 || parts.slice(0, 3).some((x) => !x.trim())) return { error: 'a word line is "Chinese:pinyin:English"' };
  return { text: t, word: parts[0].trim(), pinyin: parts[1].trim(), english: parts.slice(2).join(':').trim() };
}

// The voice that speaks a sentence: its speaker's, else the first voice listed.
export function voiceOf(parsed, s) {
  return parsed.voices.get(s?.speaker) ?? parsed.voices.values().next().value ?? 'f';
}

// The sources: lessons as { n, file }, dialogues as { category, title, file }.
export function lessonSources(dir = LESSON_DIR) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((f) => /^\d\d\.txt$/.test(f)).sort()
    .map((f) => ({ n: Number(f.slice(0, 2)), file: path.join(dir, f) }));
}
export function dialogSources(dir = DIALOG_DIR) {
  const out = [];
  if (!fs.existsSync(dir)) return out;
  for (const category of fs.readdirSync(dir).sort()) {
    const folder = path.join(dir, category);
    if (!fs.statSync(folder).isDirectory()) continue;
    for (const f of fs.readdirSync(folder).filter((x) => x.endsWith('.txt')).sort()) {
      out.push({ category, title: f.slice(0, -4), file: path.join(folder, f) });
    }
  }
  return out;
}

// A line list with a UTF-8 byte-order mark and CR LF after every line.
function markedLineList(lines) {
  return Buffer.from('\uFEFF' + lines.map((l) => l + '\r\n').join(''), 'utf8');
}

// The sound name of every character in the sound-name table (ws.txt) of the character step.
export function readSoundNames(wsFile) {
  const buf = fs.readFileSync(wsFile);
  const k = key();
  let text = '';
  for (let i = 2; i + 1 < buf.length; i += 2) text += String.fromCharCode(buf.readUInt16LE(i) ^ k);
  const names = new Map();
  for (const m of text.matchAll(/ ([\u3400-\u9fff])([a-zvüê]+[0-4])(?= )/gu)) names.set(m[1], m[2]);
  return names;
}

function parseOrThrow(file, kind) {
  const parsed = parseSource(fs.readFileSync(file, 'utf8'), kind);
  if (parsed.errors.length) {
    const rel = path.relative(rootDir, file);
    throw new Error(parsed.errors.map((e) => `${rel}:${e.line}: ${e.message}`).join('\n'));
  }
  return parsed;
}

const textLines = (parsed) => [parsed.header.pinyin, parsed.header.title, parsed.header.english,
  ...parsed.sentences.flatMap((s) => [s.pinyin, s.chinese, s.english])];

// Writes the lesson and dialogue folders into outDir (lesson/, dialog/) and returns the
// sounds and animations still to make: { sounds: [{ pinyin, voice, out }], animations: [{ char, out }] }.
export function compileTexts(outDir, { soundNames, lessonDir = LESSON_DIR, dialogDir = DIALOG_DIR }) {
  const sounds = [];
  const animations = [];
  for (const { n, file } of lessonSources(lessonDir)) {
    const p = parseOrThrow(file, 'lesson');
    const dir = path.join(outDir, 'lesson', String(n));
    const first = voiceOf(p);
    writeFile(path.join(dir, `${n}.txt`), markedLineList(textLines(p)));
    writeFile(path.join(dir, `${n}_bj.txt`), markedLineList(p.notes.split('\n')));
    writeFile(path.join(dir, `${n}_sc.txt`), markedLineList(p.words.map((w) => w.text)));
    const taken = new Map();
    const sz = p.writing.map(({ char }) => {
      const name = soundNames.get(char);
      if (!name) throw new Error(`${path.relative(rootDir, file)}: ${char} has no sound name`);
      // Two characters of one syllable would share one animation file.
      if (taken.has(name)) throw new Error(`${path.relative(rootDir, file)}: ${taken.get(name)} and ${char} both write ${name}.swf`);
      taken.set(name, char);
      animations.push({ char, out: path.join(dir, `${name}.swf`) });
      return `${char} ${name}`;
    });
    writeFile(path.join(dir, `${n}_sz.txt`), markedLineList(sz));
    sounds.push({ pinyin: p.header.pinyin, voice: first, out: path.join(dir, `${n}-0.mp3`) });
    p.sentences.forEach((s, k) => sounds.push({ pinyin: s.pinyinBody, voice: voiceOf(p, s), out: path.join(dir, `${n}-${k + 1}.mp3`) }));
    p.words.forEach((w, i) => {
      if (!w.heading) sounds.push({ pinyin: w.pinyin, voice: first, out: path.join(dir, `${n}-c${i}.mp3`) });
    });
  }
  for (const { category, title, file } of dialogSources(dialogDir)) {
    if (!DIALOG_CATEGORIES.includes(category)) throw new Error(`${path.relative(rootDir, file)}: ${category} is not a dialogue category`);
    const p = parseOrThrow(file, 'dialog');
    const dir = path.join(outDir, 'dialog', category, title);
    writeFile(path.join(dir, 'dialog.txt'), markedLineList(textLines(p)));
    writeFile(path.join(dir, 'newword.txt'), markedLineList(p.words.map((w) => w.text)));
    p.sentences.forEach((s, d) => sounds.push({ pinyin: s.pinyinBody, voice: voiceOf(p, s), out: path.join(dir, `${d + 1}.mp3`) }));
    p.words.forEach((w, j) => sounds.push({ pinyin: w.pinyin, voice: voiceOf(p), out: path.join(dir, `sc${j + 1}.mp3`) }));
  }
  return { sounds, animations };
}

async function optionalModule(file) {
  return fs.existsSync(file) ? import(pathToFileURL(file).href) : null;
}

// Runs fn over the items with as many at a time as there are cores.
async function inParallel(items, fn) {
  let next = 0;
  const workers = Math.max(1, os.availableParallelism?.() ?? os.cpus().length);
  await Promise.all(Array.from({ length: Math.min(workers, items.length) }, async () => {
    while (next < items.length) await fn(items[next++]);
  }));
}

// Sentence sounds are kept one by one in the cache under the hash of what is spoken and of
// the speech code (soundKey), so editing one sentence re-speaks only that sentence.
async function speakAll(jobs, speech, soundKey, log) {
  const dir = path.join(cacheRoot, 'speech', soundKey);
  fs.mkdirSync(dir, { recursive: true });
  const named = jobs.map((j) => ({ ...j, cached: path.join(dir, `${hash(j.voice, j.pinyin)}.mp3`) }));
  const todo = [...new Map(named.filter((j) => !fs.existsSync(j.cached)).map((j) => [j.cached, j])).values()];
  if (todo.length) log(`speaking ${todo.length} of ${jobs.length} lesson and dialogue sounds`);
  await inParallel(todo, async (j) => {
    const tmp = `${j.cached}.${process.pid}.tmp.mp3`;
    await speech.speakSentence({ pinyin: j.pinyin, voice: j.voice }, tmp);
    fs.renameSync(tmp, j.cached);
  });
  for (const j of named) {
    fs.mkdirSync(path.dirname(j.out), { recursive: true });
    try { fs.linkSync(j.cached, j.out); } catch { fs.copyFileSync(j.cached, j.out); }
  }
  // Sounds of an older speech code, or of sentences since rewritten, are of no further use.
  const used = new Set(named.map((j) => path.basename(j.cached)));
  for (const f of fs.readdirSync(dir)) if (!used.has(f)) fs.rmSync(path.join(dir, f), { force: true });
  for (const e of fs.readdirSync(path.dirname(dir))) {
    if (e !== soundKey) fs.rmSync(path.join(path.dirname(dir), e), { recursive: true, force: true });
  }
}

// The whole step: texts, then sounds and animations when their builders are present (the
// speech and stroke modules, or stand-ins given by a test).
export async function buildLessons(outDir, { wsFile, soundKey, log, lessonDir, dialogDir, speech, strokes }) {
  if (speech === undefined) speech = await optionalModule(SPEECH_MODULE);
  if (strokes === undefined) strokes = await optionalModule(STROKES_MODULE);
  const { sounds, animations } = compileTexts(outDir, { soundNames: readSoundNames(wsFile), lessonDir, dialogDir });
  if (speech) await speakAll(sounds, speech, soundKey, log);
  else log('lesson and dialogue sounds skipped: no speech module');
  if (strokes) await inParallel(animations, (a) => strokes.writeStrokeAnimation(a.char, a.out));
  else log('stroke animations of the lessons skipped: no stroke builder');
  const count = (re) => listFiles(outDir).filter((f) => re.test(f)).length;
  return { lessons: count(/lesson[/\\]\d+[/\\]\d+\.txt$/), dialogs: count(/dialog\.txt$/), sounds: sounds.length };
}

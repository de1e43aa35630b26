// The generated reference pages: readings of words and of characters alone, word lists and
// glosses, and the hand-checked sample of records.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { buildCharacterData, characterDetails, dictionaryPinyin, readingsOf, neutralAlone, readReviewed }
  from '../steps/characters.mjs';
import { buildHskRecords } from '../steps/hsk.mjs';
import { keyReading, readTextReadings, singleReading } from '../steps/dict.mjs';
import { loadCcCedict } from '../lib/sources.mjs';
import { britishSpelling, wordEntry } from '../steps/senses.mjs';

const data = buildCharacterData();
// The builder's own records (no reviewed table) and the records of the data set, made once.
let builtOnly = null, reviewed = null;
const built = () => (builtOnly ??= new Map(characterDetails(data, new Map()).map((d) => [d.c, d])));
const details = () => (reviewed ??= new Map(characterDetails(data).map((d) => [d.c, d])));

test('a character alone takes its main reading, never a neutral one borrowed from a word', () => {
  const overrides = readTextReadings();
  const cases = [
    ['李', 'li3'], ['西', 'xi1'], ['傅', 'fu4'], ['往', 'wang3'], ['明', 'ming2'], ['走', 'zou3'],
    ['卜', 'bu3'], ['匙', 'chi2'], ['识', 'shi2'],
    // Particles and suffixes of their own keep the neutral reading they mostly have in text.
    ['的', 'de5'], ['了', 'le5'], ['们', 'men5'], ['吗', 'ma5'], ['着', 'zhe5'], ['地', 'de5'], ['子', 'zi5'],
  ];
  for (const [c, want] of cases) assert.equal(singleReading(c, overrides, data.inText), want, c);
  // On the character page 地 and 子 stand as dì and zǐ.
  assert.deepEqual([data.readings['地'][0], data.readings['子'][0]], ['dì', 'zǐ']);
});

test('the offline dictionary reads a headword as the character page does', () => {
  const overrides = readTextReadings();
  const { entries } = loadCcCedict();
  const cases = [
    ['妻子', 'qi1 zi5'], ['东西', 'dong1 xi5'], ['地方', 'di4 fang5'], ['大夫', 'dai4 fu5'], ['银行', 'yin2 hang2'],
    ['李', 'li3'], ['傅', 'fu4'], ['西', 'xi1'],
    // A traditional character alone reads as its simplified form.
    ['東', 'dong1'], ['長', 'chang2'],
  ];
  for (const [text, want] of cases) {
    const own = entries.filter((e) => e.simp === text || e.trad === text);
    assert.equal(keyReading(text, own, overrides, data.inText), want, text);
  }
});

test('kHanyuPinlu counts a neutral reading inside words; it leads only for a particle of its own', () => {
  const field = { kTGHZ2013: '001.010:bǔ 001.020:bo', kHanyuPinlu: 'bo(95) bǔ(12)' };
  assert.deepEqual(readingsOf(field, undefined, false), ['bǔ', 'bo']);
  assert.deepEqual(readingsOf(field, undefined, true), ['bo', 'bǔ']);
  // A dictionary entry that only points at a word gives the character no neutral reading.
  assert.equal(neutralAlone([{ pinyin: 'bo5', defs: ['used in 萝卜[luo2 bo5]'] }]), false);
  assert.equal(neutralAlone([{ pinyin: 'men5', defs: ['plural marker for pronouns'] }]), true);
});

test('a word reads as the dictionary entry of the whole word, with its neutral syllables', () => {
  const cases = [
    ['妻子', 'qīzi'], ['地方', 'dìfang'], ['东西', 'dōngxi'], ['大夫', 'dàifu'], ['肘子', 'zhǒuzi'],
    // Where the full-toned entry has the everyday senses, it wins.
    ['土地', 'tǔdì'], ['开通', 'kāitōng'], ['生意', 'shēngyi'], ['多少', 'duōshao'],
    ['一会儿', 'yíhuìr'], ['不过', 'búguò'],
    // A phrase or a cut of the corpora is no word of the dictionary.
    ['很多', null], ['药都', null], ['氧吧', null],
  ];
  for (const [w, want] of cases) assert.equal(dictionaryPinyin(w), want, w);
  assert.equal(wordEntry([]), null);
});

test('the builder pads no word list with jargon, names or phrases and keeps everyday words', () => {
  const cases = [
    ['卜', { first: '占卜' }],
    ['乙', { absent: ['乙醇', '乙烯', '聚乙烯'] }],
    ['委', { absent: ['委内瑞拉'] }],
    ['乃', { absent: ['乃东县', '乃东'] }],
    ['吗', { absent: ['吗啡', '吗啉', '吗哪'] }],
    ['很', { absent: ['很多'] }],
    ['药', { absent: ['药都'] }],
    ['贾', { absent: ['贾宝玉', '贾庆林'] }],
    ['澳', { present: ['澳门'] }],
    ['萝', { absent: ['胡萝卜素'] }],
    // Animals that the dictionary files under zoology are everyday words.
    ['雁', { first: '大雁' }], ['蝠', { present: ['蝙蝠'] }],
    ['蹋', { present: ['糟蹋'] }],
  ];
  for (const [c, { first, absent = [], present = [] }] of cases) {
    const words = built().get(c).words.map((x) => x.w);
    if (first) assert.equal(words[0], first, `${c}: ${words.join(' ')}`);
    for (const w of absent) assert.ok(!words.includes(w), `${c}: ${words.join(' ')}`);
    for (const w of present) assert.ok(words.includes(w), `${c}: ${words.join(' ')}`);
  }
});

test('the builder glosses a character in its main reading with its modern senses first', () => {
  const glosses = new Map([...built()].map(([c, d]) => [c, d.gloss]));
  const cases = [
    ['于', /^in; at/], ['们', /^plural marker/], ['贾', /^surname Jia/], ['氓', /hooligan|hoodlum|rogue/],
    ['加', /^to add/],
    // In British English, as the lessons.
    ['澳', /harbour/], ['色', /colour/],
  ];
  for (const [c, want] of cases) assert.match(glosses.get(c), want, c);
  for (const [c, gloss] of glosses) assert.doesNotMatch(gloss, /[()]$|^[);,]|\(\)/, `${c}: ${gloss}`);
});

test('American spellings of the dictionary become British; words that only end alike stay', () => {
  const cases = [
    ['deep bay; cove; harbor', 'deep bay; cove; harbour'], ['Color TV center', 'Colour TV centre'],
    ['to recognize; realization; organizers', 'to recognise; realisation; organisers'],
    ['to analyze; airplane; jewelry', 'to analyse; aeroplane; jewellery'],
    ['size; prize; to seize; capsized; citizen', 'size; prize; to seize; capsized; citizen'],
  ];
  for (const [american, british] of cases) assert.equal(britishSpelling(american), british);
});

test('the reviewed table: bad lines are refused with their line number', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-reviewed-'));
  const file = path.join(dir, 'reviewed.tsv');
  const cases = [
    ['好\tgood\t好人 坏人\n', /line 1: "坏人" is no word with 好/],
    ['好\tgood\t\n好\tfine\t\n', /line 2: 好 is listed twice/],
    ['好人\tgood\t\n', /line 1: "好人" is not one character/],
    ['好\tgood (as in 好人)\t\n', /line 1: the gloss of 好 holds Chinese/],
    ['# a comment\n好\tgood\t好人 好色\n', /line 2: 好色 is a blocked word/],
  ];
  for (const [text, error] of cases) {
    fs.writeFileSync(file, text);
    assert.throws(() => readReviewed(file, new Set(['好色'])), error);
  }
  fs.writeFileSync(file, '# note\n好\t\t好人 好吃(hǎochī)\n斌\tused in names\t-\n');
  assert.deepEqual([...readReviewed(file, new Set())], [
    ['好', { gloss: null, words: [{ w: '好人', pinyin: null }, { w: '好吃', pinyin: 'hǎochī' }] }],
    ['斌', { gloss: 'used in names', words: [] }],
  ]);
  fs.rmSync(dir, { recursive: true });
});

test('the hand-checked sample of characters and HSK records reads as the review says', () => {
  const lines = fs.readFileSync(new URL('./reference-sample.tsv', import.meta.url), 'utf8')
    .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
  const hsk = buildHskRecords();
  const wrong = [];
  for (const [kind, ...f] of lines) {
    if (kind === 'char') {
      const [c, reading, sense, words = ''] = f;
      const d = details().get(c);
      const shown = d.words.map((x) => `${x.w}(${x.pinyin})`);
      if (data.readings[c][0] !== reading) wrong.push(`${c}: reading ${data.readings[c][0]}, not ${reading}`);
      if (d.gloss.split('; ')[0] !== sense) wrong.push(`${c}: gloss "${d.gloss}", not "${sense}"`);
      for (const w of words.split(' ').filter(Boolean)) if (!shown.includes(w)) wrong.push(`${c}: no ${w} in ${shown.join(' ')}`);
    } else {
      const [n, word, pos, pinyin, sense] = f;
      const r = hsk[Number(n) - 1];
      const got = [r.word, r.pos.join('、'), r.pinyin, r.english.split('; ')[0]];
      if (got.join('|') !== [word, pos, pinyin, sense].join('|')) wrong.push(`HSK ${n}: ${got.join(' / ')}`);
    }
  }
  assert.deepEqual(wrong, []);
  assert.ok(lines.some(([k]) => k === 'char') && lines.some(([k]) => k === 'hsk'), 'the sample has both kinds of record');
});

// node --test: the check of the accuracy benchmark's reviewed readings.
import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { loadSyllables } from './pinyin.mjs';
import { referenceProblems } from './reference.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const syllables = loadSyllables(root);
const check = (text, reference, extra) => referenceProblems(text, reference, { syllables, extra });

const TEXT = '银行的行长说：\n一个不对，他玩儿了一下。\n\nA4纸，2张。\n';
const GOOD = '# comment\nyín háng de háng zhǎng shuō\nyí gè bú duì tā wán r le yí xià\n\n zhǐ zhāng\n';

test('a sound reading passes: tone changes of 一 and 不, erhua, neutral tones, blank lines', () => {
  assert.deepEqual(check(TEXT, GOOD), []);
  assert.deepEqual(check('看一看，差不多。\n', 'kàn yi kàn chà bu duō\n'), []);
});

test('each wrong reading is reported with its line and character', () => {
  const cases = [
    ['a syllable missing', GOOD.replace('yín háng de', 'yín háng'), /^line 2: 5 syllables for the 6 characters/],
    ['digits or tone numbers', GOOD.replace('shuō', 'shuo1'), /line 2, 说 \(character 6\): "shuo1" is not lower-case pinyin/],
    ['decomposed tone marks', GOOD.replace('shuō', 'shuo\u0304'), /"shuo\u0304" is not lower-case pinyin with precomposed marks/],
    ['a misplaced mark', GOOD.replace('shuō', 'shūo'), /tone mark of "shūo" misplaced \(want shuō\)/],
    ['not a Mandarin syllable', GOOD.replace('zhǐ', 'zhǐn'), /line 5, 纸 \(character 1\): "zhǐn" is not a Mandarin syllable/],
    ['readings swapped', GOOD.replace('yín háng', 'háng yín'), /line 2, 银 \(character 1\): "háng" is not a reading of 银/],
    ['r for another character', GOOD.replace('wán r', 'r wán'), /line 3, 玩 \(character 6\): "r" is not a reading of 玩/],
    ['a line too few', GOOD.replace('\n zhǐ zhāng\n', '\n'), /^3 lines of readings for 4 lines of text$/],
  ];
  for (const [name, reference, want] of cases) {
    const problems = check(TEXT, reference);
    assert.ok(problems.some((p) => want.test(p)), `${name}: ${JSON.stringify(problems)}`);
  }
  assert.ok(check('去\n', 'qǜ\n').some((p) => /"qǜ" keeps the dots after j, q, x or y/.test(p)));
});

test('a reading the dictionary lacks passes once it is listed as reviewed', () => {
  assert.match(check('嘀\n', 'dī\n').join(), /"dī" is not a reading of 嘀/);
  assert.deepEqual(check('嘀\n', 'dī\n', new Set(['嘀 dī'])), []);
});

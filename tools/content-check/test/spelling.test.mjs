// One written form per word: cutting pinyin into words aligned with the Chinese, and
// checking each word and run of words against the table.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadSyllables } from '../pinyin.mjs';
import { alignWords, checkSyllableNotation, checkWords, parseTable, splitWord } from '../spelling.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const SYLLABLES = loadSyllables(root);

test('a written word splits into syllables only one way: a, o and e follow an apostrophe', () => {
  const cases = [
    ['Zhěngē', ['Zhěn', 'gē']], // not zhěng-ē
    ["Xī'ān", ['Xī', 'ān']],
    ['xiān', ['xiān']],
    ['yìdiǎnr', ['yì', 'diǎnr']],
    ['dì-èr', ['dì', 'èr']],
    ['nǚháizi', ['nǚ', 'hái', 'zi']],
    ['xīān', null], // the apostrophe is missing
    ['zhōnggguó', null],
  ];
  for (const [word, want] of cases) assert.deepEqual(splitWord(word, SYLLABLES)?.map((s) => s.text) ?? null, want, word);
});

test('pinyin is cut into words aligned with the characters they spell', () => {
  const { words, error } = alignWords("Zhè shì Xī'ān, wǒ zhù A zuò yìdiǎnr.", '这是西安，我住A座一点儿。', SYLLABLES);
  assert.equal(error, null);
  assert.deepEqual(words.map((w) => [w.chinese, w.text, w.capital, w.next]), [
    ['这', 'Zhè', true, ''], ['是', 'shì', false, ''], ['西安', "Xī'ān", false, ','], ['我', 'wǒ', false, ''],
    ['住', 'zhù', false, ''], ['A', 'A', false, ''], ['座', 'zuò', false, ''], ['一点儿', 'yìdiǎnr', false, '.']]);
  const errors = [
    ['Nǐ hǎo ma?', '你好。', /more syllables/],
    ['Nǐ', '你好。', /ends before the Chinese/],
    ['Tā zài zhèr.', '他在这里。', /erhua, but no 儿/],
    ['Xīān hěn dà.', '西安很大。', /not pinyin/],
  ];
  for (const [py, zh, want] of errors) assert.match(alignWords(py, zh, SYLLABLES).error ?? 'passed', want, py);
  // Notes: the pinyin of an example stops where its Chinese is spelt; the English follows.
  const note = alignWords('Nǐ hǎo! (said ní hǎo) Hello!', '你好！', SYLLABLES, { prefix: true });
  assert.equal(note.error, null);
  assert.equal('Nǐ hǎo! (said ní hǎo) Hello!'.slice(0, note.end), 'Nǐ hǎo');
});

const TABLE = parseTable([
  '中国\tZhōngguó', '中国人\tZhōngguórén', '人\trén', '是\tshì', '我\twǒ', '他\ttā', '们\tmen', '换钱\thuàn qián',
  '换\thuàn', '钱\tqián', '买\tmǎi', '苹果\tpíngguǒ', '吗\tma', '好\thǎo', '来\tlái', '每天\tměi tiān', '天上\ttiānshàng',
  '上网\tshàng wǎng', '不用\tbúyòng | bú yòng\t"need not"; 不 + 用 "not use"', '手机\tshǒujī', '朋友\tpéngyou',
  '李明\tLǐ Míng', '学\txué', '了\tle',
].join('\n'));

// The faults found in one line, and the words the table lacks.
function faults(pinyin, chinese, options = {}) {
  const found = [];
  const { words, error } = alignWords(pinyin, chinese, SYLLABLES);
  assert.equal(error, null, pinyin);
  checkWords(words, TABLE.entries, { ...options, report: (m) => found.push(m), unknown: (c, w) => found.push(`unknown ${c} ${w}`) });
  return found;
}

test('words written as the table has them pass, with capitals where sentences and titles allow', () => {
  const good = [
    ['Wǒ shì Zhōngguórén.', '我是中国人。'],
    ['Tā shì Zhōngguórén ma?', '他是中国人吗？'],
    ['Wǒ huàn qián.', '我换钱。'],
    ['Wǒ mǎile píngguǒ.', '我买了苹果。'], // 了 joined to its verb
    ['Tā lái le.', '他来了。'], // 了 at the end apart
    ['Tā lái le ma?', '他来了吗？'],
    ['Lǐ Míng shì wǒ péngyou.', '李明是我朋友。'],
    ['Wǒmen měi tiān shàng wǎng.', '我们每天上网。'], // 天|上网, not 天上
    ['Búyòng huàn.', '不用换。'],
    ['Wǒ bú yòng shǒujī.', '我不用手机。'], // the other sense of 不用
    ['Wǒ xuéguo.', '我学过。'],
  ];
  for (const [py, zh] of good) assert.deepEqual(faults(py, zh), [], py);
  assert.deepEqual(faults('Wǒ Huàn Qián', '我换钱', { title: true }), []);
});

test('each way of writing a word otherwise is reported', () => {
  const cases = [
    ['Wǒ shì Zhōngguó rén.', '我是中国人。', /中国人 is written "Zhōngguó rén", the table has "Zhōngguórén"/],
    ['Wǒ shì zhōngguórén.', '我是中国人。', /中国人 is written "zhōngguórén"/],
    ['Wǒ huànqián.', '我换钱。', /换钱 is written "huànqián", the table has "huàn qián"/],
    ['Wǒ mǎi le píngguǒ.', '我买了苹果。', /aspect particle 了 of "mǎi le" is joined to its verb/],
    ['Tā láile.', '他来了。', /the 了 of "láile" ends the sentence/],
    ['Wǒ xué guo.', '我学过。', /aspect particle 过/],
    ['Lǐ míng shì wǒ péngyou.', '李明是我朋友。', /李明 is written "Lǐ míng"/],
    ['Wǒ Shì Zhōngguórén.', '我是中国人。', /是 is written "Shì"/], // a capital only where a sentence starts
    ['Wǒ mǎi xiāngjiāo.', '我买香蕉。', /unknown 香蕉 xiāngjiāo/],
  ];
  for (const [py, zh, want] of cases) {
    const found = faults(py, zh);
    assert.ok(found.some((m) => want.test(m)), `${py}: ${JSON.stringify(found)}`);
  }
});

test('syllable lists carry the letters and capitals of the word, one blank between syllables', () => {
  const run = (zh, py) => {
    const found = [];
    checkSyllableNotation(zh, py, TABLE.entries, SYLLABLES, { report: (m) => found.push(m), unknown: (c) => found.push(`unknown ${c}`) });
    return found;
  };
  assert.deepEqual(run('中国', 'Zhōng guó'), []);
  assert.deepEqual(run('换钱', 'huàn qián'), []);
  assert.match(run('中国', 'zhōng guó')[0], /the table has "Zhōngguó" \(here "Zhōng guó"\)/);
  assert.match(run('香蕉', 'xiāng jiāo')[0], /unknown 香蕉/);
});

test('malformed table lines are refused', () => {
  const { errors } = parseTable('中国\tZhōngguó\n中国\tzhōngguó\n不用\tbúyòng | bú yòng\n好\thǎo | hǎo le\tx\nhǎo\n');
  assert.equal(errors.length, 4);
  assert.match(errors[0], /中国 zhōngguó listed twice/);
  assert.match(errors[1], /two forms but no remark/);
  assert.match(errors[2], /forms of 好 spell different letters/);
  assert.match(errors[3], /not "Chinese<tab>form/);
});

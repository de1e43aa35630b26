// The reading step's file formats and checks, on small fixtures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { checkPinyin, cleanPoemLines, cutJoke, cutPoem, jokesFile, parseJoke, poemsFile, textDiff } from '../steps/reading.mjs';

const jokes = (n) => Array.from({ length: n }, (_, i) => ({ title: `题${i}`, text: `题${i}\n\n第${'一二三四五六七八九十'[i % 10]}个笑话。` }));

test('every joke is cut back whole, across one-, two- and three-digit markers', () => {
  const list = jokes(104);
  const file = jokesFile(list);
  for (const i of [0, 9, 10, 12, 99, 100, 103]) assert.equal(cutJoke(file, i), list[i].text, `joke ${i}`);
  assert.ok(file.startsWith('[0]\r\n题0'));
  assert.ok(file.includes('\n[12]\n题12\n'));
  assert.ok(file.includes('\n[100]题100\n'));
  assert.ok(file.endsWith('\n['));
});

test('a joke cut finds nothing for a missing marker and is empty without a closing "["', () => {
  assert.equal(cutJoke('[0]\r\nabc\n[', 1), null);
  assert.equal(cutJoke('[0]\r\nabc', 0), '');
  // Beyond the window of 4000 units the closing "[" is not seen.
  assert.equal(cutJoke(`[0]\r\n${'x'.repeat(4000)}\n[`, 0), '');
});

test('every poem is cut back whole, the last one closed by the next number', () => {
  const poems = Array.from({ length: 12 }, (_, k) => ({ text: `题${k}\n作者\n\n诗句${'甲乙丙丁戊己庚辛壬癸子丑'[k]}。` }));
  const file = poemsFile(poems);
  for (let k = 1; k <= 12; k++) assert.equal(cutPoem(file, k), poems[k - 1].text, `poem ${k}`);
  assert.ok(file.startsWith('001\n题0'));
  assert.ok(file.endsWith('\n013'));
  assert.equal(cutPoem(file, 14), null);
});

test('poem notes are dropped, even when the source spreads them over lines', () => {
  assert.deepEqual(cleanPoemLines(['五月不可触，猿声天上哀。(猿', '一作：鸣)', '门前迟行迹，一一生绿苔。']),
    ['五月不可触，猿声天上哀。', '门前迟行迹，一一生绿苔。']);
  assert.deepEqual(cleanPoemLines(['汉皇重色思倾国，御宇多年求不得。杨家有女初长成，养在深闺人未识。']),
    ['汉皇重色思倾国，御宇多年求不得。', '杨家有女初长成，养在深闺人未识。']);
  assert.deepEqual(cleanPoemLines(['蜀道之难,难于上青天！']), ['蜀道之难，难于上青天！']);
  assert.throws(() => cleanPoemLines(['床前明月光，(一作：看月光']), /note or odd characters/);
});

test('text differences name each changed piece, and a preface is passed over', () => {
  const cases = [
    ['斜光照墟落', '斜光照墟落', false, ''],
    ['斜阳照墟落', '斜光照墟落', false, '阳>光'],
    ['樵人归欲尽', '樵人归尽欲', false, '->尽 尽>-'],
    ['西陆蝉声唱', '余禁所禁垣西西陆蝉声唱', true, ''],
    ['西陆蝉声唱', '余禁所禁垣西西陆蝉声唱', false, '->余禁所禁垣 ->西'],
  ];
  for (const [ours, theirs, preface, want] of cases) assert.equal(textDiff(ours, theirs, preface), want, `${ours} ${theirs}`);
});

test('pinyin that differs from pinyin-pro must be a reviewed reading', () => {
  const reviewed = new Map([['扁担', 'biǎn dan']]);
  const run = (chinese, ours) => { const problems = []; checkPinyin(chinese, ours, 'x', reviewed, problems); return problems; };
  assert.deepEqual(run('八百标兵奔北坡。', 'bā bǎi biāo bīng bēn běi pō.'), []);
  // Words written whole, capitals and apostrophes as GB/T 16159 writes them.
  assert.deepEqual(run('八百标兵奔北坡，人人热爱。', 'Bābǎi biāobīng bēn běi pō, rénrén rè\'ài.'), []);
  assert.match(run('八百标兵奔北坡。', 'Bābǎi biāobìng bēn běi pō.')[0], /兵 bìng \(pinyin-pro: bīng\)/);
  assert.deepEqual(run('扁担长。', 'biǎn dan cháng.'), []);
  assert.match(run('扁担长。', 'biǎn dàn zhǎng.')[0], /长 zhǎng \(pinyin-pro: cháng\)/);
  assert.match(run('扁担长。', 'biǎn dan')[0], /3 characters but 2 syllables/);
});

test('a joke file is refused with a "[" or without its title line', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'jokes-'));
  const write = (name, text) => { fs.writeFileSync(path.join(dir, name), text); return path.join(dir, name); };
  assert.equal(parseJoke(write('good.txt', '好笑\n\n一句话。\n')).text, '好笑\n\n一句话。');
  assert.throws(() => parseJoke(write('bracket.txt', '好笑\n\n他说[哈哈]。\n')), /may not hold "\["/);
  assert.throws(() => parseJoke(write('title.txt', '好笑\n一句话。\n')), /title, an empty line/);
  fs.rmSync(dir, { recursive: true });
});

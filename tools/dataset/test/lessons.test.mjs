// The lesson step: parsing the sources, the files it writes, and the sounds and stroke
// animations it asks for. Run: node --test tools/dataset/test
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-lessons-'));
process.env.VELMORA_DATASET_CACHE = path.join(tmp, 'cache');
const { parseSource, buildLessons } = await import('../steps/lessons.mjs');
const { utf16Table } = await import('../lib/io.mjs');
test.after(() => fs.rmSync(tmp, { recursive: true, force: true }));

const LESSON = `# a comment
title: 换钱
pinyin: Huàn Qián
english: Changing Money
voices: 麦克=m 营业员=f

[text]
Màikè: Nǐ hǎo!
麦克：你好！
Mike: Hello!

Yíngyèyuán: Nín huàn qián ma?
营业员：您换钱吗？
Clerk: Are you changing money?

Zhè shì qián.
这是钱。
This is money.

[notes]
# kept: notes are free text
Notes line.

[words]
Nouns
1.钱 qián n. money
Verbs
2.换 huàn v. to change

[writing]
钱
换
`;

const DIALOG = `title: 买水果
pinyin: Mǎi shuǐguǒ
english: Buying Fruit
voices: 安娜=f2 老板=m

[text]
Ānnà: Píngguǒ duōshao qián?
安娜：苹果多少钱？
Anna: How much are the apples?

Lǎobǎn: Wǔ kuài.
老板：五块。
Stallholder: Five yuan.

[words]
苹果:píngguǒ:apple
块:kuài:yuan (spoken)
`;

test('a well-formed lesson parses into header, sentences, notes, words and writing', () => {
  const p = parseSource(LESSON, 'lesson');
  assert.deepEqual(p.errors, []);
  assert.equal(p.header.title, '换钱');
  assert.deepEqual([...p.voices], [['麦克', 'm'], ['营业员', 'f']]);
  assert.equal(p.sentences.length, 3);
  assert.deepEqual([p.sentences[1].speaker, p.sentences[1].pinyinBody, p.sentences[1].chineseBody],
    ['营业员', 'Nín huàn qián ma?', '您换钱吗？']);
  assert.equal(p.sentences[2].speaker, undefined);
  assert.equal(p.notes, '# kept: notes are free text\nNotes line.');
  assert.deepEqual(p.words.map((w) => w.heading ? w.text : `${w.number} ${w.word} ${w.pinyin} ${w.pos}`),
    ['Nouns', '1 钱 qián n.', 'Verbs', '2 换 huàn v.']);
  assert.deepEqual(p.writing.map((w) => w.char), ['钱', '换']);
});

test('each kind of format error is found', () => {
  const cases = [
    [LESSON.replace('Mike: Hello!\n', ''), /group of 2 lines/],
    [LESSON.replace('Màikè: Nǐ hǎo!\n麦克：你好！', '麦克：你好！\nMàikè: Nǐ hǎo!'), /starts with the Chinese/],
    [LESSON.replace('[writing]', '[writng]'), /unknown section \[writng\]/],
    [LESSON.replace('[words]', '[text]'), /section \[text\] twice/],
    [LESSON.replace('voices: 麦克=m 营业员=f', 'voices: 麦克=m'), /speaker 营业员 has no voice/],
    [LESSON.replace('营业员=f', '营业员=x'), /voice "营业员=x"/],
    [LESSON.replace('english: Changing Money\n', ''), /header "english" missing/],
    [LESSON.replace('Mike: Hello!', 'Hello!'), /English line lacks the speaker/],
    [LESSON.replace('2.换 huàn', '3.换 huàn'), /numbered 3, not 2/],
    [LESSON.replace('2.换 huàn v. to change', '2.换 huàn to change'), /N.word pinyin pos. English/],
    [LESSON.replace('钱\n换\n', '钱钱\n'), /one character/],
    [LESSON.replace('title:', 'titel:'), /not a header line/],
  ];
  for (const [text, want] of cases) {
    const { errors } = parseSource(text, 'lesson');
    assert.ok(errors.some((e) => want.test(e.message)), `${want}: ${JSON.stringify(errors)}`);
  }
  assert.match(parseSource(DIALOG.replace('[words]', '[notes]'), 'dialog').errors[0].message, /unknown section \[notes\]/);
  assert.match(parseSource(DIALOG.replace('块:kuài:', '块:kuài'), 'dialog').errors[0].message, /Chinese:pinyin:English/);
});

// A source tree, a sound-name table and stand-ins for the speech and stroke builders.
function fixture(lesson = LESSON) {
  const root = fs.mkdtempSync(path.join(tmp, 'src-'));
  const lessonDir = path.join(root, 'lessons');
  const dialogDir = path.join(root, 'dialogs');
  fs.mkdirSync(lessonDir);
  fs.mkdirSync(path.join(dialogDir, 'Shopping'), { recursive: true });
  fs.writeFileSync(path.join(lessonDir, '03.txt'), lesson);
  fs.writeFileSync(path.join(dialogDir, 'Shopping', 'Buying Fruit.txt'), DIALOG);
  const wsFile = path.join(root, 'ws.txt');
  fs.writeFileSync(wsFile, utf16Table(' 钱qian2 换huan4 前qian2 \r\n', true));
  const spoken = [];
  const speech = { async speakSentence(job, out) { spoken.push(job); fs.writeFileSync(out, `${job.voice}|${job.pinyin}`); } };
  const drawn = [];
  const strokes = { writeStrokeAnimation(char, out) { drawn.push(path.basename(out)); fs.writeFileSync(out, char); } };
  return { lessonDir, dialogDir, wsFile, speech, strokes, spoken, drawn, out: path.join(root, 'out') };
}
const build = (f, extra = {}) => buildLessons(f.out, { ...f, soundKey: 'k1', log: () => {}, ...extra });
const read = (f, rel) => fs.readFileSync(path.join(f.out, rel), 'utf8');
const lines = (f, rel) => {
  const text = read(f, rel);
  assert.ok(text.startsWith('\uFEFF') && text.endsWith('\r\n') && !/[^\r]\n/.test(text), `${rel} is a marked CR LF line list`);
  return text.slice(1, -2).split('\r\n');
};

test('the lesson and dialogue folders hold the files the pages read', async () => {
  const f = fixture();
  await build(f);
  assert.deepEqual(lines(f, 'lesson/3/3.txt'), ['Huàn Qián', '换钱', 'Changing Money', 'Màikè: Nǐ hǎo!', '麦克：你好！', 'Mike: Hello!',
    'Yíngyèyuán: Nín huàn qián ma?', '营业员：您换钱吗？', 'Clerk: Are you changing money?', 'Zhè shì qián.', '这是钱。', 'This is money.']);
  assert.deepEqual(lines(f, 'lesson/3/3_bj.txt'), ['# kept: notes are free text', 'Notes line.']);
  assert.deepEqual(lines(f, 'lesson/3/3_sc.txt'), ['Nouns', '1.钱 qián n. money', 'Verbs', '2.换 huàn v. to change']);
  assert.deepEqual(lines(f, 'lesson/3/3_sz.txt'), ['钱 qian2', '换 huan4']);
  assert.deepEqual(lines(f, 'dialog/Shopping/Buying Fruit/dialog.txt').slice(0, 4), ['Mǎi shuǐguǒ', '买水果', 'Buying Fruit', 'Ānnà: Píngguǒ duōshao qián?']);
  assert.deepEqual(lines(f, 'dialog/Shopping/Buying Fruit/newword.txt'), ['苹果:píngguǒ:apple', '块:kuài:yuan (spoken)']);
});

test('every sentence and word is spoken in its speaker\'s voice, without the speaker\'s name', async () => {
  const f = fixture();
  await build(f);
  const sounds = {
    'lesson/3/3-0.mp3': 'm|Huàn Qián',
    'lesson/3/3-1.mp3': 'm|Nǐ hǎo!',
    'lesson/3/3-2.mp3': 'f|Nín huàn qián ma?',
    'lesson/3/3-3.mp3': 'm|Zhè shì qián.',
    // New-word sounds are numbered by line, headings included; headings have none.
    'lesson/3/3-c1.mp3': 'm|qián',
    'lesson/3/3-c3.mp3': 'm|huàn',
    'dialog/Shopping/Buying Fruit/1.mp3': 'f2|Píngguǒ duōshao qián?',
    'dialog/Shopping/Buying Fruit/2.mp3': 'm|Wǔ kuài.',
    'dialog/Shopping/Buying Fruit/sc1.mp3': 'f2|píngguǒ',
    'dialog/Shopping/Buying Fruit/sc2.mp3': 'f2|kuài',
  };
  for (const [rel, want] of Object.entries(sounds)) assert.equal(read(f, rel), want, rel);
  const all = fs.readdirSync(path.join(f.out, 'lesson/3')).filter((n) => n.endsWith('.mp3'));
  assert.equal(all.length, 6);
  assert.deepEqual(f.drawn.sort(), ['huan4.swf', 'qian2.swf']);
});

test('a rebuild speaks only the sentences that changed', async () => {
  const f = fixture();
  await build(f);
  const first = f.spoken.length;
  fs.writeFileSync(path.join(f.lessonDir, '03.txt'), LESSON.replace('Zhè shì qián.', 'Zhè shì qián!').replace('这是钱。', '这是钱！'));
  await build({ ...f, out: f.out + '2' });
  assert.deepEqual(f.spoken.slice(first), [{ pinyin: 'Zhè shì qián!', voice: 'm' }]);
  assert.equal(fs.readFileSync(path.join(f.out + '2', 'lesson/3/3-1.mp3'), 'utf8'), 'm|Nǐ hǎo!');
});

test('without the speech and stroke builders the texts are still written', async () => {
  const f = fixture();
  const made = await build(f, { speech: null, strokes: null });
  assert.equal(made.lessons, 1);
  assert.equal(made.dialogs, 1);
  const files = fs.readdirSync(path.join(f.out, 'lesson/3'));
  assert.deepEqual(files.filter((n) => /\.(mp3|swf)$/.test(n)), []);
  assert.ok(files.includes('3_sz.txt'));
});

test('sources the pages could not use stop the build', async () => {
  // 钱 and 前 share the sound name qian2, so their animations would share one file.
  const clash = fixture(LESSON.replace('钱\n换\n', '钱\n前\n').replace('这是钱。', '这是钱前。'));
  await assert.rejects(build(clash), /钱 and 前 both write qian2\.swf/);
  const broken = fixture(LESSON.replace('Mike: Hello!\n', ''));
  await assert.rejects(build(broken), /03\.txt:\d+: a sentence group of 2 lines/);
});

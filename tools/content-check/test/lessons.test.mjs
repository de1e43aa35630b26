// The lesson and dialogue check: pinyin against pinyin-pro, the reviewed exceptions, the
// counts and cross-checks of a source, and the HSK listing. Run: node --test tools/content-check/test
import test from 'node:test';
import assert from 'node:assert/strict';
import { comparePinyin, compareWordPinyin, parseExceptions, checkSource, makeSegmenter, wordsOutside } from '../lessons.mjs';

test('pinyin that spells pinyin-pro\'s reading passes, whatever its spacing and case', () => {
  const same = [
    ['一个人不去。', 'Yí gè rén bú qù.'], // 一 and 不 as spoken
    ['一起去，不对。', 'Yìqǐ qù, bú duì.'],
    ['这儿有一点儿。', 'Zhèr yǒu yìdiǎnr.'], // erhua
    ['这儿有一点儿。', 'Zhè ér yǒu yìdiǎn ér.'], // or 儿 spoken on its own
    ['女儿', "nǚ'ér"],
    ['我住A座。', 'Wǒ zhù A zuò.'],
    ['你好吗？', 'NǏHǍO MA?'],
  ];
  for (const [zh, py] of same) assert.equal(comparePinyin(py, zh, []), null, `${zh} ${py}`);
});

test('a wrong tone, syllable or length is reported where it starts', () => {
  const wrong = [
    ['你好', 'Nǐ hào', /at 好/],
    ['一个人', 'Yī gè rén', /at 一/], // the tone change of 一 is written
    ['你好', 'Nǐ', /at 好/],
    ['你好', 'Nǐ hǎo ma', /after the end/],
    ['这儿', 'zhèl', /at 儿/],
  ];
  for (const [zh, py, want] of wrong) assert.match(comparePinyin(py, zh, []) ?? 'passed', want, `${zh} ${py}`);
});

test('a reviewed exception replaces pinyin-pro\'s reading wherever its characters stand', () => {
  const { entries, errors } = parseExceptions('# comment\n谢谢\txiè xie\tneutral\n说得\tshuō de\tparticle\n');
  assert.deepEqual(errors, []);
  assert.match(comparePinyin('Xièxie!', '谢谢！', []), /at 谢/);
  assert.equal(comparePinyin('Xièxie nǐ!', '谢谢你！', entries), null);
  assert.equal(comparePinyin('Tā shuō de hěn hǎo.', '他说得很好。', entries), null);
  assert.deepEqual(entries.map((e) => [e.chinese, e.used]), [['谢谢', 1], ['说得', 1]]);
  // A new word may be read as it is on its own or as it stands in the text.
  assert.equal(compareWordPinyin('de', '得', ['他说得很好。'], entries), null);
  assert.match(compareWordPinyin('de', '得', ['他得到了。'], entries), /at 得/);
});

test('malformed exception lines are refused', () => {
  const { errors } = parseExceptions('谢谢\txièxie\tjoined\n好\thǎo\n对\tduì\tok\n对\tduì\tagain\n');
  assert.equal(errors.length, 3);
  assert.match(errors[0], /one syllable per character/);
  assert.match(errors[1], /not "Chinese<tab>pinyin<tab>reason"/);
  assert.match(errors[2], /对 listed twice/);
});

// A lesson that meets every count, built from a few sentences.
function lesson({ sentences = 10, title = '换钱', extra = '' } = {}) {
  const lines = ['title: ' + title, 'pinyin: Huàn Qián', 'english: Changing Money', 'voices: 麦克=m 丽丽=f', '', '[text]'];
  const pairs = [['Màikè: Nǐ hǎo, wǒ xiǎng huàn qián.', '麦克：你好，我想换钱。', 'Mike: Hello, I would like to change money.'],
    ['Lìlì: Hǎo, nǐ yǒu hùzhào ma?', '丽丽：好，你有护照吗？', 'Lili: Fine, have you got your passport?']];
  for (let i = 0; i < sentences; i++) lines.push(...pairs[i % 2], '');
  lines.push('[notes]', 'Grammar: 吗 makes a question: 你好吗？ Nǐ hǎo ma?', '', '[words]');
  ['换 huàn v. to change', '钱 qián n. money', '你 nǐ pron. you', '好 hǎo adj. good', '我 wǒ pron. I',
    '想 xiǎng aux. would like to', '有 yǒu v. to have', '护照 hùzhào n. passport'].forEach((w, i) => lines.push(`${i + 1}.${w}`));
  lines.push('', '[writing]', '换', '钱', '你', '好', '');
  return lines.join('\n') + extra;
}
const check = (text, n = 1) => checkSource(text, { kind: 'lesson', name: 'l.txt', n }).errors;

test('a lesson that keeps every rule passes', () => {
  assert.deepEqual(check(lesson()), []);
});

test('each broken rule of a lesson is reported', () => {
  const cases = [
    [lesson({ sentences: 9 }), /9 sentences, not 10 to 20/],
    [lesson(), /title 换钱, but lesson 2 is 吃烤鸭/, 2],
    [lesson().replace('8.护照 hùzhào n. passport', '8.美元 měiyuán n. US dollar'), /美元 does not occur in the text/],
    [lesson().replace('8.护照 hùzhào n. passport\n', ''), /7 new words, not 8 to 20/],
    [lesson().replace('[writing]\n换', '[writing]\n美'), /美 does not occur in the text/],
    [lesson().replace('2.钱 qián n. money', '2.钱 qiǎn n. money'), /钱 qiǎn: pinyin differs at 钱/],
    [lesson().replace('Mike: Hello, I would', 'Màikè: Hello, I would'), /麦克 is written/],
    [lesson().replace('丽丽=f', '丽丽=m'), /two speakers share a voice/],
    [lesson().replace('Lìlì: Hǎo, nǐ', 'Lìlì: hǎo, nǐ'), /starts with a small letter/],
    [lesson().replace('Lìlì: Hǎo, nǐ yǒu hùzhào ma?', 'Lìlì: Hǎo, nǐ yǒu hùzhào ma.'), /sentence ends/],
    [lesson().replace('Lìlì: Hǎo, nǐ', 'Lìlì: Hǎo， nǐ'), /full-width punctuation in a Latin line/],
    [lesson().replace('丽丽：好，你', '丽丽：好,你'), /half-width punctuation/],
    [lesson().replace('Grammar: 吗 makes a question: 你好吗？ Nǐ hǎo ma?', 'Grammar notes.'), /notes need Chinese examples/],
  ];
  for (const [text, want, n] of cases) {
    const errors = check(text, n);
    assert.ok(errors.some((e) => want.test(e)), `${want}: ${JSON.stringify(errors)}`);
  }
});

test('a dialogue needs a speaker on every line and two or three speakers', () => {
  const dialog = (body) => `title: 买水果\npinyin: Mǎi shuǐguǒ\nenglish: Buying Fruit\nvoices: 安娜=f2 老板=m\n\n[text]\n${body}\n[words]\n`
    + ['苹果:píngguǒ:apple', '块:kuài:yuan', '钱:qián:money', '多少:duōshao:how much', '五:wǔ:five'].join('\n') + '\n';
  const line = ['Ānnà: Píngguǒ duōshao qián?\n安娜：苹果多少钱？\nAnna: How much are the apples?\n',
    'Lǎobǎn: Wǔ kuài.\n老板：五块。\nStallholder: Five yuan.\n'];
  const six = [0, 1, 0, 1, 0, 1].map((i) => line[i]).join('\n');
  const exceptions = parseExceptions('多少\tduō shao\tneutral\n').entries;
  const run = (text) => checkSource(text, { kind: 'dialog', name: 'd.txt', exceptions }).errors;
  assert.deepEqual(run(dialog(six)), []);
  assert.ok(run(dialog(six + '\nWǔ kuài.\n五块。\nFive yuan.\n')).some((e) => /every dialogue line needs its speaker/.test(e)));
  assert.ok(run(dialog(six.replaceAll('Lǎobǎn', 'Ānnà').replaceAll('老板', '安娜').replaceAll('Stallholder', 'Anna')))
    .some((e) => /1 speakers, not 2 to 3/.test(e)));
});

test('the HSK listing names words outside the list, not words made of listed ones', () => {
  const segment = makeSegmenter('换钱 10 v\n你们 800 r\n一共 300 d\n三斤 20 m\n', ['银行']);
  const allowed = new Set(['你', '我', '换', '钱', '去', '银行', '三']);
  const outside = wordsOutside(['我去银行换钱，一共三斤。你们'], allowed, segment, new Set(['一共']));
  // 换钱 is 换 + 钱; 你们 is 你 + 们; 三斤 counts as its measure word 斤.
  assert.deepEqual(outside.sort(), ['一共', '斤'].sort());
});

// The grading rules: short HSK 1 lines at the start, HSK 1-2 new words in the beginner
// lessons, and a mean sentence length that rises without jumps.
import test from 'node:test';
import assert from 'node:assert/strict';
import { gradeLessons, levelOf, sentenceLength } from '../grading.mjs';

const LEVELS = new Map([['你', 1], ['好', 1], ['我', 1], ['是', 1], ['钱', 1], ['想', 1], ['买', 1], ['水果', 1],
  ['便宜', 2], ['贵', 2], ['这', 1], ['那儿', 1], ['换', 3], ['汉字', 0]]);
const HSK1 = ['你', '好', '我', '是', '钱', '想', '买', '水果'];

// Lessons 1 to n whose mean sentence length is start + step × (lesson - 1), each with eight
// HSK 1 words (lessons 1-6 keep to lines of 2 to 8 characters).
function course(n, { start = 4, step = 0.5, words = HSK1, change = () => {} } = {}) {
  return Array.from({ length: n }, (_, i) => {
    const mean = start + step * i;
    // Four sentences, two a character shorter than the others where the mean is a half.
    const lengths = [Math.floor(mean), Math.floor(mean), Math.ceil(mean), Math.ceil(mean)];
    const lesson = { n: i + 1, sentences: lengths.map((len) => '我'.repeat(len) + '。'), words: [...words] };
    change(lesson);
    return lesson;
  });
}

test('sentence length counts Chinese characters only; erhua words take the level of their word', () => {
  assert.equal(sentenceLength('你好！一八六〇年，A座。'), 8);
  assert.equal(levelOf('那儿', LEVELS), 1);
  assert.equal(levelOf('这儿', LEVELS), 1);
  assert.equal(levelOf('汉字', LEVELS), 0);
});

test('a course that rises smoothly with HSK 1 words passes', () => {
  const { errors, report } = gradeLessons(course(54), LEVELS);
  assert.deepEqual(errors, []);
  assert.match(report[0], /^lesson {2}1: {2}4 sentences, mean {2}4\.0 \(4-4\), 8 new words, HSK 1 100 %, HSK 1-2 100 %: 你1 好1/);
  assert.match(report.at(-1), /^lessons 37-54: mean sentence length 26\.3/);
});

test('each broken rule is reported', () => {
  const cases = [
    [course(54, { change: (l) => { if (l.n === 2) l.sentences[0] = '我'.repeat(9) + '。'; } }), /lesson 2: sentence 1 has 9 characters, not 2 to 8/],
    [course(54, { change: (l) => { if (l.n === 3) l.sentences[0] = '好。'.slice(1); } }), /lesson 3: sentence 1 has 0 characters/],
    [course(54, { change: (l) => { if (l.n === 4) l.words.push('这', '那儿', '便宜'); } }), /lesson 4: 11 new words, not 8 to 10/],
    [course(54, { change: (l) => { if (l.n === 5) l.words.splice(0, 4, '换', '汉字', '贵', '便宜'); } }), /lesson 5: 50 % of the new words are HSK 1, less than 60 %/],
    [course(54, { change: (l) => { if (l.n === 12) l.words = ['换', '汉字', '换', '汉字', '换', '便宜', '我', '你']; } }), /lesson 12: 38 % of the new words are HSK 1-2, less than 50 %/],
    // Half of each of lessons 7-18 is HSK 1-2, but not 60 % of lessons 1-18 together.
    [course(54, { change: (l) => { if (l.n >= 7 && l.n <= 18) l.words = [...Array(9).fill('换'), ...HSK1, '这']; } }), /lessons 1-18: 59 % of the new words are HSK 1-2, less than 60 %/],
    [course(54, { change: (l) => { if (l.n === 30) l.sentences = l.sentences.map(() => '我'.repeat(22) + '。'); } }), /lessons 29-30: the mean sentence length changes by 4\.0 characters, more than 3/],
    // Flat: every lesson after the first six as long as lesson 7.
    [course(54, { step: 0, start: 6 }), /lessons 7-12: mean sentence length 6\.0, not 1 above the 6\.0 of lessons 1-6/],
  ];
  for (const [lessons, want] of cases) {
    const { errors } = gradeLessons(lessons, LEVELS);
    assert.ok(errors.some((e) => want.test(e)), `${want}: ${JSON.stringify(errors)}`);
  }
});

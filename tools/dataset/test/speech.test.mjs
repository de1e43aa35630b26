// Sentence speech: what a line says, and that each spoken syllable carries its tone.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { speakSentence, sentenceSyllables } from '../lib/speech.mjs';
import { readWav, pitchTrack } from '../lib/wav.mjs';

const said = (line) => sentenceSyllables(line).map((s) => `${s.syllable}${s.spoken}${s.pauseAfter}`).join(' ');

test('a line is split into syllables with third-tone sandhi and pauses', () => {
  const cases = [
    ['Nǐ hǎo! Qǐngwèn, zhèr kěyǐ huàn qián ma?', 'nǐ2 hǎo3. qǐngh wèn4, zhèr4 kě2 yǐh huàn4 qián2 ma0.'],
    // A run of third tones: all but the last in tone 2, within the word first.
    ['Zhǎnlǎnguǎn hěn dà.', 'zhǎn2 lǎn2 guǎn2 hěnh dà4.'],
    ["Tā zài Xī'ān gōngzuò.", 'tā1 zài4 xī1 ān1 gōng1 zuò4.'],
    ['Nǐmen yìqǐ qù nǎr?', 'nǐh men0 yì4 qǐh qù4 nǎr3.'],
    ['Shíyī-èr yuè', 'shí2 yī1 èr4 yuè4'],
    // Words run together inside a phrase; a comma ends the run.
    ['Wǒ xiǎng mǎi shū', 'wǒ2 xiǎng2 mǎih shū1'],
    ['Hǎo, wǒ zǒu le.', 'hǎo3, wǒ2 zǒuh le0.'],
  ];
  for (const [line, want] of cases) assert.equal(said(line), want, line);
});

test('a word that is not pinyin is refused', () => {
  for (const line of ['Nǐ hǎo qzx.', 'Nǐ hǎo, Bob.', 'Nǐhǎǒx']) assert.throws(() => sentenceSyllables(line), /not pinyin/, line);
});

test('an unknown voice is refused', async () => {
  await assert.rejects(speakSentence({ pinyin: 'Nǐ hǎo.', voice: 'x' }, '/dev/null'), /unknown voice/);
});

function decode(mp3) {
  return readWav(execFileSync('lame', ['--quiet', '--decode', mp3, '-']));
}

// Semitones of the voiced frames in the middle of each syllable.
function contours(x, rate, syllables) {
  return syllables.map((s) => {
    const a = Math.round(s.start * rate), b = Math.round(s.end * rate);
    // Frames that start inside the syllable, the analysis window reaching past its end.
    const { f0 } = pitchTrack(x.subarray(a, b + Math.round(0.05 * rate)), rate, { minHz: 60, maxHz: 450, hop: 0.01, threshold: 0.6 });
    const voiced = f0.slice(0, Math.floor((b - a) / rate / 0.01) - 2).filter((f) => f > 0);
    const mid = [...voiced].sort((u, v) => u - v)[voiced.length >> 1];
    // Frames an octave or more off are the tracker's errors, not the voice.
    return voiced.map((f) => 12 * Math.log2(f / mid)).filter((v) => Math.abs(v) < 9);
  });
}

// Does a contour (semitones) have the shape of the tone said?
function fits(tone, c) {
  if (c.length < 5) return false;
  const q = Math.max(1, Math.floor(c.length / 4));
  const median = (a) => [...a].sort((u, v) => u - v)[a.length >> 1];
  const start = median(c.slice(0, q)), end = median(c.slice(-q));
  const low = Math.min(...c.slice(q, -q).map((_, i) => median(c.slice(q + i - 1, q + i + 2))));
  switch (tone) {
    case 1: return Math.abs(end - start) < 1.5;
    case 2: return end - start > 2;
    case 3: return start - low > 1 && end - low > 1;
    case 'h': return start - end > 1;
    case 4: return start - end > 3;
    default: return true;
  }
}

test('each spoken syllable follows its tone, in every voice, and the voices differ', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-speech-'));
  try {
    const line = 'Nǐ hǎo! Qǐngwèn, zhèr kěyǐ huàn qián ma? Tā shì lǎoshī.';
    const pitch = {};
    for (const voice of ['m', 'f', 'm2', 'f2']) {
      const mp3 = path.join(dir, `${voice}.mp3`);
      const r = await speakSentence({ pinyin: line, voice }, mp3);
      const { rate, x } = decode(mp3);
      assert.equal(rate, 22050);
      assert.ok(Math.abs(x.length / rate - r.seconds) < 0.1, `${voice}: ${x.length / rate} s`);
      const cs = contours(x, rate, r.syllables);
      const wrong = r.syllables.filter((s, i) => !fits(s.tone, cs[i]))
        .map((s) => `${s.syllable} (${s.tone}): ${cs[r.syllables.indexOf(s)].map((v) => v.toFixed(1))}`);
      assert.deepEqual(wrong, [], voice);
      // Words are spoken closer together than the commas and full stops.
      const gap = (i) => r.syllables[i + 1].start - r.syllables[i].end;
      assert.ok(gap(2) < gap(3) && gap(3) < gap(1), `${voice}: gaps ${gap(2)}, ${gap(3)}, ${gap(1)}`);
      const { f0 } = pitchTrack(x, rate, { minHz: 60, maxHz: 450, hop: 0.02 });
      const v = f0.filter((f) => f > 0).sort((a, b) => a - b);
      pitch[voice] = v[v.length >> 1];
    }
    assert.ok(pitch.f > pitch.m * 1.5 && pitch.f2 > pitch.m * 1.3, JSON.stringify(pitch));
    assert.ok(pitch.m2 < pitch.m * 0.9 && pitch.f2 < pitch.f * 0.92, JSON.stringify(pitch));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a repeated line comes from the cache, byte for byte', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-speech-'));
  try {
    const a = path.join(dir, 'a.mp3'), b = path.join(dir, 'b.mp3');
    const first = await speakSentence({ pinyin: 'Xièxie nǐ.', voice: 'f' }, a);
    const second = await speakSentence({ pinyin: 'Xièxie nǐ.', voice: 'f' }, b);
    assert.deepEqual(fs.readFileSync(a), fs.readFileSync(b));
    assert.deepEqual(first, second);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

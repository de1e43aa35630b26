// Pinyin in its two notations: tone-marked (display) and numbered (sound-file names).

const MARKS = ['', '\u0304', '\u0301', '\u030C', '\u0300'];
const MARK_TONE = new Map(MARKS.slice(1).map((m, i) => [m, i + 1]));

// Splits a marked syllable into its plain letters (ü kept) and its tone (0 for neutral).
export function splitMarked(syllable) {
  let tone = 0;
  let letters = '';
  for (const ch of syllable.normalize('NFD')) {
    const t = MARK_TONE.get(ch);
    if (t) tone = t;
    else letters += ch;
  }
  return { letters: letters.normalize('NFC'), tone };
}

// Puts the tone mark on the right vowel: a or e first, then the o of ou, else the last vowel.
export function markSyllable(letters, tone) {
  letters = letters.replace(/u:|v/g, 'ü');
  if (!tone) return letters;
  let at = letters.search(/[ae]/);
  if (at < 0) at = letters.indexOf('ou');
  if (at < 0) {
    for (let i = letters.length - 1; i >= 0; i--) {
      if ('iouü'.includes(letters[i])) { at = i; break; }
    }
  }
  if (at < 0) {
    // Syllabic nasals: m, n, ng, hm carry the mark on their first nasal.
    at = letters.search(/[mn]/);
    if (at < 0) return letters;
  }
  return (letters.slice(0, at + 1) + MARKS[tone] + letters.slice(at + 1)).normalize('NFC');
}

// "zhong1" -> "zhōng"; "lu:e4" -> "lüè"; "ma5" -> "ma".
export function numberedToMarked(numbered) {
  const m = /^([a-zü:ê]+)([0-5])?$/i.exec(numbered);
  if (!m) return numbered;
  const tone = m[2] ? Number(m[2]) % 5 : 0;
  return markSyllable(m[1], tone);
}

// The numbered form of a marked syllable: plain letters with ü written v and the tone
// digit, 0 for the neutral tone.
export function numberedName(syllable) {
  const { letters, tone } = splitMarked(syllable);
  return letters.replace(/ü/g, 'v') + tone;
}

// The tone table the syllable player searches: for every final its marked forms and keys.
const FINALS = ['ang', 'eng', 'ing', 'ong', 'an', 'en', 'in', 'un', 'ai', 'ei', 'ao', 'ou', 'er',
  'a', 'e', 'o', 'v', 'i', 'u', 've', 'vn'];
const TONE_TABLE = (() => {
  const table = new Map();
  for (const key of FINALS) {
    for (let tone = 0; tone <= 4; tone++) table.set(markSyllable(key, tone), key + tone);
  }
  for (const tone of [1, 3, 4]) table.set(markSyllable('ue', tone).replace('ü', 'u'), 'ue' + tone);
  return table;
})();
export function toneTableEntries() { return [...TONE_TABLE].map(([marked, key]) => ({ marked, key })); }

// The sound name the syllable player asks for: the longest tail of the syllable that is a
// marked final in the tone table names the final; a neutral syllable keeps its letters as
// written. Null when no tail matches (the player then skips the syllable).
// An erhua syllable that no tail matches (nǎr, huār) is named by its syllable without the r,
// with the r put back before the digit (nar3, huar1).
export function playerSoundName(syllable) {
  syllable = syllable.normalize('NFC').replace(/ɡ/g, 'g');
  for (let k = syllable.length; k >= 1; k--) {
    const key = TONE_TABLE.get(syllable.slice(syllable.length - k));
    if (key === undefined) continue;
    const name = syllable.slice(0, syllable.length - k) + key;
    return name.includes('0') ? syllable + '0' : name;
  }
  if (syllable.length > 1 && syllable.endsWith('r')) {
    const base = playerSoundName(syllable.slice(0, -1));
    if (base) return base.endsWith('0') ? syllable + '0' : `${base.slice(0, -1)}r${base.slice(-1)}`;
  }
  return null;
}

// The sound names the spelling page asks for a syllable in a tone.
export function spellingSoundName(syllable, tone) {
  const name = syllable === 'lüe' ? 'lue4' : syllable + tone;
  return name.replace(/ü/g, 'v');
}

// Tone sandhi of 一 and 不 as dictionaries print them, on arrays of marked syllables.
export function applyYiBuSandhi(chars, syllables) {
  const out = syllables.slice();
  for (let i = 0; i + 1 < chars.length && i + 1 < out.length; i++) {
    const next = splitMarked(out[i + 1]).tone;
    if (chars[i] === '一' && out[i] === 'yī' && next) out[i] = next === 4 ? 'yí' : 'yì';
    if (chars[i] === '不' && out[i] === 'bù' && next === 4) out[i] = 'bú';
  }
  return out;
}

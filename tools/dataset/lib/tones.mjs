// The pitch shapes of the tones on the five-level scale (5 high, 1 low), as
// [fraction of the final's voiced part, level] points. Shared by the syllable sounds and the
// sentence speech so that both speak in one voice.
export const TONES = {
  1: [[0, 5], [1, 4.9]],
  2: [[0, 3], [0.3, 2.8], [1, 5]],
  // The dip lies inside the final: the tone starts mid-low, bottoms out after the middle.
  3: [[0, 2.2], [0.4, 1.05], [0.6, 1], [1, 3.4]],
  4: [[0, 5.2], [0.15, 5], [1, 1.6]],
  // Neutral tone on its own and after tones 1, 2 and 4: short, mid-low, falling a little.
  0: [[0, 2.8], [1, 2.2]],
  // Half third tone: tone 3 before any tone but another tone 3 in connected speech.
  h: [[0, 2], [0.6, 1], [1, 1]],
};

// The neutral tone's level after each tone in connected speech: higher after tone 3.
export const NEUTRAL_AFTER = { 1: 2.5, 2: 3, 3: 3.8, 4: 1.6, 0: 2.2, h: 3.4 };

// A level on the scale to Hz for a voice whose level 5 is `top` Hz and level 1 lies `span`
// semitones below it.
export function levelHz(level, { top, span }) {
  return top * 2 ** (-(5 - level) * span / 4 / 12);
}

// Time stretch of each tone in a syllable sound: tone 3 is long, the neutral tone short.
export const TONE_LENGTH = { 0: 0.75, 1: 1, 2: 1, 3: 1.3, 4: 1.05 };

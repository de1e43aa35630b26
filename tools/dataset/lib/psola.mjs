// Time-domain pitch-synchronous overlap-add: moves the pitch of a recording along a target
// contour and stretches its length, taking each output period from the nearest period of the
// source, so the spectral envelope (the formants) stays as it was.
import { pitchTrack } from './wav.mjs';

// Analysis marks: one per period at the waveform's peak in voiced stretches, every 5 ms
// elsewhere. Each mark has its position, its period (samples) and whether it is voiced.
export function pitchMarks(x, rate, { minHz = 60, maxHz = 450 } = {}) {
  const { hop, f0 } = pitchTrack(x, rate, { minHz, maxHz, hop: 0.005, win: 0.03, threshold: 0.6 });
  const hopS = hop * rate;
  const unvoiced = Math.round(0.005 * rate);
  const periodAt = (p) => {
    const k = Math.min(f0.length - 1, Math.max(0, Math.round((p - 0.015 * rate) / hopS)));
    return f0[k] > 0 ? rate / f0[k] : 0;
  };
  const marks = [];
  let p = 0, lastVoiced = false;
  while (p < x.length) {
    const T = periodAt(p);
    if (!T) {
      marks.push({ pos: Math.round(p), T: unvoiced, voiced: false });
      p += unvoiced;
      lastVoiced = false;
      continue;
    }
    // The next peak: within the coming period after an unvoiced stretch, else about one period on.
    const from = Math.round(lastVoiced ? p + 0.8 * T : p + 1);
    const to = Math.min(x.length - 1, Math.round(lastVoiced ? p + 1.2 * T : p + T));
    let best = from;
    for (let i = from; i <= to; i++) if (x[i] > x[best]) best = i;
    if (best >= x.length - 1 || from > to) break;
    marks.push({ pos: best, T: Math.round(T), voiced: true });
    p = best;
    lastVoiced = true;
  }
  return marks;
}

// Renders x (with its marks) stretched by `stretch`, the voiced periods following
// hzAt(outputSeconds); the sum of the windows is evened out so loudness does not follow pitch.
export function psola(x, rate, marks, stretch, hzAt) {
  const length = Math.round(x.length * stretch);
  const out = new Float32Array(length + rate / 20);
  let k = 0;
  for (let t = marks.length ? marks[0].pos * stretch : length; t < length;) {
    const src = t / stretch;
    while (k + 1 < marks.length && Math.abs(marks[k + 1].pos - src) <= Math.abs(marks[k].pos - src)) k++;
    const m = marks[k];
    const step = m.voiced ? rate / hzAt(t / rate) : m.T;
    const gain = m.voiced ? Math.min(2, step / m.T) : 1;
    const at = Math.round(t);
    for (let j = -m.T; j <= m.T; j++) {
      const s = m.pos + j, o = at + j;
      if (s < 0 || s >= x.length || o < 0 || o >= out.length) continue;
      out[o] += x[s] * gain * (0.5 + 0.5 * Math.cos(Math.PI * j / m.T));
    }
    t += Math.max(1, step);
  }
  return out.subarray(0, length);
}

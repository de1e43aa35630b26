// 16-bit mono WAV in and out, and the measurements the sound steps share.

export function readWav(buf) {
  let p = 12, rate = 0, data = null;
  while (p + 8 <= buf.length) {
    const id = buf.toString('ascii', p, p + 4);
    let size = buf.readUInt32LE(p + 4);
    if (id === 'fmt ') rate = buf.readUInt32LE(p + 12);
    if (id === 'data') {
      size = Math.min(size, buf.length - p - 8);
      data = buf.subarray(p + 8, p + 8 + size);
      break;
    }
    p += 8 + size + (size & 1);
  }
  if (!data) throw new Error('no data chunk in WAV file');
  const n = data.length >> 1;
  const x = new Float32Array(n);
  for (let i = 0; i < n; i++) x[i] = data.readInt16LE(2 * i) / 32768;
  return { rate, x };
}

export function wavBuffer(x, rate) {
  const buf = Buffer.alloc(44 + x.length * 2);
  buf.write('RIFF', 0); buf.writeUInt32LE(36 + x.length * 2, 4); buf.write('WAVE', 8);
  buf.write('fmt ', 12); buf.writeUInt32LE(16, 16); buf.writeUInt16LE(1, 20); buf.writeUInt16LE(1, 22);
  buf.writeUInt32LE(rate, 24); buf.writeUInt32LE(rate * 2, 28); buf.writeUInt16LE(2, 32); buf.writeUInt16LE(16, 34);
  buf.write('data', 36); buf.writeUInt32LE(x.length * 2, 40);
  for (let i = 0; i < x.length; i++) buf.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(x[i] * 32767))), 44 + 2 * i);
  return buf;
}

// Cuts leading and trailing silence (10 ms frames below -40 dB of the loudest frame).
export function trim(x, rate) {
  const frame = Math.round(rate * 0.01);
  const rms = [];
  for (let s = 0; s < x.length; s += frame) {
    let e = 0;
    const end = Math.min(x.length, s + frame);
    for (let i = s; i < end; i++) e += x[i] * x[i];
    rms.push(Math.sqrt(e / Math.max(1, end - s)));
  }
  const limit = Math.max(...rms) * 0.01;
  const first = Math.max(0, rms.findIndex((r) => r > limit));
  let last = rms.length - 1;
  while (last > first && rms[last] <= limit) last--;
  const from = Math.max(0, (first - 1) * frame);
  const to = Math.min(x.length, (last + 2) * frame);
  return x.subarray(from, to);
}

// Normalised autocorrelation pitch track: { hop (s), f0[] } with 0 for unvoiced frames.
export function pitchTrack(x, rate, { minHz = 70, maxHz = 400, hop = 0.01, win = 0.03, threshold = 0.7 } = {}) {
  const w = Math.round(rate * win), h = Math.round(rate * hop);
  const lo = Math.floor(rate / maxHz), hi = Math.ceil(rate / minHz);
  const f0 = [];
  for (let s = 0; s + w + hi < x.length; s += h) {
    let e0 = 0;
    for (let i = 0; i < w; i++) e0 += x[s + i] * x[s + i];
    if (e0 / w < 1e-5) { f0.push(0); continue; }
    const r = new Float64Array(hi + 1);
    let best = 0;
    for (let l = lo; l <= hi; l++) {
      let c = 0, e1 = 0;
      for (let i = 0; i < w; i++) { c += x[s + i] * x[s + i + l]; e1 += x[s + i + l] * x[s + i + l]; }
      r[l] = c / Math.sqrt(e0 * e1 + 1e-12);
      if (r[l] > best) best = r[l];
    }
    if (best < threshold) { f0.push(0); continue; }
    // The shortest lag nearly as periodic as the best one avoids octave errors.
    let lag = 0;
    for (let l = lo + 1; l < hi; l++) {
      if (r[l] >= 0.9 * best && r[l] >= r[l - 1] && r[l] >= r[l + 1]) { lag = l; break; }
    }
    f0.push(lag ? rate / lag : 0);
  }
  return { hop, f0 };
}

// The voiced stretch [start, end] in seconds: the first to the last frame that is clearly
// periodic and loud, so the hiss of an affricate or a fricative before the vowel stays out.
export function voicedSpan(x, rate) {
  const { hop, f0 } = pitchTrack(x, rate, { minHz: 70, maxHz: 400, threshold: 0.8 });
  const h = Math.round(hop * rate), w = Math.round(rate * 0.03);
  const level = f0.map((_, k) => {
    let e = 0;
    for (let i = k * h; i < Math.min(x.length, k * h + w); i++) e += x[i] * x[i];
    return Math.sqrt(e / w);
  });
  const loud = Math.max(...level) * 0.2;
  const voiced = f0.map((f, k) => f > 0 && level[k] > loud);
  const first = voiced.indexOf(true);
  const dur = x.length / rate;
  if (first < 0) return [0, dur];
  const last = voiced.lastIndexOf(true);
  return [first * hop, Math.min(dur, last * hop + 0.03)];
}

// Lifts the quiet parts of a stretch so that its loudness (20 ms windows) stays within
// `floorDb` of its loudest window, by at most `maxDb`: a fading voice keeps its periods
// clear to the end.
export function levelOut(x, rate, [from, to] = [0, x.length / rate], { floorDb = -8, maxDb = 14 } = {}) {
  const a = Math.max(0, Math.round(from * rate)), b = Math.min(x.length, Math.round(to * rate));
  const hop = Math.round(rate * 0.005), half = Math.round(rate * 0.01);
  const env = [];
  for (let c = a; c < b; c += hop) {
    let e = 0, n = 0;
    for (let i = Math.max(a, c - half); i < Math.min(b, c + half); i++) { e += x[i] * x[i]; n++; }
    env.push(Math.sqrt(e / Math.max(1, n)));
  }
  if (!env.length) return x;
  const floor = Math.max(...env) * 10 ** (floorDb / 20), most = 10 ** (maxDb / 20);
  const gains = env.map((e) => Math.min(most, Math.max(1, floor / (e + 1e-9))));
  const y = Float32Array.from(x);
  for (let i = a; i < b; i++) {
    const p = (i - a) / hop, k = Math.floor(p), f = p - k;
    const g = (gains[k] ?? gains.at(-1)) * (1 - f) + (gains[k + 1] ?? gains.at(-1)) * f;
    y[i] = x[i] * g;
  }
  return y;
}

// Peak to -3 dBFS, short fades, and a little silence on either side.
export function finish(x, rate, { peakDb = -3, fadeIn = 0.005, fadeOut = 0.03, padIn = 0.02, padOut = 0.05 } = {}) {
  let peak = 0;
  for (const v of x) peak = Math.max(peak, Math.abs(v));
  const gain = peak > 0 ? 10 ** (peakDb / 20) / peak : 1;
  const a = Math.round(padIn * rate), b = Math.round(padOut * rate);
  const out = new Float32Array(a + x.length + b);
  const fi = Math.round(fadeIn * rate), fo = Math.round(fadeOut * rate);
  for (let i = 0; i < x.length; i++) {
    let g = gain;
    if (i < fi) g *= i / fi;
    const fromEnd = x.length - 1 - i;
    if (fromEnd < fo) g *= 0.5 - 0.5 * Math.cos(Math.PI * fromEnd / fo);
    out[a + i] = x[i] * g;
  }
  return out;
}

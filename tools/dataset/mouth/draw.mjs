// Draws the mouth pictures of the initials and of a, o, e, i, u as SVG: a mid-sagittal section
// of the head facing left (lips, teeth, alveolar ridge, hard and soft palate, nasal cavity,
// pharynx, tongue and jaw), with the place of articulation marked in orange and the air's path
// in teal. Run by hand: node tools/dataset/mouth/draw.mjs; the SVGs are committed under
// content/bmp and converted to 240×240 BMPs by the data-set builder.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const out = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../content/bmp');

const COLORS = {
  backdrop: '#eef5f6', skin: '#f7d7c2', skinLine: '#c98f75', airway: '#1d3b4b', concha: '#2b5062',
  bone: '#fcf1e3', boneLine: '#e2c9ab', mucosa: '#e99a93', mucosaLine: '#c26a67',
  tongue: '#e76f7b', tongueLight: '#f39aa2', tongueLine: '#b2475a',
  tooth: '#ffffff', toothLine: '#a9bcc6', lip: '#e3857d', lipLine: '#b9605a',
  air: '#36c2b4', accent: '#f39a2d', glow: '#ffb347', ink: '#0f3140', teal: '#178582',
};

// ---- geometry helpers -------------------------------------------------------------------

const f = (n) => String(Math.round(n * 10) / 10);
const pt = (p) => `${f(p[0])},${f(p[1])}`;
const add = (p, dx, dy) => [p[0] + dx, p[1] + dy];

// The cubic Bézier segments [start, control, control, end] of a smooth curve through points
// (Catmull-Rom); tension below 1 rounds the corners less.
function segments(pts, closed = false, tension = 1) {
  const n = pts.length;
  const at = (i) => (closed ? pts[(i + n) % n] : pts[Math.max(0, Math.min(n - 1, i))]);
  const k = tension / 6;
  const out = [];
  for (let i = 0; i < (closed ? n : n - 1); i++) {
    const p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    out.push([p1, [p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k], [p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k], p2]);
  }
  return out;
}
// Path commands of that curve, without the moveto.
const curve = (pts, closed = false, tension = 1) =>
  segments(pts, closed, tension).map(([, c1, c2, p2]) => ` C${pt(c1)} ${pt(c2)} ${pt(p2)}`).join('');
const smooth = (pts, closed = false, tension = 1) => `M${pt(pts[0])}${curve(pts, closed, tension)}${closed ? ' Z' : ''}`;
// Points along that curve, a few per segment.
function sampleCurve(pts, tension = 1, steps = 8) {
  const out = [pts[0]];
  for (const [p1, c1, c2, p2] of segments(pts, false, tension)) {
    for (let j = 1; j <= steps; j++) {
      const t = j / steps, u = 1 - t;
      out.push([0, 1].map((c) => u * u * u * p1[c] + 3 * u * u * t * c1[c] + 3 * u * t * t * c2[c] + t * t * t * p2[c]));
    }
  }
  return out;
}

// y of a polyline (points in increasing x) at x.
function yAt(line, x) {
  for (let i = 0; i < line.length - 1; i++) {
    const [x1, y1] = line[i], [x2, y2] = line[i + 1];
    if (x >= x1 && x <= x2) return y1 + ((y2 - y1) * (x - x1)) / (x2 - x1);
  }
  return undefined;
}

// The lower jaw turns about the jaw joint and slides a little forward as it opens.
const PIVOT = [178, 62];
function jawTransform(deg) {
  const a = (-deg * Math.PI) / 180;
  const c = Math.cos(a), s = Math.sin(a);
  return ([x, y], weight = 1) => {
    const dx = x - PIVOT[0], dy = y - PIVOT[1];
    const rx = PIVOT[0] + dx * c - dy * s - deg * 0.7, ry = PIVOT[1] + dx * s + dy * c;
    return [x + (rx - x) * weight, y + (ry - y) * weight];
  };
}

// ---- fixed anatomy ----------------------------------------------------------------------

// Underside of the palate, front to back: behind the upper incisors, the alveolar ridge, its
// back slope and the vault of the hard palate, up to the soft palate.
const ROOF = [[47.8, 93], [48.9, 89.4], [51.5, 87.2], [55, 86.4], [58.5, 86], [61.5, 84.6], [64.5, 81.6], [69, 78.2], [76, 75.3], [86, 73.4], [100, 72.4], [114, 73.2], [127, 75.6]];
const NASAL_FLOOR = [[128, 65.8], [100, 65.3], [70, 65.6], [44, 66.2], [34, 66.4]];
// Back wall of the nasopharynx and pharynx, top to bottom.
const BACK_WALL = [[150, 33], [165, 41], [173.5, 56], [176, 76], [175.6, 110], [174, 150], [172.4, 190], [171.8, 222]];

// Upper central incisor, labial face first (the root is hidden in the bone).
const UPPER_INCISOR = [[41.6, 84], [40.7, 92], [39.1, 100], [37.1, 107.4], [36.6, 110], [38.5, 110.7], [40.4, 107.2], [42.8, 101.6], [45.6, 97.8], [47.9, 93.4], [49, 88], [49.2, 84]];
// Lower central incisor at a shut jaw, labial face first.
const LOWER_INCISOR = [[38.8, 128], [38.6, 118], [38.9, 110], [39.5, 106.6], [41.1, 106.3], [42.6, 109.6], [44.6, 114.6], [46.4, 120], [47.4, 128]];

// ---- the sounds -------------------------------------------------------------------------

// Each sound:
//   jaw      how far the lower jaw is open (degrees);
//   lips     { gap, round, spread, labiodental }: opening, protrusion, spreading, or the lower
//            lip tucked under the upper incisors;
//   tongue   J => { under, tip, top, root? }: the underside from the floor of the mouth to the
//            tip, the tip, the upper surface from the blade back, and optionally the root
//            (J moves a point with the lower jaw);
//   nasal    the soft palate lowered, air through the nose;
//   place    the contact or narrowing, marked in orange (peak: a vowel's highest point);
//   manner   stop, affricate, fricative, nasal, lateral or vowel;
//   air      { stopX, front, out }: where the arrow over the tongue stops, points after the
//            passage, and whether the air leaves between the lips;
//   turbulent  x past which the air is turbulent (light: weaker friction);
//   release  an affricate's short turbulent puff ahead of its closure;
//   aspirated, voiced, label (place and manner, in Chinese).

// Common parts of the tongue: the root down to the epiglottis and the body's lower edge,
// over the floor of the mouth.
const ROOT = (J) => [J([151, 134], 0.25), J([150.5, 154], 0.15), [149, 172]];
const TONGUE_BOTTOM = (J) => [[141, 180], J([118, 166], 0.6), J([94, 152], 0.85), J([74, 140])];

// At rest: tip behind the lower incisors, body low and relaxed.
const REST = (J) => ({
  under: [J([60, 129]), J([54, 123])],
  tip: J([44.6, 113]),
  top: [J([51, 107.5]), J([60, 101], 0.7), [74, 94.5], [90, 90], [106, 88], [121, 89], [133, 92.5], [142, 99], [147.5, 109], [150, 121]],
});

const SOUNDS = {};
const group = (base, keys) => { for (const [k, s] of Object.entries(keys)) SOUNDS[k] = { ...base, ...s }; };

// Bilabials: lips shut, tongue at rest.
group({ jaw: 1.5, lips: { gap: 0 }, tongue: REST, manner: 'stop', place: [24, 106], air: { front: [[47.5, 101.5]] } }, {
  b: { label: '双唇 · 塞音 · 不送气' },
  p: { aspirated: true, label: '双唇 · 塞音 · 送气' },
  m: { manner: 'nasal', nasal: true, voiced: true, label: '双唇 · 鼻音' },
});

// Labiodental: the upper incisors on the lower lip.
SOUNDS.f = {
  jaw: 2, lips: { labiodental: true }, tongue: REST, manner: 'fricative', place: [37.2, 110.8],
  air: { front: [[45, 103]], out: true }, turbulent: 38, label: '唇齿 · 擦音',
};

// Alveolars: the tip on the alveolar ridge.
const ALVEOLAR = (J) => ({
  under: [J([62, 129]), J([57, 121]), [53.6, 108], [51.6, 97]],
  tip: [50.2, 89.2],
  top: [[52.6, 86.6], [56.5, 85.6], [61, 86.4], [68, 88.6], [80, 90.5], [96, 89.5], [112, 88.6], [126, 90.5], [138, 96], [146, 106], [150, 119]],
});
group({ jaw: 2.5, lips: { gap: 3 }, tongue: ALVEOLAR, manner: 'stop', place: [53.4, 87], air: { stopX: 60 } }, {
  d: { label: '舌尖中 · 塞音 · 不送气' },
  t: { aspirated: true, label: '舌尖中 · 塞音 · 送气' },
  n: { manner: 'nasal', nasal: true, voiced: true, label: '舌尖中 · 鼻音' },
  l: { manner: 'lateral', voiced: true, air: { stopX: 60, front: [[59, 93], [48, 103]], out: true }, label: '舌尖中 · 边音' },
});

// Velars: the back of the tongue raised to the soft palate.
const VELAR = (gap) => (J) => ({
  under: [J([60, 129]), J([54, 123])],
  tip: J([44.6, 113]),
  top: [J([51.5, 108.5]), J([62, 102], 0.7), [78, 95], [94, 90], [108, 85.5 + gap * 0.4], [120, 81 + gap * 0.8], [130, 78.2 + gap], [139, 78.6 + gap], [146, 84 + gap * 0.6], [149.5, 97], [151, 112]],
});
group({ jaw: 3, lips: { gap: 4 }, tongue: VELAR(-1.5), manner: 'stop', place: [135.5, 78.2], air: { stopX: 142 } }, {
  g: { label: '舌根 · 塞音 · 不送气' },
  k: { aspirated: true, label: '舌根 · 塞音 · 送气' },
  h: { manner: 'fricative', tongue: VELAR(3.4), air: { front: [[46, 102]], out: true }, turbulent: 130, label: '舌根 · 擦音' },
});

// Alveolo-palatals: the tip down behind the lower incisors, the front of the tongue raised to
// the hard palate; lips spread.
const PALATAL = (gap) => (J) => ({
  under: [J([60, 129]), J([52, 122])],
  tip: J([44.6, 113]),
  top: [J([46.6, 106.5]), [49.6, 100 + gap * 0.3], [54, 93.4 + gap * 0.5], [59.5, 87.4 + gap * 0.7], [66, 81.6 + gap], [74.5, 77 + gap], [85, 74.6 + gap], [97, 74 + gap * 0.8], [110, 77.2 + gap * 0.3], [123, 83.6], [135, 92], [144.5, 102.5], [149.5, 116]],
});
group({ jaw: 2, lips: { gap: 3, spread: true }, tongue: PALATAL(-1.5), manner: 'affricate', place: [78, 75], release: [[61, 87.6], [55.5, 92], [50, 97.6]], air: { stopX: 100 } }, {
  j: { label: '舌面 · 塞擦音 · 不送气' },
  q: { aspirated: true, label: '舌面 · 塞擦音 · 送气' },
  x: { manner: 'fricative', tongue: PALATAL(2.6), release: undefined, air: { front: [[58.5, 90], [50.5, 97.5], [43.8, 105.6]], out: true }, turbulent: 66, label: '舌面 · 擦音' },
});

// Retroflexes: the tip curled up to the back of the alveolar ridge, its underside facing
// forward, the body hollowed behind it; lips a little rounded.
const RETROFLEX = (gap) => (J) => ({
  under: [J([64, 129]), J([60, 120]), [57.4, 110], [57.2, 100], [58.6, 92], [61, 86.5 + gap * 0.6], [63.6, 83 + gap]],
  tip: [66.2, 81.5 + gap],
  top: [[68.4, 82 + gap], [69.6, 85 + gap * 0.5], [71.4, 90.5], [76, 96], [84, 98.6], [96, 97.4], [110, 93.4], [124, 92], [135, 94.5], [143, 101], [147.5, 110], [150, 121]],
});
group({ jaw: 2.5, lips: { gap: 3, round: 2.5 }, tongue: RETROFLEX(-1), manner: 'affricate', place: [66.6, 80.8], release: [[62, 85.2], [56.5, 90], [51, 96.5]], air: { stopX: 70 } }, {
  zh: { label: '舌尖后 · 塞擦音 · 不送气' },
  ch: { aspirated: true, label: '舌尖后 · 塞擦音 · 送气' },
  sh: { manner: 'fricative', tongue: RETROFLEX(3), release: undefined, air: { front: [[58.5, 90], [50.5, 97.5], [43.8, 105.6]], out: true }, turbulent: 66, label: '舌尖后 · 擦音' },
  r: { manner: 'fricative', voiced: true, tongue: RETROFLEX(4.6), release: undefined, air: { front: [[58.5, 91], [50.5, 98], [43.8, 105.6]], out: true }, turbulent: 66, light: true, label: '舌尖后 · 浊擦音' },
});

// Dental sibilants: the tip behind the upper incisors, the tongue flat; lips spread.
const DENTAL = (gap) => (J) => ({
  under: [J([60, 129]), J([52, 122]), [47.4, 109 + gap * 0.4]],
  tip: [43.8 + gap * 0.5, 100.6 + gap * 0.7],
  top: [[45.6 + gap * 0.3, 96.4 + gap], [49.4, 93.6 + gap], [56, 91.4 + gap * 0.5], [68, 91.6], [84, 91.2], [100, 89], [116, 89], [129, 92], [140, 98.5], [146.5, 108], [150, 120]],
});
group({ jaw: 1.2, lips: { gap: 3, spread: true }, tongue: DENTAL(-0.8), manner: 'affricate', place: [44.2, 98.6], release: [[42.6, 104.4], [40.2, 109], [36, 113.6]], air: { stopX: 54 } }, {
  z: { label: '舌尖前 · 塞擦音 · 不送气' },
  c: { aspirated: true, label: '舌尖前 · 塞擦音 · 送气' },
  s: { manner: 'fricative', tongue: DENTAL(2.6), release: undefined, air: { front: [[52, 91], [47.4, 96.6], [43.4, 104.2]], out: true }, turbulent: 46, label: '舌尖前 · 擦音' },
});

// Vowels: the tongue's highest point is marked; the air flows freely.
const MID_BACK = (J) => ({
  under: [J([60, 129]), J([54, 123])],
  tip: J([44.6, 113]),
  top: [J([51, 108.5]), [62, 114], [78, 106.5], [96, 99], [112, 93], [124, 89.5], [134, 89.5], [142, 93.5], [147, 102], [149.5, 114]],
});
group({ manner: 'vowel', voiced: true, air: { front: [[47, 103]], out: true } }, {
  a: {
    jaw: 9, lips: { gap: 17 }, peak: [100, 113], air: { front: [[50, 106]], out: true },
    tongue: (J) => ({
      under: [J([60, 129]), J([52.5, 121.5])], tip: J([44.6, 113]),
      top: [J([51, 108.5]), [64, 121], [80, 115.5], [98, 113], [116, 113.5], [130, 116], [139.5, 121.5], [144.5, 130]],
      root: [[146.5, 142], [148, 157], [149, 172]],
    }),
    label: '舌面央 · 低 · 不圆唇',
  },
  o: { jaw: 5.5, lips: { gap: 7, round: 6 }, tongue: MID_BACK, peak: [129, 89], label: '舌面后 · 半高 · 圆唇' },
  e: { jaw: 5.5, lips: { gap: 8, spread: true }, tongue: MID_BACK, peak: [129, 89], label: '舌面后 · 半高 · 不圆唇' },
  i: {
    jaw: 2.5, lips: { gap: 4, spread: true }, peak: [93, 78.2],
    tongue: (J) => ({
      under: [J([60, 129]), J([52, 122])], tip: J([44.6, 113]),
      top: [J([46.6, 106.5]), [49.8, 100.4], [54.5, 94.2], [60.5, 88.6], [67.5, 83.6], [76, 80.2], [87, 78.4], [99, 78.4], [112, 81.4], [125, 87.4], [136, 95.5], [144.5, 105.5], [149.5, 118]],
    }),
    label: '舌面前 · 高 · 不圆唇',
  },
  u: {
    jaw: 3, lips: { gap: 4, round: 10 }, peak: [133, 81.8],
    tongue: (J) => ({
      under: [J([60, 129]), J([52.5, 121.5])], tip: J([44.6, 113]),
      top: [J([51.5, 108.5]), J([61, 103], 0.7), [76, 98.5], [92, 94], [106, 89], [119, 84.4], [130, 82], [139.5, 82.6], [146, 88], [149.5, 99], [151, 112]],
    }),
    label: '舌面后 · 高 · 圆唇',
  },
});

// ---- drawing ----------------------------------------------------------------------------

function lipGeometry(lips, J) {
  const r = lips.round ?? 0, sp = lips.spread ? 1 : 0, gap = lips.gap ?? 0;
  const lab = !!lips.labiodental;
  const lift = lab ? 4.6 : Math.min(gap * 0.12, 2.5);
  // Upper lip: under the nose, the red's border, its front, its lower edge, its inner corner
  // and its inner face on the incisors (off them when the lips round).
  const upper = [[30.5, 71], [28.4 - r * 0.3, 79.5], [23.6 - r * 0.75 + sp * 0.8, 89 - lift * 0.3],
    [20.4 - r + sp * 1.8, 97.6 - lift * 0.6], [21.4 - r + sp * 1.8, 103.8 - lift * 0.9], [24.4 - r * 0.9 + sp * 1.8, 107.2 - lift]];
  const C1 = [33.2 - r * 0.6 + sp * 1.2, 108.8 - lift];
  const upperInner = [[37.8 - r * 0.45, 104 - lift * 0.6], [40.4 - r * 0.25, 95], [42.2, 86]];
  let lower, LC;
  if (lab) {
    lower = [[29.6, 110.6], [25, 113.4], [24.2, 117.6], [26.6, 122.6]];
    LC = [37.6, 110.6];
  } else {
    const y = upper[5][1] + gap + 0.6;
    const x = upper[5][0] + 0.4;
    lower = [[x, y], [x - 2.2 - r * 0.15 + sp * 0.2, y + 3.2], [x - 2.6 - r * 0.1 + sp * 0.4, y + 7.2], [x + 0.4 + r * 0.25, y + 12.8 - sp * 1.6]];
    LC = [Math.max(C1[0] + 0.4, J([39.2, 110])[0] - 3.5 - r * 0.5), y + 1.1];
  }
  const low = lower[3];
  const sulcus = J([30.6, 128.6]);
  const M = [Math.max(sulcus[0], low[0] + 3.5), Math.max(sulcus[1], low[1] + 5)];
  const chin = [M, J([27.6, 141]), J([30.6, 153]), J([40, 160.4]), J([58, 167]), J([88, 177.5], 0.6), [116, 189], [130, 202], [134.5, 216]];
  const lowerInner = [J([39.6, 126]), add(J([39.4, 116]), -r * 0.4, 0), add(LC, 2.5, 1.8)];
  return { upper, C1, upperInner, lower, LC, chin, lowerInner };
}

// The teal air arrow along points; dashed for air passing at the tongue's sides.
function arrow(pts, { dashed = false, head = true, width = 2.4 } = {}) {
  return `<path d="${smooth(pts, false, 0.9)}" fill="none" stroke="${COLORS.air}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round"`
    + `${dashed ? ' stroke-dasharray="4 3.4"' : ''}${head ? ' marker-end="url(#head)"' : ''}/>`;
}

// The air arrow as a wavy line along points (turbulent air), calm again at its head.
function wavy(pts, amplitude, width = 2.2) {
  const len = [0];
  for (let i = 1; i < pts.length; i++) len.push(len[i - 1] + Math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]));
  const total = len[len.length - 1];
  const fine = [];
  for (let i = 0; i < pts.length - 1; i++) {
    for (let j = 0; j < 4; j++) {
      const t = j / 4;
      const p = [pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t];
      const l = len[i] + (len[i + 1] - len[i]) * t;
      const dx = pts[i + 1][0] - pts[i][0], dy = pts[i + 1][1] - pts[i][1], d = Math.hypot(dx, dy) || 1;
      const a = amplitude * Math.min(1, l / 3, Math.max(0, (total - l - 3) / 4)) * Math.sin((l / 5.2) * 2 * Math.PI);
      fine.push([p[0] - (dy / d) * a, p[1] + (dx / d) * a]);
    }
  }
  fine.push(pts[pts.length - 1]);
  return `<path d="M${fine.map(pt).join(' L')}" fill="none" stroke="${COLORS.air}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round" marker-end="url(#head)"/>`;
}

// Midpoints of the passage between the roof of the mouth and the tongue at the given x.
function channel(t, xs) {
  const roof = [...ROOF, [136, 79], [146, 80.4], [156, 80.4]];
  const top = [t.tip, ...t.top].filter((p, i, a) => i === 0 || p[0] > a[i - 1][0]);
  const mid = xs.map((x) => [x, (yAt(roof, x) + yAt(top, x)) / 2]).filter((p) => !Number.isNaN(p[1]));
  return mid.map(([x, y], i) => [x, (y * 2 + (mid[i - 1] ?? mid[i])[1] + (mid[i + 1] ?? mid[i])[1]) / 4]);
}

function draw(key, s) {
  const J = jawTransform(s.jaw ?? 2);
  const lips = lipGeometry(s.lips ?? {}, J);
  const t = s.tongue(J);
  const parts = [];
  const P = (d, fill, stroke, width = 1.2, extra = '') =>
    parts.push(`<path d="${d}" fill="${fill}"${stroke ? ` stroke="${stroke}" stroke-width="${width}" stroke-linejoin="round" stroke-linecap="round"` : ''}${extra}/>`);

  parts.push(`<rect width="240" height="240" fill="${COLORS.backdrop}"/>`);
  parts.push('<g transform="translate(2,-25) scale(1.15)">');

  // Head: brow, nose, lips, chin and neck in one outline; the back of the head is off the frame.
  const nose = [[52, -4], [46, 12], [37.5, 29], [25, 44], [13.5, 55], [9.6, 61.2], [12.4, 66.4], [19, 68.2], [26, 70.2]];
  const u = lips.upper, lw = lips.lower;
  const headD = `M${pt(nose[0])}${curve([...nose, ...u], false, 0.8)} L${pt(lips.C1)} L${pt(lips.LC)} L${pt(lw[0])}`
    + `${curve([...lw, ...lips.chin], false, 0.8)} L240,216 L240,-4 Z`;
  P(headD, COLORS.skin, COLORS.skinLine, 1.4);

  // Nasal cavity: from the nostril up and back to the nasopharynx, over the palate.
  const nasal = [[21.4, 68.4], [23.4, 62.4], [29, 55], [38, 46.5], [52, 38.5], [74, 32.5], [104, 30], [132, 31], ...BACK_WALL.slice(0, 4), [150, 80], [129, 67.4], ...NASAL_FLOOR.map((p) => add(p, 0, 1.2)), [28.4, 70.6]];
  P(`M${pt(nasal[0])}${curve(nasal, true, 0.6)} Z`, COLORS.airway);
  // The conchae on the side wall.
  for (const [x1, x2, y, h] of [[50, 126, 57.8, 4.6], [62, 130, 46.8, 4], [86, 132, 37.6, 2.8]]) {
    P(smooth([[x1, y], [x1 + 14, y - h], [x2 - 10, y - h * 0.8], [x2, y - h * 0.1], [x2 - 12, y + h * 0.55], [x1 + 16, y + h * 0.45]], true), COLORS.concha);
  }

  // Mouth and pharynx, from the lips to the larynx; the tissues are drawn over it.
  const mouth = `M${pt(lips.C1)} L${lips.upperInner.map(pt).join(' L')} L46,78 L70,71 L100,68 L128,68 L150,56`
    + ` L${pt(BACK_WALL[2])}${curve(BACK_WALL.slice(2), false, 0.9)} L150,222 L150,198 L146,186 L144,176`
    + ` L${pt(J([100, 140], 0.8))} L${pt(J([68, 131]))} L${pt(J([47, 127]))} L${lips.lowerInner.map(pt).join(' L')} L${pt(lips.LC)} Z`;
  P(mouth, COLORS.airway);

  // Tongue, with a lighter line along its back.
  const tongueOutline = [...t.under, t.tip, ...t.top, ...(t.root ?? ROOT(J)), ...TONGUE_BOTTOM(J)];
  P(smooth(tongueOutline, true, 0.9), COLORS.tongue, COLORS.tongueLine, 1.3);
  P(smooth([t.tip, ...t.top.slice(0, -1)].map((p) => add(p, 0.8, 3.6)).slice(1), false, 0.9), 'none', COLORS.tongueLight, 1.5, ' stroke-opacity="0.75"');
  // Epiglottis, rising behind the tongue root; the front of the larynx and the vocal folds.
  P('M147.5,190 C150,179 154,169 159.5,162.5 C161.5,160.5 163.4,161.6 162.4,164.6 C159,173.5 156.5,183 155.5,192 Z', COLORS.mucosa, COLORS.mucosaLine, 1);
  P('M150,222 L150,198 C150,194 152,192.5 155,192.5 L156.5,222 Z', COLORS.skin);
  const glottis = s.voiced ? 2 : 6;
  P(`M156,203 L${f(163.5 - glottis / 2)},206 L156,209 Z`, COLORS.mucosa, COLORS.mucosaLine, 0.8);
  P(`M172.6,203 L${f(163.5 + glottis / 2)},206 L172.6,209 Z`, COLORS.mucosa, COLORS.mucosaLine, 0.8);

  // Soft palate with the uvula: raised against the pharyngeal wall, or lowered to open the
  // nose. Its front end hides under the hard palate.
  const velum = s.nasal
    ? [[120, 65.8], [136, 68.5], [146, 75], [152.6, 85], [155.4, 96], [156, 104], [155, 110.4], [152.4, 112.4], [150, 110], [149.4, 103], [146.4, 92.5], [139.6, 83.4], [131, 78], [127, 75.6], [120, 74.2]]
    : [[120, 65.8], [138, 64], [150, 61], [160, 58], [168, 56.4], [173.8, 58.2], [174.6, 63.6], [171.6, 69.6], [168.8, 75.4], [167.8, 82.6], [166.8, 88.6], [164.6, 90.6], [162.6, 88.6], [162.4, 82.6], [158.4, 79.8], [148, 79.6], [137, 78.4], [127, 75.6], [120, 74.2]];
  P(smooth(velum, true, 0.8), COLORS.mucosa, COLORS.mucosaLine, 1.1);

  // Upper jaw: the hard palate (bone under its lining) and the upper incisors' socket.
  const palate = [[34, 66], ...NASAL_FLOOR.slice().reverse().slice(1), [128, 65.8], [128, 76], ...ROOF.slice().reverse(), [48.8, 88], [42.6, 84], [38.5, 75]];
  P(`M${pt(palate[0])} L${palate.slice(1, 6).map(pt).join(' L')} L${pt(palate[6])}${curve(palate.slice(6), false, 0.8)} Z`, COLORS.mucosa);
  P(`M${pt(NASAL_FLOOR[4])} L${NASAL_FLOOR.slice(0, 4).reverse().map(pt).join(' L')}`, 'none', COLORS.mucosaLine, 1.1);
  P(smooth(ROOF, false, 0.8), 'none', COLORS.mucosaLine, 1.1);
  const bone = [[38, 67.9], [70, 67.4], [100, 67.1], [126.8, 67.6], [126.8, 72], [114, 70.6], [100, 69.9], [86, 71.1], [76, 73.2], [69, 76], [64, 79.2], [58.5, 82.6], [52, 84], [46.8, 84.6], [42, 80.8], [39.8, 74]];
  P(`M${pt(bone[0])}${curve(bone.slice(0, 5), false, 0.3)}${curve(bone.slice(4), false, 0.8)} Z`, COLORS.bone, COLORS.boneLine, 0.7);

  // Lower jaw: the front of the mandible in section.
  P(smooth([J([40.2, 127.4]), J([47.6, 127]), J([53, 133]), J([54.4, 146]), J([49, 157.6]), J([40, 156.6]), J([35.2, 146]), J([37, 134])], true, 0.9), COLORS.bone, COLORS.boneLine, 0.7);

  // Red of the lips, with a darker rim along the profile.
  const ul = [u[2], u[3], u[4], u[5], lips.C1, lips.upperInner[0], add(u[2], 8.5, 5)];
  P(`M${pt(ul[0])}${curve(ul.slice(0, 5), false, 0.8)} L${pt(ul[5])}${curve(ul.slice(5).concat([ul[0]]), false, 0.8)} Z`, COLORS.lip);
  P(`M${pt(u[2])}${curve([u[2], u[3], u[4], u[5], lips.C1], false, 0.8)}`, 'none', COLORS.lipLine, 1.3);
  const ll = [lw[0], lw[1], lw[2], lw[3], add(lw[3], 8, -4), lips.lowerInner[2], lips.LC];
  P(`M${pt(ll[0])}${curve(ll.slice(0, 4), false, 0.8)}${curve(ll.slice(3, 6), false, 0.8)} L${pt(ll[6])} Z`, COLORS.lip);
  P(`M${pt(lips.LC)} L${pt(lw[0])}${curve(lw, false, 0.8)}`, 'none', COLORS.lipLine, 1.3);


  // Air. Up from the larynx; through the nose for a nasal, else over the tongue, stopping at a
  // closure or leaving between the lips.
  const lipMid = [(u[5][0] + lw[0][0]) / 2 - 1, (u[5][1] + lw[0][1]) / 2];
  const throat = [[163.4, 214], [163.6, 178], [163, 140]];
  if (s.nasal) {
    parts.push(arrow([...throat, [165.6, 104], [165.4, 80], [161, 60], [148, 50], [120, 50.6], [88, 51], [58, 52.4], [40, 55.5], [31, 61.5], [25.6, 69.6], [19, 80]]));
  } else {
    const air = s.air ?? {};
    const xs = [146, 134, 120, 106, 92, 78, 66, 58].filter((x) => x > (air.stopX ?? 0));
    const route = [...throat, [158.4, 110], ...channel(t, xs), ...(air.front ?? [])];
    if (air.out) {
      // Out between the incisors' edges and the lips.
      const lowerEdge = J(LOWER_INCISOR[3]);
      if (!s.lips?.labiodental && (s.jaw ?? 2) < 6) route.push([(37.6 + lowerEdge[0]) / 2, Math.max(110.4, (110.6 + lowerEdge[1]) / 2)]);
      route.push(lipMid, add(lipMid, -15, 0.5));
    }
    const dashedFrom = s.manner === 'lateral' ? route.findIndex((p) => p[0] < 76) : -1;
    if (dashedFrom > 0) {
      parts.push(arrow(route.slice(0, dashedFrom + 1), { head: false }));
      parts.push(arrow(route.slice(dashedFrom), { dashed: true }));
    } else if (s.turbulent) {
      // Past the narrow gap the air turns turbulent: the arrow goes on as a wavy line.
      const cut = route.findIndex((p) => p[0] < s.turbulent);
      const rest = [route[cut - 1], ...route.slice(cut)];
      const wave = sampleCurve(rest, 0.9).slice(1);
      parts.push(arrow(route.slice(0, cut).concat([wave[0]]), { head: false }));
      parts.push(wavy(wave, s.light ? 0.9 : 1.5));
    } else {
      parts.push(arrow(route));
    }
  }
  // An affricate lets its closure go into a narrow gap: a short turbulent puff ahead of it.
  if (s.release) parts.push(wavy(sampleCurve(s.release, 0.9, 5), 1, 1.8));

  // Teeth, over the air that passes between them.
  P(smooth(UPPER_INCISOR, true, 0.6), COLORS.tooth, COLORS.toothLine, 0.9);
  P(smooth(LOWER_INCISOR.map((p) => J(p)), true, 0.6), COLORS.tooth, COLORS.toothLine, 0.9);

  // Aspiration: a puff of air in front of the lips.
  if (s.aspirated) {
    const [x, y] = add(lipMid, -3, 0);
    const puffs = [[-7, -4.2, 4.4], [-7.4, 4.2, 4.2], [-13.6, -0.2, 5.6], [-11, -5.4, 3.4], [-11, 5.2, 3.2]];
    const circles = (grow, attrs) => puffs.map(([dx, dy, r]) => `<circle cx="${f(x + dx)}" cy="${f(y + dy)}" r="${f(r + grow)}"${attrs}/>`).join('');
    parts.push(`<g>${circles(0.7, ` fill="${COLORS.air}"`)}${circles(-0.5, ' fill="#ffffff"')}</g>`);
    parts.push(`<path d="M${f(x + 1.6)},${f(y - 1.8)} L${f(x - 3)},${f(y - 3.2)} M${f(x + 1.6)},${f(y + 1.8)} L${f(x - 3)},${f(y + 3.2)}" stroke="${COLORS.air}" stroke-width="1.3" stroke-linecap="round"/>`);
  }
  // Voicing: the vocal folds vibrate.
  if (s.voiced) {
    parts.push(`<path d="M153,199 q2.2,-2.6 4.4,0 t4.4,0 t4.4,0 t4.4,0 t4.4,0" fill="none" stroke="${COLORS.accent}" stroke-width="1.4" stroke-linecap="round"/>`);
  }

  // The place of articulation: a glow and a ring at the contact.
  const place = s.peak ?? s.place;
  if (place) {
    parts.push(`<circle cx="${f(place[0])}" cy="${f(place[1])}" r="11.5" fill="url(#glow)"/>`);
    parts.push(`<circle cx="${f(place[0])}" cy="${f(place[1])}" r="${s.peak ? 2.6 : 3.8}" fill="${s.peak ? COLORS.accent : 'none'}" stroke="${s.peak ? '#ffffff' : COLORS.accent}" stroke-width="${s.peak ? 1 : 1.8}"/>`);
  }
  if (s.peak && (s.lips?.round ?? 0) > 0) {
    parts.push(`<circle cx="${f(lipMid[0] + 2)}" cy="${f(lipMid[1])}" r="10" fill="url(#glow)"/>`);
  }

  parts.push('</g>');

  // Caption and letter.
  parts.push(`<rect x="0" y="216" width="240" height="24" fill="#ffffff"/>`);
  parts.push(`<rect x="0" y="216" width="240" height="1" fill="#d3dde3"/>`);
  const label = s.label.split(' · ').map((w) => `<tspan>${w}</tspan>`).join(`<tspan fill="${COLORS.accent}"> · </tspan>`);
  parts.push(`<text x="120" y="233.5" font-family="Noto Sans CJK SC" font-size="14" text-anchor="middle" fill="${COLORS.ink}">${label}</text>`);
  parts.push(`<rect x="190" y="6" width="44" height="34" rx="8" fill="${COLORS.teal}"/>`);
  parts.push(`<text x="212" y="31" font-family="DejaVu Sans" font-weight="bold" font-size="23" text-anchor="middle" fill="#ffffff">${key}</text>`);

  return `<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">
<defs>
<marker id="head" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="3" markerHeight="3" orient="auto"><path d="M0,0 L10,5 L0,10 Z" fill="${COLORS.air}"/></marker>
<radialGradient id="glow"><stop offset="0" stop-color="${COLORS.glow}" stop-opacity="0.9"/><stop offset="0.5" stop-color="${COLORS.glow}" stop-opacity="0.45"/><stop offset="1" stop-color="${COLORS.glow}" stop-opacity="0"/></radialGradient>
</defs>
${parts.join('\n')}
</svg>
`;
}

fs.mkdirSync(out, { recursive: true });
for (const [key, s] of Object.entries(SOUNDS)) fs.writeFileSync(path.join(out, `${key}.svg`), draw(key, s));
console.log(`${Object.keys(SOUNDS).length} pictures written to ${out}`);

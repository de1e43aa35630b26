// The animated pronunciation lessons: one SWF movie per initial and per final that has a
// lesson, in data/pinyin/<name>.swf (ü written v). Each lesson shows the letter large, the
// mid-sagittal section of our mouth pictures (content/bmp, drawn by mouth/draw.mjs) moving
// from rest to the sound's articulation and back three times, the model sound at each
// release, and two example syllables with their pinyin. The section's parts are read from
// the committed SVG pictures and morphed between the poses; text is drawn from the
// outlines of installed open fonts (steps/outlines.py, python3-fonttools).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { SwfWriter } from '../lib/swf.mjs';
import { rootDir, toolDir, writeFile } from '../lib/io.mjs';

const { pinyin } = createRequire(import.meta.url)('pinyin-pro');

export const MOUTH_DIR = path.join(rootDir, 'content/bmp');
export const OUTLINES_SCRIPT = path.join(toolDir, 'steps/outlines.py');
export const FONTS = {
  letter: { font: '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf', face: null },
  pinyin: { font: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', face: null },
  han: { font: '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc', face: 'Noto Sans CJK SC' },
};

// ---- the lessons ---------------------------------------------------------------------------

// Initials: the syllable they are taught with (part of the initials page's table), the
// vowel pose that follows the release, and two examples.
const INITIALS = [
  ['b', 'bo1', 'o', ['爸', 'bà'], ['白', 'bái']],
  ['p', 'po1', 'o', ['跑', 'pǎo'], ['皮', 'pí']],
  ['m', 'mo1', 'o', ['妈', 'mā'], ['米', 'mǐ']],
  ['f', 'fo1', 'o', ['飞', 'fēi'], ['饭', 'fàn']],
  ['d', 'de1', 'e', ['大', 'dà'], ['多', 'duō']],
  ['t', 'te1', 'e', ['他', 'tā'], ['天', 'tiān']],
  ['n', 'ne1', 'e', ['你', 'nǐ'], ['牛', 'niú']],
  ['l', 'le1', 'e', ['来', 'lái'], ['绿', 'lǜ']],
  ['g', 'ge1', 'e', ['哥', 'gē'], ['高', 'gāo']],
  ['k', 'ke1', 'e', ['看', 'kàn'], ['口', 'kǒu']],
  ['h', 'he1', 'e', ['好', 'hǎo'], ['花', 'huā']],
  ['j', 'ji1', 'i', ['家', 'jiā'], ['鸡', 'jī']],
  ['q', 'qi1', 'i', ['去', 'qù'], ['七', 'qī']],
  ['x', 'xi1', 'i', ['小', 'xiǎo'], ['西', 'xī']],
  ['zh', 'zhi1', 'apicalBack', ['中', 'zhōng'], ['知', 'zhī']],
  ['ch', 'chi1', 'apicalBack', ['吃', 'chī'], ['车', 'chē']],
  ['sh', 'shi1', 'apicalBack', ['书', 'shū'], ['山', 'shān']],
  ['r', 'ri1', 'apicalBack', ['日', 'rì'], ['热', 'rè']],
  ['z', 'zi1', 'apicalFront', ['字', 'zì'], ['早', 'zǎo']],
  ['c', 'ci1', 'apicalFront', ['菜', 'cài'], ['草', 'cǎo']],
  ['s', 'si1', 'apicalFront', ['四', 'sì'], ['三', 'sān']],
];

// Finals with a lesson (the finals page enables the button for these; ian, without a record
// in the description table, keeps it enabled too): the model sound, the poses the mouth
// passes through while it sounds, and two examples.
const FINALS = [
  ['a', 'a1', ['a'], ['八', 'bā'], ['他', 'tā']],
  ['o', 'o1', ['o'], ['波', 'bō'], ['摸', 'mō']],
  ['e', 'e1', ['e'], ['饿', 'è'], ['喝', 'hē']],
  ['i', 'yi1', ['i'], ['一', 'yī'], ['米', 'mǐ']],
  ['u', 'wu1', ['u'], ['五', 'wǔ'], ['书', 'shū']],
  ['ü', 'yu1', ['v'], ['鱼', 'yú'], ['女', 'nǚ']],
  ['er', 'er2', ['er'], ['二', 'èr'], ['耳', 'ěr']],
  ['ai', 'ai1', ['a', 'i'], ['爱', 'ài'], ['白', 'bái']],
  ['ei', 'ei1', ['ê', 'i'], ['黑', 'hēi'], ['飞', 'fēi']],
  ['ao', 'ao1', ['a', 'u'], ['好', 'hǎo'], ['猫', 'māo']],
  ['ou', 'ou1', ['o', 'u'], ['狗', 'gǒu'], ['口', 'kǒu']],
  ['an', 'an1', ['a', 'n'], ['饭', 'fàn'], ['山', 'shān']],
  ['en', 'en1', ['e', 'n'], ['门', 'mén'], ['人', 'rén']],
  ['ie', 'ye1', ['i', 'ê'], ['写', 'xiě'], ['爷', 'yé']],
  ['in', 'yin1', ['i', 'n'], ['心', 'xīn'], ['林', 'lín']],
  ['üe', 'yue1', ['v', 'ê'], ['月', 'yuè'], ['学', 'xué']],
  ['ün', 'yun1', ['v', 'n'], ['云', 'yún'], ['群', 'qún']],
  ['ang', 'ang1', ['a', 'ng'], ['唱', 'chàng'], ['忙', 'máng']],
  ['eng', 'eng1', ['e', 'ng'], ['冷', 'lěng'], ['风', 'fēng']],
  ['ong', 'ong1', ['o', 'ng'], ['红', 'hóng'], ['东', 'dōng']],
  ['ing', 'ying1', ['i', 'ng'], ['听', 'tīng'], ['星', 'xīng']],
  ['ian', 'yan1', ['i', 'ê', 'n'], ['天', 'tiān'], ['点', 'diǎn']],
];

// Poses that no single picture shows, made from the pictures' parts: ü is i with the
// rounded lips of u; er is e with the tongue of r; ê lies between i and a; ng is g with the
// soft palate lowered and the air through the nose as in n; the apical vowels after zh, ch,
// sh, r and z, c, s keep the tongue near the consonant's place with the jaw a little open.
const POSES = {
  rest: { strip: 'm' },
  v: { base: 'i', take: { lips: 'u' } },
  er: { base: 'e', take: { tongue: 'r' } },
  'ê': { mix: ['i', 'a', 0.5] },
  ng: { base: 'g', take: { velum: 'n', air: 'n' } },
  apicalBack: { overlays: 'i', of: { mix: [{ strip: 'r' }, { strip: 'e' }, 0.35] } },
  apicalFront: { overlays: 'i', of: { mix: [{ strip: 's' }, { strip: 'e' }, 0.35] } },
};

export const LESSON_NAMES = [...INITIALS.map((l) => l[0]), ...FINALS.map((l) => l[0].replace(/ü/g, 'v'))];
export const lessonSounds = () => [...INITIALS.map((l) => l[1]), ...FINALS.map((l) => l[1])];

// ---- stage ---------------------------------------------------------------------------------

const STAGE = { width: 600, height: 400 };
const FPS = 20;
// The section: the pictures' area above their caption (240 × 216), scaled onto the stage.
const VIEW = { x: 8, y: 27, scale: 1.6, width: 240, height: 216 };
const PANEL = { x: 404, width: 188 };
const TWIPS = 20;
const COLORS = {
  backdrop: [0xee, 0xf5, 0xf6, 255], letter: [0x17, 0x85, 0x82, 255], sounding: [0xf3, 0x9a, 0x2d, 255],
  ink: [0x0f, 0x31, 0x40, 255], pinyin: [0x12, 0x5e, 0x5c, 255], wash: [0xe2, 0xf2, 0xef, 255],
  glow: [0xff, 0xb3, 0x47],
};

// ---- reading the pictures ------------------------------------------------------------------

const hex = (c, alpha = 1) => (c && c.startsWith('#')
  ? [parseInt(c.slice(1, 3), 16), parseInt(c.slice(3, 5), 16), parseInt(c.slice(5, 7), 16), Math.round(255 * alpha)]
  : null);

// Picture units (inside the section's group) to stage twips.
const G = { tx: 2, ty: -25, scale: 1.15 };
const toStage = ([x, y]) => [
  (VIEW.x + VIEW.scale * (G.tx + G.scale * x)) * TWIPS,
  (VIEW.y + VIEW.scale * (G.ty + G.scale * y)) * TWIPS,
];
const STROKE_SCALE = VIEW.scale * G.scale * TWIPS;

// A path's subpaths as polylines in picture units (curves sampled).
function parsePath(d) {
  const tokens = d.match(/[MLCZQTmlczqt]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?/g);
  const subpaths = [];
  let cur = null;
  let at = [0, 0];
  let lastQ = null;
  let i = 0;
  let cmd = null;
  const num = () => Number(tokens[i++]);
  const quad = (c, p) => {
    for (let k = 1; k <= 6; k++) {
      const t = k / 6, u = 1 - t;
      cur.pts.push([0, 1].map((j) => u * u * at[j] + 2 * u * t * c[j] + t * t * p[j]));
    }
    lastQ = c;
    at = p;
  };
  while (i < tokens.length) {
    if (/[A-Za-z]/.test(tokens[i])) cmd = tokens[i++];
    switch (cmd) {
      case 'M': at = [num(), num()]; cur = { pts: [at], closed: false }; subpaths.push(cur); cmd = 'L'; lastQ = null; break;
      case 'L': at = [num(), num()]; cur.pts.push(at); lastQ = null; break;
      case 'l': at = [at[0] + num(), at[1] + num()]; cur.pts.push(at); lastQ = null; break;
      case 'C': {
        const c1 = [num(), num()], c2 = [num(), num()], p = [num(), num()];
        for (let k = 1; k <= 8; k++) {
          const t = k / 8, u = 1 - t;
          cur.pts.push([0, 1].map((j) => u * u * u * at[j] + 3 * u * u * t * c1[j] + 3 * u * t * t * c2[j] + t * t * t * p[j]));
        }
        at = p;
        lastQ = null;
        break;
      }
      case 'q': { const c = [at[0] + num(), at[1] + num()]; quad(c, [at[0] + num(), at[1] + num()]); break; }
      case 'Q': { const c = [num(), num()]; quad(c, [num(), num()]); break; }
      case 't': case 'T': {
        const c = lastQ ? [2 * at[0] - lastQ[0], 2 * at[1] - lastQ[1]] : at;
        quad(c, cmd === 't' ? [at[0] + num(), at[1] + num()] : [num(), num()]);
        break;
      }
      case 'Z': case 'z': cur.closed = true; at = cur.pts[0]; i += 0; cmd = null; break;
      default: throw new Error(`path command ${cmd} is not read`);
    }
    if (cmd === null && i < tokens.length && !/[A-Za-z]/.test(tokens[i])) throw new Error('numbers after Z');
  }
  return subpaths;
}

const circle = (cx, cy, r, n = 28) => ({
  pts: Array.from({ length: n }, (_, k) => [cx + r * Math.cos((2 * Math.PI * k) / n), cy + r * Math.sin((2 * Math.PI * k) / n)]),
  closed: true,
});

// The role a part plays, from its look (mouth/draw.mjs draws every picture the same way).
function roleOf(tag, a, inGroup, airwaySeen) {
  if (inGroup || a.stroke === '#36c2b4' || a.fill === '#36c2b4') return 'air';
  if (tag === 'circle') return 'place';
  if (a.stroke === '#f39a2d') return 'voice';
  if (a.fill === '#e76f7b' || a.stroke === '#f39aa2') return 'tongue';
  if (a.fill === '#e3857d' || a.stroke === '#b9605a') return 'lips';
  if (a.fill === '#f7d7c2' && a.stroke) return 'lips'; // the head's outline runs over the lips
  if (a.fill === '#1d3b4b' && airwaySeen) return 'lips'; // the mouth, bounded by the lips
  if (a.fill === '#e99a93' && a['stroke-width'] === '1.1') return 'velum';
  if (a.fill === '#ffffff' && a.stroke === '#a9bcc6') return 'teeth';
  return 'anatomy';
}
export const OVERLAYS = ['air', 'place', 'voice'];

const svgCache = new Map();
export function readPicture(name) {
  if (svgCache.has(name)) return svgCache.get(name);
  const text = fs.readFileSync(path.join(MOUTH_DIR, `${name}.svg`), 'utf8');
  const open = text.indexOf('<g transform="translate(2,-25) scale(1.15)">');
  const close = text.lastIndexOf('</g>');
  if (open < 0 || close < open) throw new Error(`${name}.svg: no section group`);
  const body = text.slice(text.indexOf('>', open) + 1, close);
  const elements = [];
  const counts = new Map();
  let inGroup = false;
  let airwaySeen = false;
  for (const m of body.matchAll(/<(path|circle)\s([^>]*?)\/>|<g>|<\/g>/g)) {
    if (m[0] === '<g>') { inGroup = true; continue; }
    if (m[0] === '</g>') { inGroup = false; continue; }
    const a = Object.fromEntries([...m[2].matchAll(/([a-z-]+)="([^"]*)"/g)].map((x) => [x[1], x[2]]));
    const tag = m[1];
    const role = roleOf(tag, a, inGroup, airwaySeen);
    if (a.fill === '#1d3b4b') airwaySeen = true;
    const signature = `${tag}|${a.fill}|${a.stroke}|${a['stroke-width']}|${inGroup}`;
    const n = counts.get(signature) ?? 0;
    counts.set(signature, n + 1);
    const el = { key: `${signature}#${n}`, role, alpha: 1 };
    if (tag === 'circle') {
      el.subpaths = [circle(+a.cx, +a.cy, +a.r)];
      el.glow = a.fill === 'url(#glow)';
    } else {
      el.subpaths = parsePath(a.d);
    }
    el.fill = el.glow ? null : hex(a.fill === 'none' ? null : a.fill);
    el.stroke = a.stroke ? { color: hex(a.stroke, a['stroke-opacity'] ? +a['stroke-opacity'] : 1), width: +(a['stroke-width'] ?? 1) } : null;
    if (el.stroke && a['stroke-dasharray']) el.stroke.dash = a['stroke-dasharray'].split(/[ ,]+/).map(Number);
    el.marker = Boolean(a['marker-end']);
    elements.push(el);
  }
  svgCache.set(name, elements);
  return elements;
}

// ---- poses ---------------------------------------------------------------------------------

// A pose: the picture's parts by key, in drawing order.
export function pose(spec) {
  if (typeof spec === 'string') return POSES[spec] ? pose(POSES[spec]) : readPicture(spec).map((e) => ({ ...e }));
  if (spec.strip) return pose(spec.strip).filter((e) => !OVERLAYS.includes(e.role));
  if (spec.mix) return mix(pose(spec.mix[0]), pose(spec.mix[1]), spec.mix[2]);
  if (spec.overlays) {
    return [...pose(spec.of).filter((e) => !OVERLAYS.includes(e.role)),
      ...pose(spec.overlays).filter((e) => OVERLAYS.includes(e.role))];
  }
  let parts = pose(spec.base);
  for (const [role, from] of Object.entries(spec.take)) {
    const source = pose(from).filter((e) => e.role === role);
    if (OVERLAYS.includes(role)) {
      parts = [...parts.filter((e) => e.role !== role), ...source];
    } else {
      const byKey = new Map(source.map((e) => [e.key, e]));
      parts = parts.map((e) => (e.role === role && byKey.has(e.key) ? byKey.get(e.key) : e));
    }
  }
  return parts;
}

// Points evenly spaced along a polyline (closed ones wrap round).
function resample(sub, n) {
  const pts = sub.closed ? [...sub.pts, sub.pts[0]] : sub.pts;
  const lengths = [0];
  for (let i = 1; i < pts.length; i++) lengths.push(lengths[i - 1] + Math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]));
  const total = lengths[lengths.length - 1] || 1;
  const out = [];
  const count = sub.closed ? n : n - 1;
  let j = 0;
  for (let k = 0; k < n; k++) {
    const s = (total * k) / count;
    while (j < lengths.length - 2 && lengths[j + 1] < s) j++;
    const span = lengths[j + 1] - lengths[j] || 1;
    const t = Math.min(1, Math.max(0, (s - lengths[j]) / span));
    out.push([pts[j][0] + t * (pts[j + 1][0] - pts[j][0]), pts[j][1] + t * (pts[j + 1][1] - pts[j][1])]);
  }
  return out;
}

function morph(a, b, t) {
  if (a.subpaths.length !== b.subpaths.length) return t < 0.5 ? a : b;
  const subpaths = a.subpaths.map((sa, i) => {
    const sb = b.subpaths[i];
    if (t === 0) return sa;
    if (t === 1) return sb;
    const n = Math.min(160, Math.max(24, sa.pts.length, sb.pts.length));
    const pa = resample(sa, n), pb = resample(sb, n);
    return { pts: pa.map((p, k) => [p[0] + t * (pb[k][0] - p[0]), p[1] + t * (pb[k][1] - p[1])]), closed: sa.closed };
  });
  return { ...a, subpaths, alpha: a.alpha + t * (b.alpha - a.alpha) };
}

// Between two poses: parts of both morph, a part of one only fades.
export function mix(a, b, t) {
  const inB = new Map(b.map((e) => [e.key, e]));
  const inA = new Set(a.map((e) => e.key));
  const out = [];
  for (const e of a) {
    if (inB.has(e.key)) out.push(morph(e, inB.get(e.key), t));
    else if (t < 1) out.push({ ...e, alpha: e.alpha * (1 - t) * (1 - t) });
  }
  for (const e of b) if (!inA.has(e.key) && t > 0) out.push({ ...e, alpha: e.alpha * t * t });
  return out;
}

// ---- drawing -------------------------------------------------------------------------------

const withAlpha = (c, alpha) => [c[0], c[1], c[2], Math.round(c[3] * alpha)];
const twipsPoint = (p) => { const [x, y] = toStage(p); return { x, y }; };

// Splits polylines into dashes of the pattern (picture units).
function dashes(subpaths, pattern) {
  const out = [];
  for (const sub of subpaths) {
    const pts = sub.closed ? [...sub.pts, sub.pts[0]] : sub.pts;
    let k = 0, left = pattern[0], on = true, cur = on ? [pts[0]] : null;
    for (let i = 1; i < pts.length; i++) {
      let from = pts[i - 1];
      let seg = Math.hypot(pts[i][0] - from[0], pts[i][1] - from[1]);
      while (seg > left) {
        const t = left / seg;
        const mid = [from[0] + t * (pts[i][0] - from[0]), from[1] + t * (pts[i][1] - from[1])];
        if (on) { cur.push(mid); out.push({ pts: cur, closed: false }); } else { cur = [mid]; }
        on = !on;
        seg -= left;
        from = mid;
        k = (k + 1) % pattern.length;
        left = pattern[k];
      }
      left -= seg;
      if (on) cur.push(pts[i]);
    }
    if (on && cur.length > 1) out.push({ pts: cur, closed: false });
  }
  return out;
}

// The shapes that draw one part: { kind: 'fill' | 'stroke', color, ... } in twips.
function partShapes(e) {
  const out = [];
  if (e.alpha <= 0.02) return out;
  if (e.glow) {
    const [cx, cy] = e.subpaths[0].pts.reduce((s, p) => [s[0] + p[0] / e.subpaths[0].pts.length, s[1] + p[1] / e.subpaths[0].pts.length], [0, 0]);
    const r = Math.hypot(e.subpaths[0].pts[0][0] - cx, e.subpaths[0].pts[0][1] - cy);
    for (const [f, a] of [[1, 0.18], [0.7, 0.22], [0.4, 0.3]]) {
      out.push({ kind: 'fill', color: withAlpha([...COLORS.glow, 255], a * e.alpha), contours: [circle(cx, cy, r * f).pts.map(twipsPoint)] });
    }
    return out;
  }
  const closed = e.subpaths.filter((s) => s.closed || e.fill);
  if (e.fill && closed.length) {
    out.push({ kind: 'fill', color: withAlpha(e.fill, e.alpha), contours: closed.map((s) => s.pts.map(twipsPoint)) });
  }
  if (e.stroke && e.stroke.color) {
    const subs = e.stroke.dash ? dashes(e.subpaths, e.stroke.dash) : e.subpaths;
    const paths = subs.map((s) => (s.closed ? [...s.pts, s.pts[0]] : s.pts).map(twipsPoint));
    out.push({ kind: 'stroke', color: withAlpha(e.stroke.color, e.alpha), width: e.stroke.width * STROKE_SCALE, paths });
    if (e.marker) {
      const pts = e.subpaths[e.subpaths.length - 1].pts;
      const [p, q] = [pts[pts.length - 1], pts[Math.max(0, pts.length - 3)]];
      const len = Math.hypot(p[0] - q[0], p[1] - q[1]) || 1;
      const [ux, uy] = [(p[0] - q[0]) / len, (p[1] - q[1]) / len];
      const s = e.stroke.width * 1.5;
      const tri = [[p[0] + ux * s, p[1] + uy * s], [p[0] - ux * s - uy * s, p[1] - uy * s + ux * s], [p[0] - ux * s + uy * s, p[1] - uy * s - ux * s]];
      out.push({ kind: 'fill', color: withAlpha(e.stroke.color, e.alpha), contours: [tri.map(twipsPoint)] });
    }
  }
  return out;
}

const roundRect = (x, y, w, h, r) => [
  { x: x + r, y }, { x: x + w - r, y }, { cx: x + w, cy: y, x: x + w, y: y + r }, { x: x + w, y: y + h - r },
  { cx: x + w, cy: y + h, x: x + w - r, y: y + h }, { x: x + r, y: y + h }, { cx: x, cy: y + h, x, y: y + h - r },
  { x, y: y + r }, { cx: x, cy: y, x: x + r, y },
];

// ---- text ----------------------------------------------------------------------------------

function outlines(requests) {
  const out = execFileSync('/usr/bin/python3', [OUTLINES_SCRIPT], { input: JSON.stringify(requests), maxBuffer: 256 << 20 });
  return JSON.parse(out.toString());
}

// A text's contours placed with its box's centre at (cx, baseline) in pixels, in twips.
function placeText(glyphs, cx, baseline) {
  const dx = cx - glyphs.advance / 2;
  return glyphs.contours.map((c) => c.map((p) => (p.cx !== undefined
    ? { cx: (p.cx + dx) * TWIPS, cy: (p.cy + baseline) * TWIPS, x: (p.x + dx) * TWIPS, y: (p.y + baseline) * TWIPS }
    : { x: (p.x + dx) * TWIPS, y: (p.y + baseline) * TWIPS })));
}

// ---- MP3 -----------------------------------------------------------------------------------

const MP3_RATES = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };
const MP3_KBPS = {
  1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
  2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
};

// The MPEG audio frames of an MP3 file (tags left out) with their rate and sample count.
export function readMp3(buf) {
  let i = 0;
  if (buf.subarray(0, 3).toString('latin1') === 'ID3') {
    i = 10 + ((buf[6] & 0x7f) << 21 | (buf[7] & 0x7f) << 14 | (buf[8] & 0x7f) << 7 | (buf[9] & 0x7f));
  }
  const start = i;
  let rate = 0, stereo = false, samples = 0;
  while (i + 4 <= buf.length) {
    if (buf[i] !== 0xff || (buf[i + 1] & 0xe0) !== 0xe0) break;
    const version = (buf[i + 1] >> 3) & 3;
    const layer = (buf[i + 1] >> 1) & 3;
    if (version === 1 || layer !== 1) throw new Error('not an MPEG layer III frame');
    const kbps = MP3_KBPS[version === 3 ? 1 : 2][buf[i + 2] >> 4];
    const r = MP3_RATES[version][(buf[i + 2] >> 2) & 3];
    const padding = (buf[i + 2] >> 1) & 1;
    const perFrame = version === 3 ? 1152 : 576;
    const length = Math.floor((perFrame / 8) * kbps * 1000 / r) + padding;
    if (!kbps || !r || length < 4) break;
    rate = r;
    stereo = (buf[i + 3] >> 6) !== 3;
    samples += perFrame;
    i += length;
  }
  if (!samples) throw new Error('no MP3 frames');
  return { mp3: buf.subarray(start, Math.min(i, buf.length)), rate, stereo, samples };
}

// ---- a lesson ------------------------------------------------------------------------------

// The keyframes of one repetition: [pose, frames to reach it (eased), frames held, and
// whether the model sound starts as the move starts or as the pose is reached].
function initialCycle(consonant, vowel, soundFrames) {
  return [
    ['rest', 0, 6],
    [consonant, 8, 6],
    [vowel, 4, Math.max(3, soundFrames - 2), 'start'],
    ['rest', 8, 0],
  ];
}

function finalCycle(poses, soundFrames) {
  const steps = [['rest', 0, 8]];
  const glide = Math.max(3, Math.round(soundFrames / poses.length));
  poses.forEach((p, i) => {
    if (i === 0) steps.push([p, 7, poses.length === 1 ? soundFrames + 3 : 1, 'arrive']);
    else steps.push([p, glide, i === poses.length - 1 ? 4 : 1]);
  });
  steps.push(['rest', 8, 0]);
  return steps;
}

const ease = (t) => t * t * (3 - 2 * t);

function buildLesson({ name, letter, sound, cycle, examples, glyphs }) {
  const swf = new SwfWriter({ width: STAGE.width, height: STAGE.height, frameRate: FPS });
  swf.setBackground([255, 255, 255]);
  const soundId = swf.defineSound(sound);

  // Still parts: the section's ground and its frame, the examples' card and text.
  const view = { x: VIEW.x * TWIPS, y: VIEW.y * TWIPS, w: VIEW.width * VIEW.scale * TWIPS, h: VIEW.height * VIEW.scale * TWIPS };
  const ground = swf.defineShape({ color: COLORS.backdrop, contours: [roundRect(view.x, view.y, view.w, view.h, 160)] });
  swf.place({ depth: 1, id: ground });
  const mask = swf.defineShape({ color: [0, 0, 0, 255], contours: [roundRect(view.x, view.y, view.w, view.h, 160)] });
  swf.place({ depth: 2, id: mask, clipDepth: 3999 });
  const card = swf.defineShape({ color: COLORS.wash, contours: [roundRect(PANEL.x * TWIPS, 222 * TWIPS, PANEL.width * TWIPS, 152 * TWIPS, 200)] });
  swf.place({ depth: 4001, id: card });
  let depth = 4002;
  examples.forEach(([han, py], i) => {
    const cx = PANEL.x + PANEL.width * (i + 0.5) / 2;
    const h = swf.defineShape({ color: COLORS.ink, contours: placeText(glyphs[han], cx, 300), winding: true });
    swf.place({ depth: depth++, id: h });
    const p = swf.defineShape({ color: COLORS.pinyin, contours: placeText(glyphs[py], cx, 346), winding: true });
    swf.place({ depth: depth++, id: p });
  });
  const letterShapes = [COLORS.letter, COLORS.sounding].map((color) => swf.defineShape({
    color, contours: placeText(glyphs[letter], PANEL.x + PANEL.width / 2, 150), winding: true,
  }));
  const LETTER_DEPTH = 4100;
  swf.place({ depth: LETTER_DEPTH, id: letterShapes[0] });

  // The section: every part that any pose has gets its own depths, in drawing order.
  const poses = new Map();
  const poseOf = (p) => { if (!poses.has(p)) poses.set(p, pose(p)); return poses.get(p); };
  const layer = (e) => (e.role === 'air' ? 1 : e.role === 'teeth' ? 2 : OVERLAYS.includes(e.role) ? 3 : 0);
  const keys = [];
  const seen = new Set();
  for (const [p] of cycle) for (const e of poseOf(p)) if (!seen.has(e.key)) { seen.add(e.key); keys.push(e); }
  keys.sort((a, b) => layer(a) - layer(b));
  const slot = new Map(keys.map((e, i) => [e.key, 10 + i * 4]));

  const defined = new Map(); // shape text → id
  const onShow = new Map(); // depth → shape text
  const shapeId = (s) => {
    const text = JSON.stringify(s);
    if (!defined.has(text)) {
      defined.set(text, s.kind === 'fill'
        ? swf.defineShape({ color: s.color, contours: s.contours, winding: true })
        : swf.defineStroke({ color: s.color, width: s.width, paths: s.paths }));
    }
    return [text, defined.get(text)];
  };
  const show = (parts) => {
    const wanted = new Map();
    for (const e of parts) partShapes(e).slice(0, 4).forEach((s, k) => wanted.set(slot.get(e.key) + k, s));
    for (const [d] of onShow) if (!wanted.has(d)) { swf.remove(d); onShow.delete(d); }
    for (const [d, s] of [...wanted].sort((a, b) => a[0] - b[0])) {
      const [text, id] = shapeId(s);
      if (onShow.get(d) === text) continue;
      swf.place({ depth: d, id, move: onShow.has(d) });
      onShow.set(d, text);
    }
  };

  const soundFrames = Math.ceil((sound.samples / sound.rate) * FPS);
  let sounding = 0;
  let frames = 0;
  const frame = (parts, startSound = false) => {
    show(parts);
    if (startSound) {
      swf.startSound(soundId);
      sounding = soundFrames;
      swf.place({ depth: LETTER_DEPTH, id: letterShapes[1], move: true });
    } else if (sounding > 0 && --sounding === 0) {
      swf.place({ depth: LETTER_DEPTH, id: letterShapes[0], move: true });
    }
    swf.showFrame();
    frames++;
  };
  for (let repeat = 0; repeat < 3; repeat++) {
    let from = null;
    for (const [p, reach, hold, withSound] of cycle) {
      const to = poseOf(p);
      const at = withSound === 'start' ? 1 : reach;
      for (let k = 1; k <= reach && from; k++) frame(mix(from, to, ease(k / reach)), Boolean(withSound) && k === at);
      if (!from) frame(to);
      for (let k = 0; k < hold; k++) frame(to, Boolean(withSound) && !(reach && from) && k === 0);
      from = to;
    }
  }
  // The mouth at rest to the end; at least five and a half seconds in all.
  const rest = poseOf('rest');
  do frame(rest); while (frames < 5.5 * FPS);
  return swf.toBuffer();
}

// Writes every lesson into outDir/pinyin; the model sounds come from mp3Dir.
export function buildPinyinLessons(outDir, mp3Dir) {
  const lessons = [
    ...INITIALS.map(([letter, sound, vowel, ...examples]) => ({ letter, sound, examples, cycle: (f) => initialCycle(letter, vowel, f) })),
    ...FINALS.map(([letter, sound, poses, ...examples]) => ({ letter, sound, examples, cycle: (f) => finalCycle(poses, f) })),
  ];
  // The examples' pinyin is what pinyin-pro reads.
  for (const l of lessons) {
    for (const [han, py] of l.examples) {
      const read = pinyin(han);
      if (read !== py) throw new Error(`lesson ${l.letter}: ${han} reads ${read}, not ${py}`);
    }
  }
  const requests = [];
  const keys = [];
  const want = (text, kind, size) => { keys.push(text); requests.push({ text, size, ...FONTS[kind] }); };
  for (const l of lessons) {
    want(l.letter, 'letter', 100);
    for (const [han, py] of l.examples) { want(han, 'han', 50); want(py, 'pinyin', 24); }
  }
  const result = outlines(requests);
  const glyphs = {};
  keys.forEach((k, i) => { glyphs[k] = result[i]; });
  // The letter no wider than the panel.
  for (const l of lessons) {
    const g = glyphs[l.letter];
    const fit = Math.min(1, (PANEL.width - 16) / g.advance);
    if (fit < 1) {
      glyphs[l.letter] = { advance: g.advance * fit, contours: g.contours.map((c) => c.map((p) => Object.fromEntries(Object.entries(p).map(([k, v]) => [k, v * fit])))) };
    }
  }
  const names = [];
  for (const l of lessons) {
    const file = path.join(mp3Dir, `${l.sound}.mp3`);
    if (!fs.existsSync(file)) throw new Error(`lesson ${l.letter}: no model sound ${l.sound}.mp3`);
    const sound = readMp3(fs.readFileSync(file));
    const soundFrames = Math.ceil((sound.samples / sound.rate) * FPS);
    const name = l.letter.replace(/ü/g, 'v');
    writeFile(path.join(outDir, 'pinyin', `${name}.swf`), buildLesson({
      name, letter: l.letter, sound, examples: l.examples, glyphs, cycle: l.cycle(soundFrames),
    }));
    names.push(name);
  }
  return names;
}

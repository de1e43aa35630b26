// Stroke-order animations: SWF movies drawn from the stroke outlines and medians of
// hanzi-writer-data, and the writing page's lesson list with an animation per character.
//
// writeStrokeAnimation(text, outPath) is the builder's entry for any other animation (the
// lessons' writing items): it writes the characters of `text` side by side, one 300 × 300
// pixel cell each, and returns false, writing nothing, when a character has no stroke data.
import fs from 'node:fs';
import path from 'node:path';
import { SwfWriter } from '../lib/swf.mjs';
import { key, lineList, rootDir, toolDir, writeFile } from '../lib/io.mjs';

export const STROKE_DATA_DIR = path.join(toolDir, 'node_modules/hanzi-writer-data');
export const WRITING_LESSONS_FILE = path.join(rootDir, 'content/writing/xxhz.txt');

// The data's em box is 1024 units with y up and the baseline 900 units below its top; a
// cell shows the whole box. The data-set test draws the source outlines with the same map.
export const CELL_PIXELS = 300;
const EM = 1024;
const TOP = 900;
const TWIPS = (CELL_PIXELS * 20) / EM;

const FRAME_RATE = 24;
const UNITS_PER_FRAME = 1100 / FRAME_RATE; // the pen's even speed, in em units
const REVEAL_RADIUS = 100; // half the width of the band that uncovers a stroke
const MEDIAN_OVERRUN = 40; // the band starts and ends this far beyond the median
const FIRST_PAUSE = 12; // frames with the outline alone
const STROKE_PAUSE = 6;
const FINAL_HOLD = 12;

const OUTLINE = [221, 221, 221, 255];
// Colour transforms on the outline's grey: the stroke being written, and a written one.
const WRITING = { mult: [0, 0, 0, 256], add: [200, 40, 40, 0] };
const WRITTEN = { mult: [0, 0, 0, 256], add: [34, 34, 34, 0] };

export function strokeData(char) {
  const file = path.join(STROKE_DATA_DIR, `${char}.json`);
  if (!/^\p{Script=Han}$/u.test(char) || !fs.existsSync(file)) return null;
  const data = JSON.parse(fs.readFileSync(file, 'utf8'));
  return Array.isArray(data.strokes) && data.strokes.length ? data : null;
}

const toStage = (x, y, cell) => ({ x: (cell * EM + x) * TWIPS, y: (TOP - y) * TWIPS });

// An SVG outline (M, L, Q, C, Z, absolute) as contour points; a cubic becomes two
// quadratics, one per half.
function outlineContour(d, cell) {
  const tokens = d.match(/[MLQCZ]|-?\d*\.?\d+(?:e-?\d+)?/gi);
  const contour = [];
  let at = null;
  let i = 0;
  const num = () => Number(tokens[i++]);
  const point = () => { const x = num(); const y = num(); return { x, y }; };
  while (i < tokens.length) {
    const cmd = tokens[i++];
    if (cmd === 'M') {
      if (contour.length) throw new Error('a stroke outline with two contours');
      at = point();
      contour.push(toStage(at.x, at.y, cell));
    } else if (cmd === 'L') {
      at = point();
      contour.push(toStage(at.x, at.y, cell));
    } else if (cmd === 'Q') {
      const c = point();
      at = point();
      const cs = toStage(c.x, c.y, cell);
      contour.push({ cx: cs.x, cy: cs.y, ...toStage(at.x, at.y, cell) });
    } else if (cmd === 'C') {
      const p0 = at; const p1 = point(); const p2 = point(); const p3 = point();
      const mid = (a, b) => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });
      const a = mid(p0, p1); const b = mid(p1, p2); const c = mid(p2, p3);
      const ab = mid(a, b); const bc = mid(b, c); const m = mid(ab, bc);
      for (const [q0, q1, q2, q3] of [[p0, a, ab, m], [m, bc, c, p3]]) {
        const cx = (3 * (q1.x + q2.x) - q0.x - q3.x) / 4;
        const cy = (3 * (q1.y + q2.y) - q0.y - q3.y) / 4;
        const cs = toStage(cx, cy, cell);
        contour.push({ cx: cs.x, cy: cs.y, ...toStage(q3.x, q3.y, cell) });
      }
      at = p3;
    } else if (cmd !== 'Z') {
      throw new Error(`unexpected outline command ${cmd}`);
    }
  }
  return contour;
}

const area = (pts) => pts.reduce((s, p, k) => {
  const q = pts[(k + 1) % pts.length];
  return s + p.x * q.y - q.x * p.y;
}, 0) / 2;

// Every piece of a band turns the same way, so that overlapping pieces fill as one.
const sameWay = (pts) => (area(pts) < 0 ? [pts[0], ...pts.slice(1).reverse()] : pts);

// A disc of eight quadratic arcs, turning the way sameWay gives.
function circle(c, r) {
  const k = r / Math.cos(Math.PI / 8);
  const arcs = [];
  for (let i = 1; i <= 8; i++) {
    const a = i * (Math.PI / 4);
    const m = a - Math.PI / 8;
    arcs.push({ cx: c.x + k * Math.cos(m), cy: c.y + k * Math.sin(m), x: c.x + r * Math.cos(a), y: c.y + r * Math.sin(a) });
  }
  return [{ x: c.x + r, y: c.y }, ...arcs];
}

// The band of the given half width along the median, up to `length` along it: a
// rectangle per segment and a disc at each bend passed.
function band(median, length, r) {
  const pieces = [];
  let run = 0;
  for (let j = 0; j + 1 < median.length && run < length; j++) {
    const a = median[j];
    const b = median[j + 1];
    const seg = Math.hypot(b.x - a.x, b.y - a.y);
    if (seg > 0) {
      const t = Math.min(1, (length - run) / seg);
      const e = { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t };
      const n = { x: (-(b.y - a.y) / seg) * r, y: ((b.x - a.x) / seg) * r };
      if (j > 0) pieces.push(circle(a, r));
      if (seg * t >= 1) {
        pieces.push(sameWay([{ x: a.x + n.x, y: a.y + n.y }, { x: e.x + n.x, y: e.y + n.y },
          { x: e.x - n.x, y: e.y - n.y }, { x: a.x - n.x, y: a.y - n.y }]));
      }
    }
    run += seg;
  }
  return pieces;
}

// The median on the stage, lengthened at both ends.
function stageMedian(median, cell) {
  const pts = median.map(([x, y]) => toStage(x, y, cell));
  const over = MEDIAN_OVERRUN * TWIPS;
  const extend = (from, to) => {
    const d = Math.hypot(to.x - from.x, to.y - from.y) || 1;
    return { x: to.x + ((to.x - from.x) / d) * over, y: to.y + ((to.y - from.y) / d) * over };
  };
  if (pts.length < 2) return pts;
  return [extend(pts[1], pts[0]), ...pts, extend(pts[pts.length - 2], pts[pts.length - 1])];
}

const lengthOf = (pts) => pts.slice(1).reduce((s, p, k) => s + Math.hypot(p.x - pts[k].x, p.y - pts[k].y), 0);

// The animation of `text` as an SWF file (zlib-compressed), or null when a character of
// it has no stroke data.
export function strokeAnimation(text) {
  const chars = [...text];
  const data = chars.map(strokeData);
  if (!chars.length || data.some((d) => !d)) return null;
  const swf = new SwfWriter({ width: CELL_PIXELS * chars.length, height: CELL_PIXELS, frameRate: FRAME_RATE });
  swf.setBackground([255, 255, 255]);
  const strokes = [];
  data.forEach((d, cell) => d.strokes.forEach((outline, k) => {
    strokes.push({
      id: swf.defineShape({ color: OUTLINE, contours: [outlineContour(outline, cell)] }),
      median: stageMedian(d.medians[k], cell),
    });
  }));
  strokes.forEach((s, k) => swf.place({ depth: k + 1, id: s.id }));
  swf.showFrame(FIRST_PAUSE);
  const step = UNITS_PER_FRAME * TWIPS;
  const r = REVEAL_RADIUS * TWIPS;
  strokes.forEach((s, k) => {
    const maskDepth = 1001 + 2 * k;
    const strokeDepth = maskDepth + 1;
    const total = lengthOf(s.median);
    const frames = Math.max(1, Math.ceil(total / step));
    for (let f = 1; f <= frames; f++) {
      const mask = swf.defineShape({ color: [0, 0, 0, 255], contours: band(s.median, Math.min(total, f * step), r), winding: true });
      if (f === 1) {
        swf.place({ depth: maskDepth, id: mask, clipDepth: strokeDepth });
        swf.place({ depth: strokeDepth, id: s.id, cx: WRITING });
      } else {
        swf.place({ depth: maskDepth, id: mask, move: true });
      }
      swf.showFrame();
    }
    swf.remove(maskDepth);
    swf.place({ depth: strokeDepth, move: true, cx: WRITTEN });
    swf.showFrame(k + 1 < strokes.length ? STROKE_PAUSE : FINAL_HOLD);
  });
  return swf.toBuffer();
}

export function writeStrokeAnimation(text, outPath) {
  const swf = strokeAnimation(text);
  if (!swf) return false;
  writeFile(outPath, swf);
  return true;
}

// The sound names of ws.txt (UTF-16 LE, scrambled): " " + character + name, first
// occurrence kept, as the program looks them up.
export function readSoundNames(wsFile) {
  const buf = fs.readFileSync(wsFile);
  let text = '';
  for (let i = 2; i + 1 < buf.length; i += 2) text += String.fromCharCode(buf.readUInt16LE(i) ^ key());
  const names = new Map();
  for (const entry of text.split(' ')) {
    if (entry.length < 2 || entry.startsWith('\r')) continue;
    const c = entry[0];
    if (!names.has(c)) names.set(c, entry.slice(1));
  }
  return names;
}

// The writing page's ten lessons, one line of characters each ('#' lines are comments).
export function readWritingLessons(file = WRITING_LESSONS_FILE) {
  return fs.readFileSync(file, 'utf8').split(/\r?\n/).map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
}

// swf/xxhz.txt and swf/<sound name>_<lesson index>.swf for every character of every lesson.
export function buildStrokeAnimations(outDir, soundNames) {
  const lessons = readWritingLessons();
  if (lessons.length !== 10) throw new Error(`${WRITING_LESSONS_FILE}: ${lessons.length} lessons, not 10`);
  lessons.forEach((line, index) => {
    const seen = new Map();
    for (const c of line) {
      const name = soundNames.get(c);
      if (!name) throw new Error(`writing lesson ${index + 1}: ${c} has no sound name`);
      if (seen.has(name)) throw new Error(`writing lesson ${index + 1}: ${seen.get(name)} and ${c} share ${name}`);
      seen.set(name, c);
      if (!writeStrokeAnimation(c, path.join(outDir, 'swf', `${name}_${index}.swf`))) {
        throw new Error(`writing lesson ${index + 1}: no stroke data for ${c}`);
      }
    }
  });
  writeFile(path.join(outDir, 'swf/xxhz.txt'), lineList(lessons));
  // The data's licence travels with what is made from it.
  writeFile(path.join(outDir, 'swf/ARPHICPL.TXT'), fs.readFileSync(path.join(STROKE_DATA_DIR, 'ARPHICPL.TXT')));
  return lessons;
}

// A small writer of Flash (SWF) movies: filled shapes and lines, a display list with colour
// transforms and masks, event sounds, frames, zlib compression. Enough for the stroke
// animations and the pronunciation lessons.
import zlib from 'node:zlib';

const TAG = {
  End: 0, ShowFrame: 1, SetBackgroundColor: 9, DefineSound: 14, StartSound: 15, PlaceObject2: 26,
  RemoveObject2: 28, DefineShape3: 32, DefineShape4: 83,
};

class BitWriter {
  constructor() { this.out = []; this.acc = 0; this.count = 0; }
  ub(value, bits) {
    for (let i = bits - 1; i >= 0; i--) {
      this.acc = (this.acc << 1) | (Math.floor(value / 2 ** i) & 1);
      if (++this.count === 8) { this.out.push(this.acc); this.acc = 0; this.count = 0; }
    }
  }
  sb(value, bits) {
    if (value < -(2 ** (bits - 1)) || value >= 2 ** (bits - 1)) throw new Error(`${value} needs more than ${bits} bits`);
    this.ub(value < 0 ? value + 2 ** bits : value, bits);
  }
  align() { if (this.count) this.ub(0, 8 - this.count); }
  u8(v) { this.align(); this.out.push(v & 0xff); }
  u16(v) { this.u8(v); this.u8(v >> 8); }
  u32(v) { this.u16(v & 0xffff); this.u16(Math.floor(v / 0x10000)); }
  bytes(buf) { this.align(); for (const b of buf) this.out.push(b); }
  buffer() { this.align(); return Buffer.from(this.out); }
}

// Bits a signed field needs to hold every value.
function signedBits(...values) {
  let bits = 1;
  for (const v of values) {
    while (v < -(2 ** (bits - 1)) || v >= 2 ** (bits - 1)) bits++;
  }
  return bits;
}

function rect(w, { xMin, xMax, yMin, yMax }) {
  const n = signedBits(xMin, xMax, yMin, yMax);
  w.ub(n, 5);
  for (const v of [xMin, xMax, yMin, yMax]) w.sb(v, n);
  w.align();
}

// A translation only: colour transforms and masks need nothing more here.
function matrix(w, { tx = 0, ty = 0 } = {}) {
  w.ub(0, 1);
  w.ub(0, 1);
  const n = tx || ty ? signedBits(tx, ty) : 0;
  w.ub(n, 5);
  if (n) { w.sb(tx, n); w.sb(ty, n); }
  w.align();
}

// mult: four 8.8 fixed factors (256 = 1); add: four offsets; red, green, blue, alpha.
function colorTransform(w, { mult = [256, 256, 256, 256], add = [0, 0, 0, 0] }) {
  const n = signedBits(...mult, ...add);
  w.ub(1, 1);
  w.ub(1, 1);
  w.ub(n, 4);
  for (const v of mult) w.sb(v, n);
  for (const v of add) w.sb(v, n);
  w.align();
}

function tag(code, body) {
  const w = new BitWriter();
  if (body.length < 63) {
    w.u16((code << 6) | body.length);
  } else {
    w.u16((code << 6) | 0x3f);
    w.u32(body.length);
  }
  w.bytes(body);
  return w.buffer();
}

// Style-change flags of a shape record, besides its move-to.
const FILL_STYLE_1 = 0b00100;
const LINE_STYLE = 0b01000;

// A style-change record that moves the pen to `start` and, with `style` (one of the flags
// above), selects style 1 of that kind; a shape has a single style, so its index takes one
// bit.
function moveTo(w, start, style) {
  w.ub(0, 1);
  w.ub(style | 0b00001, 5);
  const n = signedBits(start.x, start.y);
  w.ub(n, 5);
  w.sb(start.x, n);
  w.sb(start.y, n);
  if (style) w.ub(1, 1);
}

// The straight and curved edges of one path from `start` through `points` (curves carry
// their control point in cx, cy), as shape records.
function writeEdges(w, start, points) {
  let at = start;
  for (const p of points) {
    if (p.cx !== undefined) {
      const d = [p.cx - at.x, p.cy - at.y, p.x - p.cx, p.y - p.cy];
      const bits = Math.max(2, signedBits(...d));
      w.ub(1, 1); w.ub(0, 1); w.ub(bits - 2, 4);
      for (const v of d) w.sb(v, bits);
    } else {
      const dx = p.x - at.x;
      const dy = p.y - at.y;
      if (!dx && !dy) continue;
      const bits = Math.max(2, signedBits(dx, dy));
      w.ub(1, 1); w.ub(1, 1); w.ub(bits - 2, 4);
      if (dx && dy) { w.ub(1, 1); w.sb(dx, bits); w.sb(dy, bits); }
      else if (dx) { w.ub(0, 1); w.ub(0, 1); w.sb(dx, bits); }
      else { w.ub(0, 1); w.ub(1, 1); w.sb(dy, bits); }
    }
    at = p;
  }
}

export class SwfWriter {
  // width and height in pixels; coordinates given to the writer are twips (1/20 pixel).
  constructor({ width, height, frameRate = 24, version = 10 }) {
    Object.assign(this, { width, height, frameRate, version });
    this.tags = [];
    this.frames = 0;
    this.nextId = 1;
  }

  setBackground([r, g, b]) {
    this.tags.push(tag(TAG.SetBackgroundColor, Buffer.from([r, g, b])));
  }

  // contours: closed outlines, each a list of points { x, y } (a line to the point) or
  // { cx, cy, x, y } (a quadratic curve), the first point being where it starts; all
  // filled with `color` (r, g, b, a). With winding, overlapping contours drawn the same way
  // round fill as their union (DefineShape4); otherwise even-odd (DefineShape3).
  defineShape({ color, contours, winding = false }) {
    const id = this.nextId++;
    const pts = contours.map((c) => c.map((p) => ({
      x: Math.round(p.x), y: Math.round(p.y),
      ...(p.cx !== undefined ? { cx: Math.round(p.cx), cy: Math.round(p.cy) } : {}),
    })));
    const xs = pts.flat().flatMap((p) => (p.cx !== undefined ? [p.x, p.cx] : [p.x]));
    const ys = pts.flat().flatMap((p) => (p.cy !== undefined ? [p.y, p.cy] : [p.y]));
    const bounds = { xMin: Math.min(...xs), xMax: Math.max(...xs), yMin: Math.min(...ys), yMax: Math.max(...ys) };
    const w = new BitWriter();
    w.u16(id);
    rect(w, bounds);
    if (winding) {
      rect(w, bounds);
      w.u8(0x04);
    }
    w.u8(1); // one fill style: solid RGBA
    w.u8(0x00);
    for (const v of color) w.u8(v);
    w.u8(0); // no line styles
    w.ub(1, 4); // fill style bits
    w.ub(0, 4); // line style bits
    pts.forEach((contour, i) => {
      const [start, ...rest] = contour;
      moveTo(w, start, i === 0 ? FILL_STYLE_1 : 0); // fill 1 from the first contour on
      const last = rest[rest.length - 1];
      if (!last || last.x !== start.x || last.y !== start.y) rest.push({ x: start.x, y: start.y });
      writeEdges(w, start, rest);
    });
    w.ub(0, 6); // end of shape
    this.tags.push(tag(winding ? TAG.DefineShape4 : TAG.DefineShape3, w.buffer()));
    return id;
  }

  // Open or closed lines of `width` twips in `color` (r, g, b, a), without a fill: paths as
  // in defineShape, none of them closed unless its last point is its first.
  defineStroke({ color, width, paths }) {
    const id = this.nextId++;
    const pts = paths.filter((p) => p.length > 1).map((c) => c.map((p) => ({
      x: Math.round(p.x), y: Math.round(p.y),
      ...(p.cx !== undefined ? { cx: Math.round(p.cx), cy: Math.round(p.cy) } : {}),
    })));
    const half = Math.ceil(width / 2);
    const xs = pts.flat().flatMap((p) => (p.cx !== undefined ? [p.x, p.cx] : [p.x]));
    const ys = pts.flat().flatMap((p) => (p.cy !== undefined ? [p.y, p.cy] : [p.y]));
    const bounds = xs.length
      ? { xMin: Math.min(...xs) - half, xMax: Math.max(...xs) + half, yMin: Math.min(...ys) - half, yMax: Math.max(...ys) + half }
      : { xMin: 0, xMax: 0, yMin: 0, yMax: 0 };
    const w = new BitWriter();
    w.u16(id);
    rect(w, bounds);
    w.u8(0); // no fill styles
    w.u8(1); // one line style: width, RGBA
    w.u16(Math.max(1, Math.round(width)));
    for (const v of color) w.u8(v);
    w.ub(0, 4); // fill style bits
    w.ub(1, 4); // line style bits
    pts.forEach((path, i) => {
      const [start, ...rest] = path;
      moveTo(w, start, i === 0 ? LINE_STYLE : 0); // line 1 from the first path on
      writeEdges(w, start, rest);
    });
    w.ub(0, 6); // end of shape
    this.tags.push(tag(TAG.DefineShape3, w.buffer()));
    return id;
  }

  // An event sound of MP3 frames (DefineSound): rate in Hz (5512, 11025, 22050 or 44100),
  // samples per channel.
  defineSound({ mp3, rate, stereo = false, samples }) {
    const rates = { 5512: 0, 11025: 1, 22050: 2, 44100: 3 };
    if (!(rate in rates)) throw new Error(`an SWF sound cannot be ${rate} Hz`);
    const id = this.nextId++;
    const w = new BitWriter();
    w.u16(id);
    w.ub(2, 4); // MP3
    w.ub(rates[rate], 2);
    w.ub(1, 1); // 16-bit
    w.ub(stereo ? 1 : 0, 1);
    w.u32(samples);
    w.u16(0); // seek samples
    w.bytes(mp3);
    this.tags.push(tag(TAG.DefineSound, w.buffer()));
    return id;
  }

  // Starts an event sound in the current frame.
  startSound(id) {
    const w = new BitWriter();
    w.u16(id);
    w.u8(0); // no envelope, loops or in and out points
    this.tags.push(tag(TAG.StartSound, w.buffer()));
  }

  // PlaceObject2: a new character at depth, or (move) a change of the object there.
  place({ depth, id, move = false, cx, clipDepth, tx, ty }) {
    const w = new BitWriter();
    const hasMatrix = id !== undefined || tx !== undefined;
    w.u8((clipDepth !== undefined ? 0x40 : 0) | (cx ? 0x08 : 0) | (hasMatrix ? 0x04 : 0)
      | (id !== undefined ? 0x02 : 0) | (move ? 0x01 : 0));
    w.u16(depth);
    if (id !== undefined) w.u16(id);
    if (hasMatrix) matrix(w, { tx, ty });
    if (cx) colorTransform(w, cx);
    if (clipDepth !== undefined) w.u16(clipDepth);
    this.tags.push(tag(TAG.PlaceObject2, w.buffer()));
  }

  remove(depth) {
    const w = new BitWriter();
    w.u16(depth);
    this.tags.push(tag(TAG.RemoveObject2, w.buffer()));
  }

  showFrame(count = 1) {
    for (let i = 0; i < count; i++) this.tags.push(tag(TAG.ShowFrame, Buffer.alloc(0)));
    this.frames += count;
  }

  // The whole file, zlib-compressed (CWS) unless asked otherwise.
  toBuffer({ compress = true } = {}) {
    const head = new BitWriter();
    rect(head, { xMin: 0, xMax: this.width * 20, yMin: 0, yMax: this.height * 20 });
    head.u16(Math.round(this.frameRate * 256));
    head.u16(this.frames);
    const body = Buffer.concat([head.buffer(), ...this.tags, tag(TAG.End, Buffer.alloc(0))]);
    const header = Buffer.alloc(8);
    header.write(compress ? 'CWS' : 'FWS', 0, 'latin1');
    header.writeUInt8(this.version, 3);
    header.writeUInt32LE(body.length + 8, 4);
    return Buffer.concat([header, compress ? zlib.deflateSync(body, { level: 9 }) : body]);
  }
}

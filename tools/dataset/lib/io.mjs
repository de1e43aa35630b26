// Writing the data set's file kinds, and the build cache.
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import { fileURLToPath } from 'node:url';

export const toolDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const rootDir = path.resolve(toolDir, '../..');
export const cacheRoot = process.env.VELMORA_DATASET_CACHE
  ? path.resolve(process.env.VELMORA_DATASET_CACHE) : path.join(rootDir, 'tools/.cache');

let scrambleKey = null;
export function key() {
  if (scrambleKey === null) {
    scrambleKey = Number(fs.readFileSync(path.join(rootDir, 'src/resources/scramble-key.txt'), 'utf8').trim());
    if (!(scrambleKey >= 0 && scrambleKey <= 255)) throw new Error('scramble key must be one byte');
  }
  return scrambleKey;
}

// A whole-text table: UTF-16 little-endian with its byte-order mark, optionally scrambled.
export function utf16Table(text, scrambled) {
  const buf = Buffer.alloc(2 + text.length * 2);
  buf.writeUInt16LE(0xfeff, 0);
  const k = scrambled ? key() : 0;
  for (let i = 0; i < text.length; i++) buf.writeUInt16LE(text.charCodeAt(i) ^ k, 2 + i * 2);
  return buf;
}

// A line list as the program reads it: UTF-8 without a mark, CR LF after every line.
export function lineList(lines) {
  return Buffer.from(lines.map((l) => l + '\r\n').join(''), 'utf8');
}

export function writeFile(file, data) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data);
}

export function hash(...parts) {
  const h = crypto.createHash('sha256');
  for (const p of parts) h.update(typeof p === 'string' || Buffer.isBuffer(p) ? p : JSON.stringify(p)).update('\0');
  return h.digest('hex').slice(0, 16);
}

export function fileHash(file) {
  return hash(fs.readFileSync(file));
}

// Hash of every file under dir (sorted), or '' when it does not exist.
export function treeHash(dir) {
  if (!fs.existsSync(dir)) return '';
  const files = listFiles(dir).sort();
  return hash(...files.flatMap((f) => [path.relative(dir, f), fs.readFileSync(f)]));
}

export function listFiles(dir) {
  const out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) out.push(...listFiles(p));
    else out.push(p);
  }
  return out;
}

// Runs fn(dir) into a fresh cache folder named by the step and the hash of its inputs,
// unless that folder is already complete. Returns the folder.
export async function cachedStep(name, inputHash, fn) {
  const dir = path.join(cacheRoot, 'steps', `${name}-${inputHash}`);
  if (fs.existsSync(path.join(dir, '.done'))) return { dir, fresh: false };
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  await fn(dir);
  fs.writeFileSync(path.join(dir, '.done'), '');
  // Older results of the same step are of no further use.
  for (const e of fs.readdirSync(path.join(cacheRoot, 'steps'))) {
    if (e.startsWith(name + '-') && e !== path.basename(dir)) {
      fs.rmSync(path.join(cacheRoot, 'steps', e), { recursive: true, force: true });
    }
  }
  return { dir, fresh: true };
}

// Copies a tree into the output, skipping files that are already the same.
export function syncTree(from, to) {
  let copied = 0;
  for (const f of listFiles(from)) {
    const rel = path.relative(from, f);
    if (rel === '.done' || rel.startsWith('_')) continue;
    const dest = path.join(to, rel);
    const s = fs.statSync(f);
    let same = false;
    try {
      const d = fs.statSync(dest);
      same = d.size === s.size && d.mtimeMs === s.mtimeMs;
    } catch { /* missing */ }
    if (same) continue;
    fs.mkdirSync(path.dirname(dest), { recursive: true });
    fs.copyFileSync(f, dest);
    fs.utimesSync(dest, s.atime, s.mtime);
    copied++;
  }
  return copied;
}

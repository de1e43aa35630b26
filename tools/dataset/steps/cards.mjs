// Picture cards: each category's card list and a JPEG per card, drawn from a Twemoji picture
// or a drawing of our own on a soft background (colours as swatches).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { createRequire } from 'node:module';
import { lineList, writeFile, rootDir } from '../lib/io.mjs';

const exec = promisify(execFile);
const require = createRequire(import.meta.url);
export const CARDS_FILE = path.join(rootDir, 'content/picture/cards.tsv');
export const ART_DIR = path.join(rootDir, 'content/picture/art');
export const TWEMOJI_DIR = path.join(path.dirname(require.resolve('@twemoji/svg/package.json')));
export const CONVERT = fs.existsSync('/usr/bin/convert') ? '/usr/bin/convert' : 'convert';

const SIZE = 240;
const BACKGROUNDS = ['#fdf3e1', '#eaf5e4', '#e6f0fa', '#f6eafa', '#fbe9e7', '#e9f3f2', '#f3efe6', '#eef0f7', '#fff6d9'];

export function readCards() {
  const categories = new Map();
  for (const line of fs.readFileSync(CARDS_FILE, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [category, chinese, english, pinyin, picture] = line.split('\t').map((s) => s.trim());
    if (!categories.has(category)) categories.set(category, []);
    categories.get(category).push({ chinese, english, pinyin, picture });
  }
  return categories;
}

export async function buildCards(outDir) {
  const categories = readCards();
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-cards-'));
  const base = path.join(outDir, 'picture');
  writeFile(path.join(base, 'card_list.txt'), lineList([...categories.keys()]));
  const tasks = [];
  [...categories].forEach(([category, cards], ci) => {
    const bg = BACKGROUNDS[ci % BACKGROUNDS.length];
    writeFile(path.join(base, category, `${category}-list.txt`),
      lineList(cards.map((c) => `${c.chinese},${c.english},${c.pinyin}`)));
    cards.forEach((card, i) => {
      const jpg = path.join(base, category, `${category}-${i + 1}.jpg`);
      tasks.push(async () => {
        if (card.picture.startsWith('#')) {
          await exec(CONVERT, ['-size', `${SIZE}x${SIZE}`, `xc:${bg}`, '-fill', card.picture, '-stroke', '#00000033',
            '-strokewidth', '2', '-draw', 'roundrectangle 36,36 204,204 28,28', '-quality', '90', jpg]);
          return;
        }
        const svg = card.picture.startsWith('art:') ? path.join(ART_DIR, `${card.picture.slice(4)}.svg`)
          : path.join(TWEMOJI_DIR, `${card.picture}.svg`);
        if (!fs.existsSync(svg)) throw new Error(`no picture ${card.picture} for ${card.english}`);
        const png = path.join(tmp, `${category}-${i + 1}.png`);
        await exec('rsvg-convert', ['-w', '176', '-h', '176', '-o', png, svg]);
        await exec(CONVERT, ['-size', `${SIZE}x${SIZE}`, `xc:${bg}`, png, '-gravity', 'center', '-composite',
          '-quality', '90', jpg]);
      });
    });
  });
  const workers = Math.max(1, os.availableParallelism?.() ?? os.cpus().length);
  let next = 0;
  await Promise.all(Array.from({ length: workers }, async () => {
    while (next < tasks.length) await tasks[next++]();
  }));
  fs.rmSync(tmp, { recursive: true, force: true });
  return categories;
}

// Writes a reading table in the grammar of py.txt (" " + character + reading, script g for
// g, a line break after the last entry's space) with pinyin-pro's readings of the common
// CJK block, for runs without the built data set. UTF-8 text.
import fs from 'node:fs';
import { pinyin } from 'pinyin-pro';

const out = process.argv[2];
if (!out) throw new Error('usage: node make-table.mjs TABLE');
let table = '';
for (let code = 0x4e00; code <= 0x9fa5; code++) {
  const ch = String.fromCharCode(code);
  const reading = pinyin(ch);
  if (!reading || reading === ch || reading.includes(' ')) continue;
  table += ' ' + ch + reading.replaceAll('g', '\u0261');
}
fs.writeFileSync(out, table + ' \r\n');

// Times pinyin-pro converting the text file given (UTF-8) into tone-marked pinyin and prints
// its characters per second as "pinyin-pro cps=N" on the last line.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { pinyin } from 'pinyin-pro';

const file = process.argv[2];
const runs = Number(process.argv[3] ?? 7);
const text = fs.readFileSync(file, 'utf8');
const version = createRequire(import.meta.url)('pinyin-pro/package.json').version;

pinyin(text);  // warm-up: dictionaries loaded, code compiled
const times = [];
let outputLength = 0;
for (let i = 0; i < runs; i++) {
  const start = process.hrtime.bigint();
  outputLength = pinyin(text).length;
  times.push(Number(process.hrtime.bigint() - start) / 1e9);
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
const cps = text.length / median;
console.log(`pinyin-pro ${version} pinyin(): ${(median * 1000).toFixed(1)} ms (median of ${runs}), ` +
  `${(cps / 1e6).toFixed(2)} M chars/s, ${outputLength} units out`);
console.log(`pinyin-pro cps=${cps}`);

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
// Wall time, and beside it the processor time of the process (its collector's threads
// included): on a shared machine the wall time also counts the waits for a core.
const times = [];
const cpuTimes = [];
let outputLength = 0;
for (let i = 0; i < runs; i++) {
  const cpu = process.cpuUsage();
  const start = process.hrtime.bigint();
  outputLength = pinyin(text).length;
  times.push(Number(process.hrtime.bigint() - start) / 1e9);
  const used = process.cpuUsage(cpu);
  cpuTimes.push((used.user + used.system) / 1e6);
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const seconds = median(times);
const cpuSeconds = median(cpuTimes);
const cps = text.length / seconds;
console.log(`pinyin-pro ${version} pinyin(): ${(seconds * 1000).toFixed(1)} ms (median of ${runs}), ` +
  `${(cps / 1e6).toFixed(2)} M chars/s, ${outputLength} units out; processor time ` +
  `${(cpuSeconds * 1000).toFixed(1)} ms`);
console.log(`pinyin-pro cps=${cps} cpu-cps=${text.length / cpuSeconds}`);

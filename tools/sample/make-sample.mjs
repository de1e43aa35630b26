// A small stand-in data set so that the program folder is complete before the full
// data set is built: a few table entries, scrambled with the program's key.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const out = path.resolve(process.argv[2] ?? path.join(root, 'out/data'));
const key = Number(fs.readFileSync(path.join(root, 'src/resources/scramble-key.txt'), 'utf8').trim());

function utf16(text, scrambled) {
  const buf = Buffer.alloc(2 + text.length * 2);
  buf.writeUInt16LE(0xfeff, 0);
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    buf.writeUInt16LE(scrambled ? unit ^ key : unit, 2 + i * 2);
  }
  return buf;
}
function write(rel, data) {
  const file = path.join(out, rel);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data);
}

write('py/py.txt', utf16(' 一yī 中zhōnɡ 国ɡuó 学xué 习xí \r\n', true));
write('py/ws.txt', utf16(' 一yi1 中zhong1 国guo2 学xue2 习xi2 \r\n', true));
write('py/hzjm.txt', utf16('部首 笔画 结构 英语 组词\r\n一 一 1 独体 one [一个 一些\r\n', true));
write('py/dzjm.txt', utf16('中zhōng zhòng\r\n', true));
write('hsk/cs.txt', utf16('1学习/动、名 /xué xí/learn; study/ v. 、n. \\\r\n', true));
write('xxnr/3500.txt', utf16('一 中 国 学 习 ', false));
write('picture/card_list.txt', 'fruit\r\n');
write('picture/fruit/fruit-list.txt', '苹果,Apple,píng guǒ\r\n');
write('pinyin/k.txt', '\r\n');
console.log(`sample data set written to ${out}`);

// Draws the mouth pictures of the initials and of a, o, e, i, u as SVG: a side view (the
// face looks left) of lips, teeth, alveolar ridge, hard and soft palate and tongue, with the
// air's path. Run by hand: node tools/dataset/mouth/draw.mjs; the SVGs are committed under
// content/bmp and converted at build.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const out = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../content/bmp');

// Articulations. tongue: control points of the tongue's upper surface from tip to root,
// before the jaw moves it. jaw: how far the lower jaw opens (px). lips: gap between the lips,
// round: how far rounded lips push forward. nasal: lowered soft palate, air through the nose.
// air: 'mouth' | 'nose' | 'sides' | 'none'. puff: aspiration. label: place and manner.
const REST = [[66, 128], [80, 121], [104, 116], [136, 114], [160, 124], [170, 150]];
const SOUNDS = {
  b: { lips: 0, air: 'none', label: '双唇 · 不送气' },
  p: { lips: 0, air: 'none', puff: true, label: '双唇 · 送气' },
  m: { lips: 0, nasal: true, air: 'nose', label: '双唇 · 鼻音' },
  f: { lips: 3, labiodental: true, air: 'mouth', label: '唇齿 · 擦音' },
  d: { tongue: [[68, 95], [80, 100], [104, 110], [136, 116], [160, 126], [170, 150]], lips: 6, air: 'none', label: '舌尖中 · 不送气' },
  t: { tongue: [[68, 95], [80, 100], [104, 110], [136, 116], [160, 126], [170, 150]], lips: 6, air: 'none', puff: true, label: '舌尖中 · 送气' },
  n: { tongue: [[68, 95], [80, 100], [104, 110], [136, 116], [160, 126], [170, 150]], lips: 6, nasal: true, air: 'nose', label: '舌尖中 · 鼻音' },
  l: { tongue: [[68, 95], [80, 100], [104, 112], [136, 118], [160, 126], [170, 150]], lips: 8, air: 'sides', label: '舌尖中 · 边音' },
  g: { tongue: [[64, 130], [82, 124], [110, 112], [142, 93], [162, 104], [170, 150]], lips: 6, air: 'none', label: '舌根 · 不送气' },
  k: { tongue: [[64, 130], [82, 124], [110, 112], [142, 93], [162, 104], [170, 150]], lips: 6, air: 'none', puff: true, label: '舌根 · 送气' },
  h: { tongue: [[64, 130], [82, 124], [110, 114], [142, 100], [162, 108], [170, 150]], lips: 8, air: 'mouth', label: '舌根 · 擦音' },
  j: { tongue: [[62, 124], [78, 106], [100, 92], [130, 100], [158, 122], [170, 150]], lips: 5, spread: true, air: 'none', label: '舌面 · 不送气' },
  q: { tongue: [[62, 124], [78, 106], [100, 92], [130, 100], [158, 122], [170, 150]], lips: 5, spread: true, air: 'none', puff: true, label: '舌面 · 送气' },
  x: { tongue: [[62, 124], [78, 108], [100, 97], [130, 102], [158, 122], [170, 150]], lips: 5, spread: true, air: 'mouth', label: '舌面 · 擦音' },
  zh: { tongue: [[80, 90], [74, 100], [98, 114], [134, 116], [160, 126], [170, 150]], curl: true, lips: 7, air: 'none', label: '舌尖后 · 不送气' },
  ch: { tongue: [[80, 90], [74, 100], [98, 114], [134, 116], [160, 126], [170, 150]], curl: true, lips: 7, air: 'none', puff: true, label: '舌尖后 · 送气' },
  sh: { tongue: [[80, 95], [74, 104], [98, 116], [134, 117], [160, 126], [170, 150]], curl: true, lips: 7, air: 'mouth', label: '舌尖后 · 擦音' },
  r: { tongue: [[80, 96], [74, 105], [98, 116], [134, 117], [160, 126], [170, 150]], curl: true, lips: 7, air: 'mouth', voiced: true, label: '舌尖后 · 浊擦音' },
  z: { tongue: [[60, 103], [74, 106], [100, 113], [134, 116], [160, 126], [170, 150]], lips: 5, spread: true, air: 'none', label: '舌尖前 · 不送气' },
  c: { tongue: [[60, 103], [74, 106], [100, 113], [134, 116], [160, 126], [170, 150]], lips: 5, spread: true, air: 'none', puff: true, label: '舌尖前 · 送气' },
  s: { tongue: [[61, 107], [74, 108], [100, 114], [134, 116], [160, 126], [170, 150]], lips: 5, spread: true, air: 'mouth', label: '舌尖前 · 擦音' },
  a: { tongue: [[64, 140], [84, 136], [110, 134], [140, 130], [162, 136], [170, 155]], jaw: 22, lips: 30, air: 'mouth', voiced: true, label: '开口 · 舌位低' },
  o: { tongue: [[64, 134], [84, 128], [110, 120], [140, 110], [162, 122], [170, 150]], jaw: 10, lips: 12, round: 8, air: 'mouth', voiced: true, label: '圆唇 · 舌位半高' },
  e: { tongue: [[64, 134], [84, 128], [110, 120], [140, 110], [162, 122], [170, 150]], jaw: 10, lips: 14, spread: true, air: 'mouth', voiced: true, label: '不圆唇 · 舌位半高' },
  i: { tongue: [[62, 124], [78, 110], [100, 98], [130, 104], [158, 122], [170, 150]], jaw: 2, lips: 6, spread: true, air: 'mouth', voiced: true, label: '舌面前 · 高 · 不圆唇' },
  u: { tongue: [[64, 132], [84, 126], [110, 116], [142, 100], [162, 112], [170, 150]], jaw: 4, lips: 6, round: 12, air: 'mouth', voiced: true, label: '圆唇 · 舌面后 · 高' },
};

const f = (n) => Math.round(n * 10) / 10;
// A smooth path through points (Catmull-Rom as cubic Béziers).
function smooth(pts) {
  let d = `M${f(pts[0][0])},${f(pts[0][1])}`;
  for (let i = 0; i < pts.length - 1; i++) {
    const p0 = pts[Math.max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1], p3 = pts[Math.min(pts.length - 1, i + 2)];
    const c1 = [p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6];
    const c2 = [p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6];
    d += ` C${f(c1[0])},${f(c1[1])} ${f(c2[0])},${f(c2[1])} ${f(p2[0])},${f(p2[1])}`;
  }
  return d;
}

const COLORS = {
  skin: '#f3cfb3', skinLine: '#b9806a', cavity: '#8e3b4a', nose: '#d99a9a', tongue: '#e36a78',
  tongueLine: '#a83a4b', tooth: '#ffffff', toothLine: '#9a9a9a', palate: '#c96f7e', air: '#1f78d1', text: '#333333',
};

function draw(key, s) {
  const jaw = s.jaw || 0;
  const round = s.round || 0;
  const gap = s.lips ?? 6;
  const tongue = (s.tongue || REST).map(([x, y], i) => [x, y + jaw * (i < 4 ? 0.8 : 0.4)]);
  const upperLipBottom = s.labiodental ? 112 : 108 - (gap > 20 ? 4 : 0);
  const lowerLipTop = s.labiodental ? 102 + jaw : upperLipBottom + gap + jaw * 0.2;
  const lipX = 28 - round;
  const parts = [];
  parts.push(`<rect width="240" height="240" fill="#ffffff"/>`);
  // Head, cut along the middle: forehead, nose, upper lip; lower lip, chin and neck move with the jaw.
  const ly = lowerLipTop;
  parts.push(`<path d="M76,0 C70,22 48,38 26,60 C18,68 16,74 24,78 C30,81 36,82 40,84 C${lipX + 6},86 ${lipX},92 ${lipX},${upperLipBottom - 6} C${lipX},${upperLipBottom} ${lipX + 6},${upperLipBottom + 2} 46,${upperLipBottom}`
    + ` L46,${ly} C${lipX + 4},${ly} ${lipX - 2},${ly + 6} ${lipX},${ly + 14} C${lipX + 2},${ly + 24} 40,${ly + 30} 40,${ly + 36}`
    + ` C38,${ly + 50} 40,${176 + jaw} 52,${190 + jaw} C66,${200 + jaw} 82,${200 + jaw} 96,${204 + jaw} L112,240 L240,240 L240,0 Z"`
    + ` fill="${COLORS.skin}" stroke="${COLORS.skinLine}" stroke-width="2" stroke-linejoin="round"/>`);
  // Nasal cavity above the palate; the soft palate closes it unless the sound is nasal.
  parts.push(`<path d="M30,74 C48,66 70,62 100,62 C130,60 160,60 176,66 C186,70 190,80 190,92 L176,92 C170,80 150,78 120,80 C90,80 66,80 50,82 C42,82 36,80 30,78 Z" fill="${COLORS.nose}"/>`);
  // Mouth and throat.
  const velumTip = s.nasal ? [170, 110] : [186, 88];
  parts.push(`<path d="M46,${upperLipBottom - 4} L56,96 C60,90 66,88 72,90 C80,88 90,84 120,84 C140,84 150,86 160,90 C168,94 ${velumTip[0] - 6},${velumTip[1] - 8} ${velumTip[0]},${velumTip[1]}`
    + ` L190,${velumTip[1] - 6} L190,240 L150,240 C150,${215 + jaw * 0.3} 120,${190 + jaw} 90,${178 + jaw} C70,${170 + jaw} 60,${150 + jaw} 56,${136 + jaw} L46,${ly + 2} Z" fill="${COLORS.cavity}"/>`);
  // Palate line: alveolar ridge, hard palate, soft palate.
  parts.push(`<path d="M56,96 C60,90 66,88 72,90 C80,88 90,84 120,84 C140,84 150,86 160,90 C168,94 ${velumTip[0] - 6},${velumTip[1] - 8} ${velumTip[0]},${velumTip[1]}" fill="none" stroke="${COLORS.palate}" stroke-width="5" stroke-linecap="round"/>`);
  // Tongue: upper surface from tip to root, then the floor of the mouth.
  const t = tongue;
  let under = `L172,240 L150,240 C150,${214 + jaw * 0.4} 124,${192 + jaw} 96,${176 + jaw} C80,${168 + jaw} 66,${150 + jaw} ${t[0][0] - 2},${t[0][1] + 10}`;
  let surface = smooth([...t, [176, 190], [176, 240]]);
  if (s.curl) {
    // The tip turns up and back behind the alveolar ridge.
    surface = `M${t[0][0]},${t[0][1]} C${t[0][0] - 8},${t[0][1] + 2} ${t[1][0] - 6},${t[1][1] + 6} ${t[1][0] + 2},${t[1][1] + 8} ` + smooth(t.slice(1).concat([[176, 190], [176, 240]])).replace(/^M[^C]*/, '');
  }
  parts.push(`<path d="${surface} ${under} Z" fill="${COLORS.tongue}" stroke="${COLORS.tongueLine}" stroke-width="2" stroke-linejoin="round"/>`);
  // Teeth.
  parts.push(`<path d="M50,92 L60,92 C61,100 59,108 55,${s.labiodental ? 110 : 112} C52,110 50,102 50,92 Z" fill="${COLORS.tooth}" stroke="${COLORS.toothLine}" stroke-width="1.5"/>`);
  const lt = 126 + jaw;
  parts.push(`<path d="M52,${lt + 14} L60,${lt + 14} C60,${lt + 6} 58,${lt} 55,${lt - 6} C52,${lt} 51,${lt + 6} 52,${lt + 14} Z" fill="${COLORS.tooth}" stroke="${COLORS.toothLine}" stroke-width="1.5"/>`);
  // Lips (the lower one under the upper teeth for f).
  parts.push(`<path d="M46,${upperLipBottom - 12} C${lipX + 8},${upperLipBottom - 14} ${lipX - 2},${upperLipBottom - 8} ${lipX},${upperLipBottom - 2} C${lipX + 4},${upperLipBottom + 2} 40,${upperLipBottom + 1} 48,${upperLipBottom}" fill="#e59a91" stroke="${COLORS.skinLine}" stroke-width="1.5"/>`);
  parts.push(`<path d="M48,${ly} C40,${ly - 1} ${lipX + 2},${ly - 1} ${lipX},${ly + 3} C${lipX - 1},${ly + 10} ${lipX + 8},${ly + 14} 46,${ly + 12}" fill="#e59a91" stroke="${COLORS.skinLine}" stroke-width="1.5"/>`);
  // Air.
  const arrow = (d) => parts.push(`<path d="${d}" fill="none" stroke="${COLORS.air}" stroke-width="3" stroke-linecap="round" marker-end="url(#head)"/>`);
  const mouthY = (upperLipBottom + ly) / 2;
  if (s.air === 'nose') arrow('M184,150 C184,100 182,80 160,70 C120,66 70,68 34,72 L14,74');
  if (s.air === 'mouth') arrow(`M184,170 C182,130 150,${t[3][1] - 10} 110,${Math.min(t[2][1], t[1][1]) - 5} C80,${mouthY - 4} 50,${mouthY} ${lipX - 16},${mouthY}`);
  if (s.air === 'sides') {
    parts.push(`<path d="M184,170 C182,130 150,130 110,128 C80,128 50,${mouthY} ${lipX - 16},${mouthY}" fill="none" stroke="${COLORS.air}" stroke-width="3" stroke-dasharray="6 4" stroke-linecap="round" marker-end="url(#head)"/>`);
  }
  if (s.puff) {
    const y = mouthY;
    for (const [dx, r] of [[0, 6], [8, 10], [16, 14]]) {
      parts.push(`<path d="M${lipX - 6 - dx},${y - r} A${r},${r} 0 0 0 ${lipX - 6 - dx},${y + r}" fill="none" stroke="${COLORS.air}" stroke-width="2" stroke-linecap="round"/>`);
    }
  }
  if (s.voiced) {
    parts.push(`<path d="M194,200 l6,-6 l6,6 l6,-6 l6,6 l6,-6" fill="none" stroke="${COLORS.air}" stroke-width="2"/>`);
  }
  // The letter and its place and manner.
  parts.push(`<rect x="188" y="6" width="46" height="40" rx="8" fill="#ffffff" stroke="#8a8a8a" stroke-width="1.5"/>`);
  parts.push(`<text x="211" y="36" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle" fill="${COLORS.text}">${key}</text>`);
  parts.push(`<text x="234" y="232" font-family="Noto Sans CJK SC" font-size="13" text-anchor="end" fill="${COLORS.text}">${s.label}</text>`);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">
<defs><marker id="head" viewBox="0 0 10 10" refX="6" refY="5" markerWidth="4" markerHeight="4" orient="auto"><path d="M0,0 L10,5 L0,10 Z" fill="${COLORS.air}"/></marker></defs>
${parts.join('\n')}
</svg>
`;
}

fs.mkdirSync(out, { recursive: true });
for (const [key, s] of Object.entries(SOUNDS)) fs.writeFileSync(path.join(out, `${key}.svg`), draw(key, s));
console.log(`${Object.keys(SOUNDS).length} pictures written to ${out}`);

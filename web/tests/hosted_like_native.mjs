// Without a page, a module is hosted as a process is: a hard copy ends in the
// no-printer message, the menu starts its program in the same module, and
// the end is reported with the screen printed. Each case runs through the
// WebAssembly module under Node and through a copy of the native rfcalc alone
// in an empty folder (no print helper beside it, so no printer either); the
// screens and exit codes must be the same.
// Usage: node hosted_like_native.mjs <native bin folder> <web build bin folder>
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { runProgram } from './node_run.mjs';

const [nativeBin, webBin] = process.argv.slice(2, 4).map((p) => path.resolve(p));

const cases = [
  // 144 MHz, 9 elements, 19.6 mm boom, insulated, the pages, D to print, a
  // key when the printer is on: the input ends at the message.
  { what: "qelvo's printout", program: 'qelvo', keys: ' 144\r9\r19.6\r1\rdD10\r6\r    D ',
    shows: 'Stampac nije dostupan' },
  // A wire of 1 x 100 mm with a hard copy.
  { what: "tormelix's hard copy", program: 'tormelix', keys: ' w\ra\r1\r100\ry\r', shows: 'PRINTER NOT AVAILABLE' },
  // The menu's sixth program, its worked design, then the menu again.
  { what: 'the menu starting pinet', program: 'rfcalc', keys: '62000\r50\r12\r7\r', shows: 'rfcalc - RF design' },
  // The menu's first program in English, its printout, the program's end and the menu.
  { what: 'the menu starting qelvo in English', program: 'rfcalc', keys: 'l1 144\r9\r19.6\r1\rdD10\r6\r    Y ',
    shows: 'Printer not available' },
];

const folder = mkdtempSync(path.join(os.tmpdir(), 'rfcalc-alone-'));
copyFileSync(path.join(nativeBin, 'rfcalc'), path.join(folder, 'rfcalc'));
for (const p of ['qelvo', 'tormelix']) symlinkSync('rfcalc', path.join(folder, p));

let failed = 0;
for (const c of cases) {
  const keys = Buffer.from(c.keys, 'latin1');
  const native = spawnSync(path.join(folder, c.program), { input: keys });
  const web = await runProgram(webBin, c.program, keys);
  const same = native.status === web.code && Buffer.compare(native.stdout, web.output) === 0;
  const shown = web.output.toString('latin1').includes(c.shows);
  console.log(`${same && shown ? 'ok  ' : 'FAIL'} ${c.what}`);
  if (same && shown) continue;
  failed++;
  if (!shown) console.log(`  "${c.shows}" is not on the screen`);
  console.log(`  exit ${native.status} natively, ${web.code} in the module`);
  const a = native.stdout.toString().split('\n'), b = web.output.toString().split('\n');
  for (let r = 0; r < Math.max(a.length, b.length); r++)
    if (a[r] !== b[r]) console.log(`  row ${r + 1}\n    native: ${JSON.stringify(a[r])}\n    web:    ${JSON.stringify(b[r])}`);
}
rmSync(folder, { recursive: true });
process.exit(failed ? 1 : 0);

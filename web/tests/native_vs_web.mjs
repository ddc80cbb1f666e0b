// The WebAssembly builds against the native ones on many designs: random
// entries typed into every program through both, the screens and exit codes
// compared byte for byte. The worked examples pin known screens; this finds
// the digits where the two machines' arithmetic could part.
// Usage: node native_vs_web.mjs <native bin folder> <web build bin folder> [designs per program]
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { runProgram } from './node_run.mjs';

const [nativeBin, webBin] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const count = Number(process.argv[4] ?? 60);

// A small seeded generator, so that a failure can be replayed.
let seed = 21;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
// A number as a user types it: a few digits, sometimes a point, now and then an exponent.
function number(lo, hi) {
  const v = lo * Math.pow(hi / lo, random());
  const digits = 1 + Math.floor(random() * 6);
  let s = v.toPrecision(digits);
  if (s.includes('e')) s = Number(s).toString();
  return s;
}

const scripts = {
  coilhelix: () => random() < 0.5
    ? `${number(0.5, 2000)}\rc${number(1, 1e5)}\r${number(0.5, 100)}\r${number(0.5, 200)}\r`
    : `${number(0.5, 2000)}\rh${number(1, 1e5)}\r${number(2, 100)}\r${number(2, 300)}\r`,
  pinet: () => `${number(5, 5000)}\r${number(5, 5000)}\r${number(1, 30)}\r${number(0.1, 500)}\r`,
  picell: () => random() < 0.5
    ? `\r${number(5, 5000)}\r${number(5, 5000)}\r${number(1, 30)}\r${number(0.1, 500)}\r`
    : `\x1b[B\r${number(50, 5000)}\r${number(5, 500)}\r\r${number(1, 30)}\r${number(0.1, 500)}\r`,
  pimatch: () => `${number(5, 500)}\r${number(5, 500)}\r${number(1, 10)}\r${number(10, 30)}\r${number(1, 500)}\r`,
  vhfamp: () => `${number(5, 100)}\r${number(1, 20)}\r${number(5, 100)}\r${number(5, 30)}\r` +
                `${number(2, 30)}\r${number(50, 500)}\r${number(5, 60)}\r${number(1, 20)}\r`,
  qelvo: () => ` ${number(50, 1300)}\r${9 + Math.floor(random() * 32)}\r${number(5, 40)}\r1\rdD${number(3, 12)}\r${number(3, 10)}\r `,
  tormelix: () => random() < 0.5
    ? ` w\ra\r${number(0.1, 5)}\r${number(10, 1000)}\rn\r`
    : ` c\ra\r${number(1, 50)}\r${number(1, 100)}\r${number(1, 100)}\rn\r`,
};

let failed = 0;
for (const [program, make] of Object.entries(scripts)) {
  let same = 0;
  for (let i = 0; i < count; i++) {
    const keys = Buffer.from(make(), 'latin1');
    const native = spawnSync(path.join(nativeBin, program), { input: keys });
    const web = await runProgram(webBin, program, keys);
    if (native.status === web.code && Buffer.compare(native.stdout, web.output) === 0) {
      same++;
      continue;
    }
    failed++;
    console.log(`FAIL ${program} ${JSON.stringify(keys.toString('latin1'))}: exit ${native.status} / ${web.code}`);
    const a = native.stdout.toString().split('\n'), b = web.output.toString().split('\n');
    for (let r = 0; r < Math.max(a.length, b.length); r++)
      if (a[r] !== b[r]) console.log(`  row ${r + 1}\n    native: ${JSON.stringify(a[r])}\n    web:    ${JSON.stringify(b[r])}`);
  }
  console.log(`${same === count ? 'ok  ' : 'FAIL'} ${program}: ${same} of ${count} designs the same`);
}
process.exit(failed ? 1 : 0);

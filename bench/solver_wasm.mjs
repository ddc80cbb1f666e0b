// The built-in antenna solver in the page's module against the native
// command line: a 40-element design simulated, medians of 7 runs each.
// Usage: node solver_wasm.mjs <native bin folder> <web build bin folder>
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [nativeBin, webBin] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const args = ['qelvo', '--freq', '144', '--elements', '40', '--boom', '20', '--type', '1', '--dipole', '10',
              '--element', '6', '--simulate', '--format', 'json'];
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const factory = (await import(pathToFileURL(path.join(webBin, 'rfcalc_commands.js')).href)).default;
const module = await factory();
const command = module.cwrap('rfcalcCommand', 'string', ['string', 'number']);
command(args.join('\n'), 0);  // the first call compiles and warms the module
const web = [], native = [];
for (let i = 0; i < 7; ++i) {
  let t = performance.now();
  command(args.join('\n'), 0);
  web.push(performance.now() - t);
  t = performance.now();
  spawnSync(path.join(nativeBin, 'rfcalc'), args);
  native.push(performance.now() - t);
}
const w = median(web), n = median(native);
console.log(`40-element qelvo --simulate: WebAssembly ${w.toFixed(1)} ms, native ${n.toFixed(1)} ms (a whole process), ` +
            `ratio ${(w / n).toFixed(2)} (target at most 2)`);

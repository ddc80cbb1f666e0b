// The command line in the page's module against the native one: the same
// option tables, and for designs of every program, bands, plots and the
// antenna solver, the same bytes and exit codes.
// Usage: node commands_like_native.mjs <native bin folder> <web build bin folder>
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [nativeBin, webBin] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const factory = (await import(pathToFileURL(path.join(webBin, 'rfcalc_commands.js')).href)).default;
const module = await factory();
const command = module.cwrap('rfcalcCommand', 'string', ['string', 'number']);
const tables = module.cwrap('rfcalcOptionTables', 'string', []);

const cases = [
  ['--help', '--format', 'json'],
  ['pinet', '--rs', '2000', '--rl', '50', '--q', '12', '--freq', '7', '--format', 'json'],
  ['pinet', '--rs', '500', '--rl', '200', '--q', '1', '--freq', '7'],
  ['pinet', '--rs', '0', '--q', '12', '--freq', '7'],
  ['picell', 'pil', '--rs', '2000', '--q', '12', '--freq', '7', '--format', 'csv'],
  ['pimatch', '--ra', '50', '--rl', '12.5', '--f1', '3.5', '--f2', '7.5', '--cs', '100'],
  ['pimatch', 'sweep', '--ra', '50', '--rl', '12.5', '--f1', '3.5', '--f2', '7.5', '--cs', '100', '--start', '3',
   '--step', '.1', '--steps', '40', '--qu', '200', '--format', 'svg'],
  ['vhfamp', '--rul', '50', '--rb', '5', '--riz', '50', '--vcc', '12', '--po', '10', '--freq', '99999', '--cout', '30',
   '--q', '5', '--format', 'screen'],
  ['tormelix', 'wire', '--diameter', '10', '--length', '1'],
  ['coilhelix', 'helix', '--freq', '144', '--inductance', '100', '--diameter', '20', '--length', '30'],
  ['pinet', '--rs', '2000', '--q', '12', '--freq', '7', '--band', '5:9:0.01', '--format', 'svg'],
  ['pinet', '--rs', '2000', '--q', '12', '--freq', '7', '--band', '6:8:0.5', '--qu', '150', '--format', 'csv'],
  ['qelvo', '--freq', '144', '--elements', '16', '--boom', '20', '--type', '1', '--dipole', '10', '--element', '6',
   '--simulate', '--format', 'json'],
  ['vhfamp', '--rul', '50', '--rb', '5', '--riz', '50', '--vcc', '12', '--po', '10', '--freq', '144', '--cout', '30',
   '--q', '5', '--format', 'schematic-svg'],
  ['qelvo', '--freq', '432', '--elements', '25', '--boom', '15', '--type', '3', '--dipole', '8', '--element', '5',
   '--simulate', '--format', 'svg'],
];

let failures = 0;
for (const args of cases) {
  const native = spawnSync(path.join(nativeBin, 'rfcalc'), args, { encoding: 'utf8', env: { ...process.env, PATH: '/nonexistent' } });
  const web = JSON.parse(command(args.join('\n'), 0));
  if (native.status !== web.code || native.stdout !== web.out) {
    ++failures;
    console.error(`differs: rfcalc ${args.join(' ')}\n  native ${native.status}: ${native.stdout.slice(0, 300)}\n` +
                  `  web    ${web.code}: ${web.out.slice(0, 300)}`);
  }
}
if (JSON.parse(tables()).programs.length !== 7) {
  ++failures;
  console.error('the option tables do not list the seven programs');
}
console.log(`commands_like_native: ${cases.length - failures} of ${cases.length} the same`);
process.exit(failures ? 1 : 0);

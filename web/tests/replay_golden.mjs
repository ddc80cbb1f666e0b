// Every program's worked example (<name>/worked_example.keys), replayed
// through its WebAssembly build under Node: the screen must be byte for byte
// <name>/worked_example.screen, the one the native build prints.
// Usage: node replay_golden.mjs <web build bin folder> <source folder>
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { readKeys, registeredPrograms } from './worked_examples.mjs';
import { runProgram } from './node_run.mjs';

const [binDir, source] = process.argv.slice(2).map((p) => path.resolve(p));
let failed = 0;
const programs = registeredPrograms(source);
for (const program of programs) {
  const keys = Buffer.from(readKeys(path.join(source, program, 'worked_example.keys')), 'latin1');
  const want = readFileSync(path.join(source, program, 'worked_example.screen'));
  const { code, output } = await runProgram(binDir, program, keys);
  const same = code === 0 && Buffer.compare(output, want) === 0;
  console.log(`${same ? 'ok  ' : 'FAIL'} ${program}${code === 0 ? '' : ` (exit code ${code})`}`);
  if (!same) {
    failed++;
    const got = output.toString('utf8').split('\n');
    const exp = want.toString('utf8').split('\n');
    for (let i = 0; i < Math.max(got.length, exp.length); i++)
      if (got[i] !== exp[i]) console.log(`  row ${i + 1}\n    want: ${JSON.stringify(exp[i])}\n    got:  ${JSON.stringify(got[i])}`);
  }
}
if (programs.length === 0) {
  console.log('no programs found in the registry');
  failed++;
}
process.exit(failed ? 1 : 0);

// Runs one program's WebAssembly module under Node as the pipe backend sees
// it: the keys are its standard input, the screen comes out on standard output.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);

export async function runProgram(binDir, program, input) {
  const factory = require(path.join(binDir, `${program}.js`));
  const out = [];
  let at = 0;
  return new Promise((resolve, reject) => {
    factory({
      // Given the module's bytes, it does not look for them itself.
      wasmBinary: readFileSync(path.join(binDir, `${program}.wasm`)),
      // Not Node's own command line: the program's is empty, as the pipe test's.
      arguments: [],
      stdin: () => (at < input.length ? input[at++] : null),
      stdout: (byte) => out.push(byte & 0xff),
      stderr: () => {},
      rfcalcDone: (code, message) => resolve({ code, message, output: Buffer.from(out) }),
    }).catch(reject);
  });
}

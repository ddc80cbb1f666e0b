// The registry's program names and the worked examples' key files, as the
// native pipe test reads them.
import { readFileSync } from 'node:fs';
import path from 'node:path';

export function registeredPrograms(source) {
  const def = readFileSync(path.join(source, 'programs', 'programs.def'), 'utf8');
  return [...def.matchAll(/^RFCALC_PROGRAM\(([a-z0-9_]+),/gm)].map((m) => m[1]);
}

// Lines of "#" are comments; the others, joined, are the keys, with the
// escapes \r, \n, \t, \\ and \xHH. The keys come back as a byte string.
export function readKeys(file) {
  let keys = '';
  for (const line of readFileSync(file, 'latin1').split('\n')) {
    if (line.startsWith('#')) continue;
    keys += line.replace(/\\(x[0-9a-fA-F]{2}|.)/g, (_, e) =>
      e[0] === 'x' ? String.fromCharCode(parseInt(e.slice(1), 16)) : ({ r: '\r', n: '\n', t: '\t' })[e] ?? e);
  }
  return keys;
}

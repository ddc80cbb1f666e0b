// The site's server against paths that do not decode or that lead out of
// the site: a 400 or a 403, the server still up, a sibling folder's file
// never sent.
// Usage: node serve_test.mjs
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from '../serve.mjs';

const top = mkdtempSync(path.join(tmpdir(), 'rfcalc-serve-'));
mkdirSync(path.join(top, 'site', 'man'), { recursive: true });
mkdirSync(path.join(top, 'site2'));
writeFileSync(path.join(top, 'site', 'index.html'), 'the page');
writeFileSync(path.join(top, 'site', 'man', 'pinet.html'), 'the manual');
writeFileSync(path.join(top, 'site2', 'secret.txt'), 'secret');
writeFileSync(path.join(top, 'secret.txt'), 'secret');

const server = await serve(path.join(top, 'site'), 0);
const port = server.address().port;

// The path is sent as it is written, undecoded and unnormalised.
function get(rawPath) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: rawPath, headers: { 'accept-encoding': 'identity' } }, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => resolve({ status: res.statusCode, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

const cases = [
  ['/', 200, 'the page'],
  ['/man/pinet.html', 200, 'the manual'],
  ['/man/../index.html', 200, 'the page'],
  ['/%E0%A4%A', 400],               // a cut-short escape
  ['/%E0%A4%A/index.html', 400],
  ['/%FF', 400],                    // not UTF-8
  ['/index.html%00.txt', 400],      // a NUL
  ['/..%2fsite2%2fsecret.txt', 403],  // the sibling folder whose name starts like the site's
  ['/..%2f..%2fsecret.txt', 403],
  ['/%2e%2e/secret.txt', 404],     // a URL's own dot segment: the site's /secret.txt, which it lacks
  ['/man/..%2f..%2fsite2/secret.txt', 403],
  ['/missing.html', 404],
];
let failed = 0;
let passed = 0;
for (const [rawPath, status, body] of cases) {
  const got = await get(rawPath);
  const ok = got.status === status && (body === undefined || got.body === body) && !got.body.includes('secret');
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${rawPath}: ${got.status}${ok ? '' : ` (wanted ${status}) ${got.body.slice(0, 40)}`}`);
  if (ok) passed++;
  else failed++;
}
// After all of them the server still answers.
const after = await get('/index.html');
if (after.status === 200) passed++;
else failed++;
console.log(`${after.status === 200 ? 'ok  ' : 'FAIL'} the server still answers`);
server.close();
rmSync(top, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

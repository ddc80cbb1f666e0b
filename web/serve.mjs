// A static file server for the site on 127.0.0.1 (gzip when asked for), for
// a local look and for the browser tests.
// Usage: node serve.mjs <site folder> [port]; port 0 picks a free one.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '': 'text/plain; charset=utf-8',
};

export function serve(root, port = 0) {
  root = path.resolve(root);
  // Each file compressed once, as a static host keeps its .gz files.
  const gzipped = new Map();
  const server = createServer(async (req, res) => {
    // A path that does not decode, or that leads out of the site, is refused
    // before any file is looked at.
    let file;
    let url;
    try {
      url = new URL(req.url, 'http://127.0.0.1');
      const wanted = decodeURIComponent(url.pathname);
      if (wanted.includes('\0')) throw new URIError('NUL in a path');
      file = path.resolve(root, `.${path.posix.sep}${wanted}`);
    } catch {
      res.writeHead(400, { 'Content-Type': 'text/plain; charset=utf-8' }).end('bad request');
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
        if (!gzipped.has(file)) gzipped.set(file, gzipSync(body, { level: 9 }));
        body = gzipped.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      server.bytesSent += body.length;
      server.sent.push({ path: url.pathname, bytes: body.length });
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  server.bytesSent = 0;  // response bodies as sent (gzipped), for the benchmark
  server.sent = [];
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = '8021'] = process.argv.slice(2);
  const server = await serve(root, Number(port));
  console.log(`rfcalc in the browser: http://127.0.0.1:${server.address().port}/`);
}

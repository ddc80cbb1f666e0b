// The page's targets in headless Chromium from a local server: the time from
// navigation to a program's first complete screen, the bytes sent (gzip) for
// the launcher and one program and for each further program, and the time
// from a typed digit's key event to the terminal showing it; for the form
// view, navigation to the first usable form (its worked example's results
// drawn), the bytes it loads, and a keystroke to its new results.
// Usage: node bench_web.mjs <site folder> [runs]
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const site = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] ?? 5);
const server = await serve(site, 0);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium' });

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// A text of each program's first screen.
const firstPrompt = {
  qelvo: 'QELVO', tormelix: 'INDUCTANCES', pimatch: 'Amplifier', coilhelix: 'Working', picell: 'Odaberite',
  pinet: 'What is the source resistance', vhfamp: 'VHF',
};

// Navigation start is 0 on the page's clock; the page notes the frame that
// shows the program's first screen (its first wait for a key).
async function firstScreen(query) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(`${base}${query}`);
  await page.waitForFunction(() => window.rfcalcFirstScreenAt !== undefined, null, { timeout: 10000 });
  const ms = await page.evaluate(() => window.rfcalcFirstScreenAt);
  await context.close();
  return ms;
}

// Figures on a shared machine depend on its load: it is printed with them.
console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
console.log(`first complete screen (navigation to the frame that shows it, median of ${runs}; target 300 ms)`);
for (const name of ['rfcalc', ...Object.keys(firstPrompt)]) {
  const times = [];
  for (let i = 0; i < runs; i++) times.push(await firstScreen(name === 'rfcalc' ? '' : `?program=${name}&view=screen`));
  console.log(`  ${name.padEnd(10)} ${median(times).toFixed(0).padStart(5)} ms`);
}

// Weight: a fresh context (no cache), the launcher's menu, then one program from it.
// The offline copy, which a worker fetches once the page has loaded, is left out
// here and in the timings: the figures are the page's own.
{
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  server.bytesSent = 0;
  await page.goto(base);
  await page.waitForFunction(() => window.rfcalcTerminal?.buffer.active.getLine(2).translateToString(true).includes('rfcalc'));
  await page.keyboard.type('6');
  await page.waitForFunction(() => window.rfcalcTerminal.buffer.active.getLine(9).translateToString(true).includes('source'));
  const first = server.bytesSent;
  // A further program in the same page brings only its own module.
  const further = {};
  for (const name of ['qelvo', 'tormelix', 'pimatch', 'coilhelix', 'picell', 'vhfamp']) {
    server.sent = [];
    const p = await context.newPage();
    await p.goto(`${base}?program=${name}&view=screen`);
    await p.waitForFunction(() => window.rfcalcFirstScreenAt !== undefined);
    further[name] = server.sent.filter((r) => r.path === `/${name}.js` || r.path === `/${name}.wasm`)
        .reduce((n, r) => n + r.bytes, 0);
    await p.close();
  }
  await context.close();
  console.log('bytes sent with gzip (target 1.5 MB for the launcher and one program, 300 kB each further one)');
  console.log(`  launcher + pinet   ${(first / 1024).toFixed(0).padStart(6)} kB`);
  for (const [name, n] of Object.entries(further))
    console.log(`  + ${name.padEnd(15)} ${(n / 1024).toFixed(0).padStart(6)} kB`);
}

// A typed digit: key event to the terminal's buffer, and to the next frame.
{
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(`${base}?program=pinet&view=screen`);
  await page.waitForFunction(() => window.rfcalcTerminal?.buffer.active.getLine(9).translateToString(true).includes('source'));
  await page.evaluate(() => {
    window.rfcalcKeyTimes = [];
    const term = window.rfcalcTerminal;
    let pending = null;
    window.addEventListener('keydown', () => { pending = performance.now(); }, true);
    term.onWriteParsed(() => {
      if (pending === null) return;
      const down = pending;
      const parsed = performance.now();
      pending = null;
      requestAnimationFrame(() => window.rfcalcKeyTimes.push({ parsed: parsed - down, frame: performance.now() - down }));
    });
  });
  const digits = '1234567';
  for (const d of digits) {
    await page.keyboard.type(d);
    await page.waitForFunction((n) => window.rfcalcKeyTimes.length >= n, digits.indexOf(d) + 1);
  }
  const times = await page.evaluate(() => window.rfcalcKeyTimes);
  await context.close();
  console.log('typed digit (target: within one animation frame, 16.7 ms at 60 Hz)');
  console.log(`  key event to buffer: median ${median(times.map((t) => t.parsed)).toFixed(1)} ms, ` +
              `max ${Math.max(...times.map((t) => t.parsed)).toFixed(1)} ms`);
  console.log(`  key event to the frame that shows it: median ${median(times.map((t) => t.frame)).toFixed(1)} ms, ` +
              `max ${Math.max(...times.map((t) => t.frame)).toFixed(1)} ms`);
}

// The form view: navigation to the frame after its first results.
async function firstForm(query) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(`${base}${query}`);
  await page.waitForFunction(() => window.rfcalcFormReadyAt !== undefined, null, { timeout: 10000 });
  const ms = await page.evaluate(() => window.rfcalcFormReadyAt);
  await context.close();
  return ms;
}
console.log(`first usable form (navigation to the frame after its first results, median of ${runs}; target 150 ms)`);
for (const name of Object.keys(firstPrompt)) {
  const times = [];
  for (let i = 0; i < runs; i++) times.push(await firstForm(`?program=${name}`));
  console.log(`  ${name.padEnd(10)} ${median(times).toFixed(0).padStart(5)} ms`);
}

// What the form view loads, fresh: the page, the commands module, the font.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  server.sent = [];
  await page.goto(`${base}?program=pinet`);
  await page.waitForFunction(() => window.rfcalcFormReadyAt !== undefined);
  await page.waitForLoadState('networkidle');
  await context.close();
  const total = server.sent.reduce((n, r) => n + r.bytes, 0);
  console.log('bytes sent with gzip for the form view of pinet (target 600 kB)');
  for (const r of [...server.sent].sort((a, b) => b.bytes - a.bytes))
    console.log(`  ${r.path.padEnd(26)} ${(r.bytes / 1024).toFixed(1).padStart(7)} kB`);
  console.log(`  ${'total'.padEnd(26)} ${(total / 1024).toFixed(1).padStart(7)} kB`);
}

// A keystroke in a field: key event to the new results in the page, and to
// the frame that shows them (the plots follow a frame later).
{
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(`${base}?program=pinet&rs=2&rl=50&q=12&freq=7&band=5:9:0.02`);
  await page.waitForFunction(() => window.rfcalcFormReadyAt !== undefined);
  await page.evaluate(() => {
    window.rfcalcKeyTimes = [];
    let pending = null;
    window.addEventListener('keydown', () => { pending = performance.now(); }, true);
    new MutationObserver(() => {
      if (pending === null) return;
      const down = pending;
      const shown = performance.now();
      pending = null;
      requestAnimationFrame(() => window.rfcalcKeyTimes.push({ shown: shown - down, frame: performance.now() - down,
                                                                 compute: window.rfcalcLastCompute }));
    }).observe(document.getElementById('results'), { childList: true, subtree: true, characterData: true });
  });
  await page.focus('[name="rs"]');
  await page.keyboard.press('End');
  const digits = '0000000';
  for (let i = 0; i < digits.length; i++) {
    await page.keyboard.type(digits[i]);
    await page.waitForFunction((n) => window.rfcalcKeyTimes.length >= n, i + 1);
    await page.waitForTimeout(50);
  }
  const times = await page.evaluate(() => window.rfcalcKeyTimes);
  await context.close();
  console.log('form keystroke (target: within one animation frame, 16.7 ms at 60 Hz)');
  console.log(`  the design computed (json and screen): median ${median(times.map((t) => t.compute)).toFixed(1)} ms, ` +
              `max ${Math.max(...times.map((t) => t.compute)).toFixed(1)} ms`);
  console.log(`  key event to the results in the page: median ${median(times.map((t) => t.shown)).toFixed(1)} ms, ` +
              `max ${Math.max(...times.map((t) => t.shown)).toFixed(1)} ms`);
  console.log(`  key event to the frame that shows them: median ${median(times.map((t) => t.frame)).toFixed(1)} ms, ` +
              `max ${Math.max(...times.map((t) => t.frame)).toFixed(1)} ms`);
}

await browser.close();
server.close();

// The page on a phone (390 x 844, touch) and under the ways people break it,
// in headless Chromium (Debian's): worked designs with the on-screen keys and
// taps on menu rows, the layout, the offline copy, the language kept, the
// loader, quick Ctrl-P, Ctrl-C behind a paste, the controls by keyboard.
// Usage: node phone_test.mjs <site folder> <source folder>
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import * as harness from './page_harness.mjs';

const [site, source] = process.argv.slice(2).map((p) => path.resolve(p));
const golden = (program) => harness.golden(source, program);
const keysOf = (program) => harness.keysOf(source, program);
const { waitForScreen } = harness;

const session = await harness.start(site);
const { server, browser } = session;
const origin = (s) => `http://127.0.0.1:${s.address().port}`;

const profiles = [];  // folders made for a test, removed at the end
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1280, height: 800 } };

// Polls an async test (page.waitForFunction takes a promise for a true value).
async function until(test, ms, message) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await test()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(message);
}

const sameAs = (want) => (text) => text === want;
const showing = (s) => (text) => text.includes(s);

async function open(query, prompt, options = phone, context = null) {
  context ??= await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  // A program's link opens its form: these tests are the screen's.
  await page.goto(`${origin(options.server ?? server)}/index.html${query}${query.includes('program=') ? '&view=screen' : ''}`);
  await page.waitForFunction(() => window.rfcalcTerminal !== undefined);
  await waitForScreen(page, showing(prompt));
  return page;
}

// A key script as a phone user gives it: digits and letters from the soft
// keyboard, every other key from the row below the screen.
const onScreen = { '\r': 'enter', '\x1b[A': 'up', '\x1b[B': 'down', '\x1b': 'esc' };
async function tapKeys(page, keys) {
  for (let i = 0; i < keys.length;) {
    const seq = ['\x1b[B', '\x1b[A', '\r', '\x1b'].find((s) => keys.startsWith(s, i));
    if (seq) {
      await page.locator(`#keys button[data-key="${onScreen[seq]}"]`).tap();
      i += seq.length;
    } else {
      await page.keyboard.type(keys[i]);
      i += 1;
    }
  }
}

// A tap in the middle of the screen's row that shows `text`.
async function tapRow(page, text) {
  const y = await page.evaluate((t) => {
    const b = window.rfcalcTerminal.buffer.active;
    for (let i = 0; i < 25; i++) if (b.getLine(i).translateToString(true).includes(t)) return i;
    return -1;
  }, text);
  if (y < 0) throw new Error(`no row shows ${text}`);
  const box = await page.locator('#terminal .xterm-screen').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + ((y + 0.5) * box.height) / 25);
}

const tests = {
  async 'phone: one column, text of 16 px or more, nothing wider than the page'() {
    // A full screen, in the rows and in the screen reader's copy of them.
    const page = await open('?program=picell', 'PI-L');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await tapKeys(page, keysOf('picell').slice(4));
    await waitForScreen(page, sameAs(golden('picell')));
    await page.waitForFunction(() => document.querySelector('#terminal .xterm-accessibility-tree').textContent.includes('C1 ='));
    const layout = await page.evaluate(() => {
      const small = [];
      for (const e of document.querySelectorAll('body *')) {
        if (e.closest('#terminal') || !e.getClientRects().length) continue;
        const ownText = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
        const size = parseFloat(getComputedStyle(e).fontSize);
        if (ownText && size < 16) small.push(`${e.tagName.toLowerCase()} ${e.textContent.trim().slice(0, 30)}: ${size}px`);
      }
      const box = (s) => document.querySelector(s).getBoundingClientRect();
      return {
        small, scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
        nav: box('nav'), screen: box('#terminal .xterm-screen'), keys: box('#keys'),
        font: window.rfcalcTerminal.options.fontSize,
      };
    });
    if (layout.small.length) throw new Error(`text under 16 px: ${layout.small.join('; ')}`);
    if (layout.scrollWidth > layout.width) throw new Error(`the page is ${layout.scrollWidth} px wide in ${layout.width}`);
    if (layout.screen.right > layout.width || layout.screen.left < 0) throw new Error(`the screen spans ${layout.screen.left} to ${layout.screen.right}`);
    if (layout.screen.width < 0.95 * layout.width) throw new Error(`the screen is ${layout.screen.width} px wide of ${layout.width}`);
    // One column: the programs above the screen, the keys below it.
    if (!(layout.nav.bottom <= layout.screen.top && layout.screen.bottom <= layout.keys.top))
      throw new Error(`not one column: ${JSON.stringify(layout)}`);
    if (layout.font < 8) throw new Error(`the screen's font is ${layout.font} px`);
    return page;
  },
  async 'phone: the form in one column, its fields numeric, text of 16 px or more'() {
    const context = await browser.newContext({ ...phone });
    const page = await context.newPage();
    await page.goto(`${origin(server)}/index.html?program=pinet&rs=2000&rl=50&q=12&freq=7`);
    await page.waitForFunction(() => document.querySelector('#results')?.textContent.includes('120.938050907'));
    const layout = await page.evaluate(() => {
      const small = [];
      for (const e of document.querySelectorAll('body *')) {
        if (e.closest('svg') || e.closest('#terminal') || !e.getClientRects().length) continue;
        const ownText = [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
        const size = parseFloat(getComputedStyle(e).fontSize);
        if (ownText && size < 16) small.push(`${e.tagName.toLowerCase()} ${e.textContent.trim().slice(0, 30)}: ${size}px`);
      }
      // The design's numbers (a band's START:STOP:STEP wants the colon of a full keyboard).
      const fields = [...document.querySelectorAll('#design-form input[type=text]')].filter((f) => f.name !== 'band');
      return {
        small, scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
        numeric: fields.every((f) => f.inputMode === 'decimal'), fields: fields.length,
        form: document.querySelector('#design-form').getBoundingClientRect().toJSON(),
        results: document.querySelector('#results').getBoundingClientRect().toJSON(),
      };
    });
    if (layout.small.length) throw new Error(`text under 16 px: ${layout.small.join('; ')}`);
    if (layout.scrollWidth > layout.width) throw new Error(`the page is ${layout.scrollWidth} px wide in ${layout.width}`);
    if (!layout.fields || !layout.numeric) throw new Error(`fields not numeric: ${JSON.stringify(layout)}`);
    if (!(layout.form.bottom <= layout.results.top + 1)) throw new Error(`not one column: ${JSON.stringify(layout)}`);
    await context.close();
  },
  async 'phone: pinet\'s worked design with the soft keyboard and the on-screen keys'() {
    const page = await open('?program=pinet', 'What is the source resistance');
    await tapKeys(page, keysOf('pinet'));
    await waitForScreen(page, sameAs(golden('pinet')));
    // Ctrl-C from the row of keys: back to the menu.
    await page.locator('#keys button[data-key="ctrl-c"]').tap();
    await waitForScreen(page, showing('rfcalc - RF design calculators for radio amateurs'));
    return page;
  },
  async 'phone: picell\'s Pi-L cell by a tap on its row, then the golden screen'() {
    const page = await open('?program=picell', 'PI-L');
    await tapRow(page, 'PI-L');
    // The Pi-L cell asks for an intermediate resistance; the Pi cell does not.
    await waitForScreen(page, showing('What is the source resistance'));
    const keys = keysOf('picell');
    if (!keys.startsWith('\x1b[B\r')) throw new Error('the worked keys no longer start by choosing Pi-L');
    await tapKeys(page, keys.slice(4));
    await waitForScreen(page, sameAs(golden('picell')));
    return page;
  },
  async 'phone: the menu\'s rows by taps, the bar moved by the arrow keys'() {
    const page = await open('', 'rfcalc - RF design calculators for radio amateurs');
    // A tap on the row of another program: the keys that reach it, then Enter.
    const sent = [];
    await page.exposeFunction('rfcalcSent', (s) => sent.push(s));
    await page.evaluate(() => window.rfcalcTerminal.onData((s) => window.rfcalcSent(s)));
    await tapRow(page, '6  pinet');
    await waitForScreen(page, showing('What is the source resistance'));
    if (sent.join('') !== '\x1b[B'.repeat(5) + '\r') throw new Error(`the tap sent ${JSON.stringify(sent)}`);
    await page.locator('#keys button[data-key="ctrl-c"]').tap();
    await waitForScreen(page, showing('6  pinet'));
    // The menu keeps its bar where it was: a tap on the first row goes up to it.
    sent.length = 0;
    await page.locator('#keys button[data-key="down"]').tap();
    await page.locator('#keys button[data-key="up"]').tap();
    const menu = await page.evaluate(() => window.rfcalcMenuRows());
    if (!menu || menu.rows.length !== 7) throw new Error(`the menu's rows: ${JSON.stringify(menu)}`);
    // A tap beside the menu (the title) sends nothing.
    sent.length = 0;
    await tapRow(page, 'rfcalc - RF design calculators');
    await page.waitForTimeout(150);
    if (sent.length) throw new Error(`a tap on the title sent ${JSON.stringify(sent)}`);
    // Esc from the row of keys leaves the menu.
    await page.locator('#keys button[data-key="esc"]').tap();
    await waitForScreen(page, showing('rfcalc has ended'));
    return page;
  },
  async 'offline: after the first visit the page and its programs run without the network'() {
    const own = await serve(site, 0);
    const context = await browser.newContext({ ...phone });
    const page = await open('?program=pinet', 'What is the source resistance', { ...phone, server: own }, context);
    // The offline copy is made in the background: wait until the worker
    // controls the page and holds every program.
    const copied = () => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (registration?.active?.state !== 'activated' || !navigator.serviceWorker.controller) return false;
      const keys = (await caches.keys()).filter((k) => k.startsWith('rfcalc-'));
      return keys.length === 1 && (await (await caches.open(keys[0])).keys()).some((r) => r.url.endsWith('/qelvo.wasm'));
    });
    await until(copied, 20000, 'the offline copy was never made');
    // The network gone: the server stops, every request to it is refused.
    const ownOrigin = origin(own);
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await page.reload();
    await page.waitForFunction(() => window.rfcalcTerminal !== undefined);
    await waitForScreen(page, showing('What is the source resistance'));
    await tapKeys(page, keysOf('pinet'));
    await waitForScreen(page, sameAs(golden('pinet')));
    // The menu and another program, never loaded before, from the same copy.
    await tapKeys(page, 'n');
    await waitForScreen(page, showing('1  qelvo'));
    await page.keyboard.type('1');
    await waitForScreen(page, showing('QELVO'));
    // The manual pages too.
    await page.goto(`${ownOrigin}/man/pinet.html`);
    if (!(await page.textContent('body')).includes('pinet')) throw new Error('the manual page is not there offline');
    return page;
  },
  async 'the offline copy is named by the build: one version, every file of the site'() {
    const text = readFileSync(path.join(site, 'sw.js'), 'utf8');
    const version = /const version = "([0-9a-f]{16})"/.exec(text)?.[1];
    if (!version) throw new Error('sw.js names no version');
    const files = JSON.parse(/const files = (\[[^\]]*\])/.exec(text)[1]);
    for (const f of ['./', 'index.html', 'page.js', 'pinet.wasm', 'rfcalc.wasm', 'xterm/xterm.js', 'font/DejaVuSansMono.ttf', 'man/pinet.html', 'manifest.webmanifest', 'icon.svg'])
      if (!files.includes(f)) throw new Error(`the offline copy lacks ${f}`);
    return null;
  },
  async 'a new build\'s worker replaces the old copy'() {
    // A copy of the site whose build is then changed in place.
    const copy = mkdtempSync(path.join(tmpdir(), 'rfcalc-site-'));
    profiles.push(copy);
    cpSync(site, copy, { recursive: true });
    let own = await serve(copy, 0);
    const page = await open('?program=pinet', 'What is the source resistance', { ...phone, server: own });
    const cacheNames = () => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('rfcalc-')));
    const controlled = () => page.evaluate(() => !!navigator.serviceWorker.controller);
    await until(async () => (await controlled()) && (await cacheNames()).length === 1, 20000, 'no offline copy');
    const [old] = await cacheNames();
    const sw = path.join(copy, 'sw.js');
    writeFileSync(path.join(copy, 'page.css'), `${readFileSync(path.join(copy, 'page.css'), 'utf8')}\n/* rebuilt */\n`);
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const version = "[0-9a-f]+"/, 'const version = "0123456789abcdef"'));
    // The server anew on the same port (it keeps each file's compressed copy).
    const port = own.address().port;
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    own = await serve(copy, port);
    await page.reload();
    await until(async () => (await cacheNames()).join() === 'rfcalc-0123456789abcdef', 20000,
        `the caches after the new build: ${(await cacheNames()).join()} (before: ${old})`);
    // The page now comes from the new copy.
    await page.reload();
    await waitForScreen(page, showing('What is the source resistance'));
    const css = await page.evaluate(() => fetch('page.css').then((r) => r.text()));
    if (!css.includes('rebuilt')) throw new Error('the new build\'s files are not served');
    own.closeAllConnections();
    own.close();
    return page;
  },
  async 'installable: a manifest, an icon, a worker; Chromium finds nothing missing'() {
    // A profile of its own: Chromium installs nothing from an incognito one.
    const profile = mkdtempSync(path.join(tmpdir(), 'rfcalc-profile-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', ...desktop,
    });
    profiles.push(profile);
    const page = await open('?program=pinet', 'What is the source resistance', desktop, context);
    await until(() => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.active), 20000,
        'no service worker');
    const cdp = await page.context().newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors.length) throw new Error(`manifest: ${JSON.stringify(manifest.errors)}`);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    return page;
  },
  async 'a language chosen by the address, then the one remembered, survives a reload'() {
    const context = await browser.newContext({ ...phone });
    let page = await open('?program=qelvo', 'OMOGUCAVA PRORACUN QELVO', phone, context);  // its own: Serbian
    await page.close();
    page = await open('?program=qelvo&lang=en', 'DESIGN OF QELVO', phone, context);
    await page.reload();
    await waitForScreen(page, showing('DESIGN OF QELVO'));
    await page.close();
    // Remembered: the same program without &lang=, and the menu's own.
    page = await open('?program=qelvo', 'DESIGN OF QELVO', phone, context);
    await page.close();
    page = await open('', 'in English (L: Serbian)', phone, context);
    // L in the menu chooses Serbian; the program it starts is kept in it.
    await page.keyboard.type('L');
    await waitForScreen(page, showing('in Serbian (L: English)'));
    await page.keyboard.type('1');
    await waitForScreen(page, showing('OMOGUCAVA PRORACUN QELVO'));
    const kept = await page.evaluate(() => localStorage.getItem('rfcalc-lang'));
    if (kept !== 'sr') throw new Error(`rfcalc-lang holds ${kept}`);
    await page.reload();
    await waitForScreen(page, showing('in Serbian (L: English)'));
    // A language the page does not know is no choice.
    await page.goto(`${origin(server)}/index.html?program=vhfamp&lang=xx&view=screen`);
    await page.waitForFunction(() => window.rfcalcTerminal !== undefined);
    await page.waitForTimeout(300);
    if ((await page.evaluate(() => localStorage.getItem('rfcalc-lang'))) !== 'sr') throw new Error('&lang=xx was remembered');
    return page;
  },
  async 'the loader takes only the registry\'s names: ?program=page loads nothing twice'() {
    // The page's own requests (not the offline copy's, which a worker makes).
    const context = await browser.newContext({ ...desktop });
    const asked = [];
    context.on('request', (r) => {
      if (!r.serviceWorker()) asked.push(new URL(r.url()).pathname);
    });
    const page = await open('?program=page', 'rfcalc - RF design calculators for radio amateurs', desktop, context);
    const pageScripts = asked.filter((p) => p === '/page.js').length;
    if (pageScripts !== 1) throw new Error(`page.js was sent ${pageScripts} times`);
    if (asked.includes('/page.wasm')) throw new Error('page.wasm was asked for');
    if (!(await page.textContent('#status')).includes('no program named "page"')) throw new Error('no word on the status line');
    return page;
  },
  async 'thirty quick Ctrl-P: thirty downloads, each its own name'() {
    const page = await open('?program=pinet', 'What is the source resistance', desktop);
    const names = [];
    page.on('download', (d) => names.push(d.suggestedFilename()));
    for (let i = 0; i < 30; i++) await page.keyboard.press('Control+P');
    const until = Date.now() + 10000;
    while (names.length < 30 && Date.now() < until) await page.waitForTimeout(50);
    if (names.length !== 30) throw new Error(`${names.length} downloads: ${names.join(' ')}`);
    if (new Set(names).size !== 30) throw new Error(`names given twice: ${names.join(' ')}`);
    // The message names the last one.
    await waitForScreen(page, showing(`Screen saved to ${names[29]}`));
    return page;
  },
  async 'Ctrl-C behind a pasted burst into a field acts within a second'() {
    const page = await open('?program=pinet', 'What is the source resistance', desktop);
    // Letters a number field refuses, each with its tone.
    await page.evaluate(() => window.rfcalcTerminal.paste('x'.repeat(2000)));
    await page.waitForFunction(() => window.rfcalcTones.length > 0, null, { timeout: 5000 });
    const start = Date.now();
    await page.keyboard.press('Control+C');
    await waitForScreen(page, showing('rfcalc - RF design calculators for radio amateurs'), 5000);
    const ms = Date.now() - start;
    if (ms > 1000) throw new Error(`Ctrl-C took ${ms} ms`);
    // And the menu's Esc behind a burst of keys.
    await page.evaluate(() => window.rfcalcTerminal.paste('\x1b[B\x1b[A'.repeat(3000)));
    const escStart = Date.now();
    await page.keyboard.press('Escape');
    await waitForScreen(page, showing('rfcalc has ended'), 5000);
    if (Date.now() - escStart > 1000) throw new Error(`Esc took ${Date.now() - escStart} ms`);
    return page;
  },
  async 'by keyboard alone: every control labelled and reached, the screen in screen-reader mode'() {
    const page = await open('?program=pinet', 'What is the source resistance', desktop);
    await page.waitForFunction(() => document.querySelector('#terminal .xterm-accessibility-tree')?.textContent
      .includes('What is the source resistance'), null, { timeout: 5000 }).catch(() => {});
    const reader = await page.evaluate(() => ({
      mode: window.rfcalcTerminal.options.screenReaderMode,
      tree: document.querySelector('#terminal .xterm-accessibility-tree')?.textContent ?? '',
    }));
    if (!reader.mode || !reader.tree.includes('What is the source resistance')) throw new Error(`screen reader: ${JSON.stringify(reader)}`);
    const unlabelled = await page.evaluate(() => [...document.querySelectorAll('a, button, textarea')]
      .filter((e) => !(e.getAttribute('aria-label') || e.textContent.trim())).map((e) => e.outerHTML.slice(0, 60)));
    if (unlabelled.length) throw new Error(`no label: ${unlabelled.join('; ')}`);
    // From the top of the page, Tab reaches the links and the screen; in the
    // screen Ctrl-] moves on to the keys, and Tab goes through them.
    await page.evaluate(() => document.activeElement.blur());
    const reached = new Set();
    const id = () => page.evaluate(() => {
      const e = document.activeElement;
      return e.dataset?.key ?? e.getAttribute('href') ?? e.className;
    });
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      const now = await id();
      reached.add(now);
      if (now.includes('xterm-helper-textarea')) break;
    }
    await page.keyboard.press('Control+]');
    reached.add(await id());
    for (let i = 0; i < 7; i++) {
      await page.keyboard.press('Tab');
      reached.add(await id());
    }
    const want = await page.evaluate(() => [...document.querySelectorAll('nav a, #keys button')]
      .map((e) => e.dataset.key ?? e.getAttribute('href')));
    const missed = want.filter((w) => !reached.has(w));
    if (missed.length) throw new Error(`not reached by Tab: ${missed.join(' ')}`);
    if (![...reached].some((r) => r.includes('xterm-helper-textarea'))) throw new Error('the screen was not reached');
    // A key from the row, pressed with Enter, reaches the program.
    await page.locator('#keys button[data-key="ctrl-c"]').focus();
    await page.keyboard.press('Enter');
    await waitForScreen(page, showing('rfcalc - RF design calculators for radio amateurs'));
    return page;
  },
};

await harness.runTests(tests, session, () => {
  for (const p of profiles) rmSync(p, { recursive: true, force: true, maxRetries: 5 });
});

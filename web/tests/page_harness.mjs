// What the page's browser tests share: the site served on a free port, Debian's
// Chromium (never a downloaded one), the terminal's rows as text, and the run
// of a table of named tests, each returning the page it leaves open.
import path from 'node:path';
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { readKeys } from './worked_examples.mjs';

export async function start(site, launchArgs = ['--autoplay-policy=no-user-gesture-required']) {
  const server = await serve(site, 0);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: launchArgs });
  return { server, browser, origin: `http://127.0.0.1:${server.address().port}` };
}

// A program's worked example from the source tree: its golden screen and keys.
export const golden = (source, program) => readFileSync(path.join(source, program, 'worked_example.screen'), 'utf8');
export const keysOf = (source, program) => readKeys(path.join(source, program, 'worked_example.keys'));

// The terminal's 25 rows as the golden files hold them: trailing blanks dropped.
export function screenText(page) {
  return page.evaluate(() => {
    const b = window.rfcalcTerminal.buffer.active;
    let out = '';
    for (let i = 0; i < 25; i++) out += b.getLine(i).translateToString(true).replace(/ +$/, '') + '\n';
    return out;
  });
}

export async function waitForScreen(page, test, ms = 10000) {
  const until = Date.now() + ms;
  let text = '';
  while (Date.now() < until) {
    text = await screenText(page);
    if (test(text)) return text;
    await page.waitForTimeout(20);
  }
  throw new Error(`the screen never showed what was awaited; it shows:\n${text}`);
}

export const sameAs = (want) => (text) => text === want;
export const showing = (s) => (text) => text.includes(s);

// Runs each test, says ok or FAIL with the reason, closes the page it leaves
// open (one with errors in its page fails), then the browser and the server;
// the exit status says whether all passed.
export async function runTests(tests, { browser, server }, after = () => {}) {
  let failed = 0;
  let passed = 0;
  for (const [name, test] of Object.entries(tests)) {
    let page;
    try {
      page = await test();
      if (page?.errors?.length) throw new Error(`page errors: ${page.errors.join('; ')}`);
      console.log(`ok   ${name}`);
      passed++;
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}\n${e.message}`);
    }
    await page?.context().close();
  }
  await browser.close();
  server.close();
  after();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// The README's picture of the form view: pinet's worked design with its band,
// at 1280 x 900 in headless Chromium (Debian's).
// Usage: node screenshot_form.mjs <site folder> <png file>
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));
const server = await serve(site, 0);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium' });
const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html?program=pinet&rs=2000&rl=50&q=12&freq=7&band=5:9:0.02`);
await page.waitForFunction(() => window.rfcalcWorkbench?.figures.smith);
await page.screenshot({ path: out });
await browser.close();
server.close();

// The page in headless Chromium (Debian's, never a downloaded one): worked
// designs typed at the keyboard and compared with the golden screens, the
// launcher's menu, a tone, a printout and the screen's colours.
// Usage: node browser_test.mjs <site folder> <source folder>
import { readFileSync } from 'node:fs';
import path from 'node:path';
import * as harness from './page_harness.mjs';

const { sameAs, showing, waitForScreen } = harness;
const [site, source] = process.argv.slice(2).map((p) => path.resolve(p));
const golden = (program) => harness.golden(source, program);
const keysOf = (program) => harness.keysOf(source, program);

const session = await harness.start(site);
const { browser } = session;
const base = `${session.origin}/index.html`;

// Types a key script as a user would: Enter for CR, the arrow key for its sequence.
async function type(page, keys) {
  const named = { '\r': 'Enter', '\x1b[B': 'ArrowDown', '\x1b[A': 'ArrowUp', '\x1b': 'Escape' };
  for (let i = 0; i < keys.length;) {
    const seq = ['\x1b[B', '\x1b[A', '\r', '\x1b'].find((s) => keys.startsWith(s, i));
    if (seq) {
      await page.keyboard.press(named[seq]);
      i += seq.length;
    } else {
      await page.keyboard.type(keys[i]);
      i += 1;
    }
  }
}

async function open(query, prompt) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  // A program's link opens its form; these tests type at its screen.
  await page.goto(`${base}${query}${query.includes('program=') ? '&view=screen' : ''}`);
  await page.waitForFunction(() => window.rfcalcTerminal !== undefined);
  await waitForScreen(page, showing(prompt));
  return page;
}

const tests = {
  async 'the screen view types the form\'s design into the faithful program'() {
    const page = await open('?program=pinet&rs=2000&rl=50&q=12&freq=7', 'For source resistance');
    await waitForScreen(page, sameAs(golden('pinet')));
    const pil = await open('?program=picell&command=pil&rs=2000&rl=50&ri=500&q=12&freq=14', 'L2 =');
    await waitForScreen(pil, showing('C1 =    34.58 pF  C2 =  134.51 pF  L1 =     5.38 uH L2 =     1.71 uH'));
    await pil.context().close();
    // A value the field cannot take as typed (an SI prefix): nothing is typed.
    const none = await open('?program=pinet&rs=2k&q=12&freq=7', 'What is the source resistance');
    await waitForScreen(none, (t) => t.includes('What is the source resistance') && !t.includes('2k'));
    await none.context().close();
    return page;
  },
  async 'pinet: the worked design, typed, gives the golden screen'() {
    const page = await open('?program=pinet', 'What is the source resistance');
    await type(page, keysOf('pinet'));
    await waitForScreen(page, sameAs(golden('pinet')));
    // A program's end returns to the menu.
    await type(page, 'n');
    await waitForScreen(page, showing('rfcalc - RF design calculators for radio amateurs'));
    return page;
  },
  async 'qelvo: the worked design, typed, gives the golden screen'() {
    const page = await open('?program=qelvo', 'QELVO');
    await type(page, keysOf('qelvo'));
    await waitForScreen(page, sameAs(golden('qelvo')), 15000);
    return page;
  },
  async 'picell: a Pi-L design, typed, gives the golden screen'() {
    const page = await open('?program=picell', 'PI');
    await type(page, keysOf('picell'));
    await waitForScreen(page, sameAs(golden('picell')));
    return page;
  },
  async 'the launcher starts the chosen program in the same terminal'() {
    const page = await open('', 'rfcalc - RF design calculators for radio amateurs');
    await type(page, '6');
    await waitForScreen(page, showing('What is the source resistance'));
    await type(page, keysOf('pinet'));
    await waitForScreen(page, sameAs(golden('pinet')));
    await type(page, 'n');
    await waitForScreen(page, showing('6  pinet'));
    return page;
  },
  async 'a refused entry sounds its tone for its time'() {
    const page = await open('?program=pinet', 'What is the source resistance');
    await type(page, 'x');
    await page.waitForFunction(() => window.rfcalcTones.some((t) => t.stop !== null), null, { timeout: 5000 });
    const tones = await page.evaluate(() => window.rfcalcTones);
    const t = tones.find((x) => x.stop !== null);
    if (t.hz !== 600) throw new Error(`tone of ${t.hz} Hz, not 600`);
    const ms = (t.stop - t.start) * 1000;
    if (ms < 200 || ms > 450) throw new Error(`tone of ${ms.toFixed(0)} ms, not about 250`);
    return page;
  },
  async 'a hard copy is offered as a text download'() {
    const page = await open('?program=tormelix', 'INDUCTANCE');
    const download = page.waitForEvent('download', { timeout: 10000 });
    await type(page, ' w\ra\r1\r100\ry\r');
    const file = await download;
    if (!file.suggestedFilename().endsWith('.txt')) throw new Error(`download named ${file.suggestedFilename()}`);
    const text = readFileSync(await file.path(), 'utf8');
    if (!text.includes('104.83')) throw new Error(`the printout lacks the inductance:\n${text}`);
    return page;
  },
  async 'Ctrl-P saves the screen as a text download'() {
    const page = await open('?program=pinet', 'What is the source resistance');
    await type(page, '2000\r');
    const download = page.waitForEvent('download', { timeout: 10000 });
    await page.keyboard.press('Control+P');
    const file = await download;
    const name = file.suggestedFilename();
    if (!/^rfcalc-pinet-\d{8}-\d{6}\.txt$/.test(name)) throw new Error(`download named ${name}`);
    const text = readFileSync(await file.path(), 'utf8');
    if (!text.includes('What is the source resistance [ohms]  2000')) throw new Error(`the saved screen:\n${text}`);
    await waitForScreen(page, showing(`Screen saved to ${name}`));
    // The next key goes to the field as before.
    await type(page, '\r');
    await waitForScreen(page, (t) => !t.includes('Screen saved') && t.includes('<RETURN> for 50 ohms'));
    return page;
  },
  async 'selected text is copied by Ctrl-C, which otherwise breaks the program'() {
    const page = await open('?program=pinet', 'What is the source resistance');
    await page.evaluate(() => window.rfcalcTerminal.selectAll());
    await page.keyboard.press('Control+C');
    await page.waitForTimeout(100);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    if (!copied.includes('What is the source resistance')) throw new Error(`the clipboard holds ${JSON.stringify(copied)}`);
    await page.evaluate(() => window.rfcalcTerminal.clearSelection());
    await type(page, '2000\r');
    await waitForScreen(page, showing('What is the load resistance'));
    // Without a selection Ctrl-C is Ctrl-Break: the program ends, the menu comes.
    await page.keyboard.press('Control+C');
    await waitForScreen(page, showing('rfcalc - RF design calculators for radio amateurs'));
    return page;
  },
  async 'blinking text blinks: qelvo\'s boom warning'() {
    const page = await open('?program=qelvo', 'QELVO');
    await type(page, ' 144\r16\r300\r');
    await waitForScreen(page, showing('Precnik booma je prevelik'));
    await page.waitForFunction(() => [...document.querySelectorAll('.rfcalc-blink')]
      .some((e) => e.textContent.includes('Precnik booma je prevelik')), null, { timeout: 5000 });
    const steady = await page.evaluate(() => [...document.querySelectorAll('.rfcalc-blink')]
      .filter((e) => e.textContent.includes('PRECNIK BOOMA')).length);
    if (steady) throw new Error('the prompt asked again blinks too');
    return page;
  },
  async 'the screenshot shows the program in its colours'() {
    const page = await open('?program=picell', 'PI');
    const shot = await page.locator('#terminal .xterm-screen').screenshot();
    // Cells per colour, from the emulator's own buffer, against pixels per colour.
    const result = await page.evaluate(async (png) => {
      const theme = window.rfcalcTerminal.options.theme;
      const ansi = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
      const colourOf = (i) => theme[i < 8 ? ansi[i] : `bright${ansi[i - 8][0].toUpperCase()}${ansi[i - 8].slice(1)}`];
      const cells = {};
      const b = window.rfcalcTerminal.buffer.active;
      for (let y = 0; y < 25; y++)
        for (let x = 0; x < 80; x++) {
          const c = b.getLine(y).getCell(x);
          const bg = c.isBgPalette() ? colourOf(c.getBgColor()) : theme.background;
          cells[bg] = (cells[bg] ?? 0) + 1;
        }
      const img = new Image();
      img.src = `data:image/png;base64,${png}`;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0);
      const data = ctx.getImageData(0, 0, img.width, img.height).data;
      const pixels = {};
      for (let i = 0; i < data.length; i += 4) {
        const hex = `#${[data[i], data[i + 1], data[i + 2]].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
        pixels[hex] = (pixels[hex] ?? 0) + 1;
      }
      return { cells, pixels, cellArea: (img.width / 80) * (img.height / 25) };
    }, shot.toString('base64'));
    const used = Object.entries(result.cells).filter(([, n]) => n >= 20);
    if (used.length < 2) throw new Error(`only ${used.length} background colour(s) on the screen`);
    for (const [colour, n] of used) {
      const share = (result.pixels[colour] ?? 0) / (n * result.cellArea);
      if (share < 0.5) throw new Error(`${colour}: ${n} cells but ${(share * 100).toFixed(0)}% of their pixels`);
    }
    return page;
  },
};

await harness.runTests(tests, session);

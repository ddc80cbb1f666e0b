// The form view in headless Chromium (Debian's), held to the native command
// line: every program's worked example, a design without a solution and a
// refused input typed into its form; a share link there and back; the
// language and the last inputs kept over a reload; the schematic, plots and
// downloads byte for byte; every field labelled.
// Usage: node workbench_test.mjs <native bin folder> <site folder>
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import * as harness from './page_harness.mjs';

const [nativeBin, site] = process.argv.slice(2).map((p) => path.resolve(p));
const session = await harness.start(site, []);
const { browser } = session;
const base = `${session.origin}/index.html`;

function native(words) {
  const r = spawnSync(path.join(nativeBin, 'rfcalc'), words, { encoding: 'utf8', env: { ...process.env, PATH: '/nonexistent' } });
  return { code: r.status, out: r.stdout, err: r.stderr };
}
const tables = JSON.parse(native(['--help', '--format', 'json']).out);
const tableOf = (program) => tables.programs.find((p) => p.name === program);

// "pinet --rs 0 --q 12" as the command, and its options by name.
function parse(line) {
  const words = line.split(/\s+/).filter(Boolean);
  const [program] = words;
  let i = 1;
  const command = words[i] && !words[i].startsWith('--') ? words[i++] : '';
  const values = {};
  for (; i < words.length; i += 2) values[words[i].slice(2)] = words[i + 1];
  return { program, command, values, words };
}

async function open(query, context) {
  context ??= await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${base}${query}`);
  await page.waitForFunction(() => window.rfcalcFormReadyAt !== undefined, null, { timeout: 10000 });
  return page;
}

// What the form shows: the verdict, the results by name, the screen's lines.
function shown(page) {
  return page.evaluate(() => ({
    verdict: document.getElementById('verdict')?.textContent ?? '',
    results: Object.fromEntries([...document.querySelectorAll('#results tr[data-name]')]
      .map((tr) => [tr.dataset.name, tr.querySelector('td.value').textContent])),
    screen: document.getElementById('screen-lines')?.textContent ?? '',
    errors: Object.fromEntries([...document.querySelectorAll('#design-form .error')]
      .filter((e) => e.textContent).map((e) => [e.id.slice(2), e.textContent])),
  }));
}

// The form's words against the native command line's, in every outcome.
async function sameAsNative(page, words, lang = []) {
  const got = await shown(page);
  const json = native([...words, ...lang, '--format', 'json']);
  const where = `rfcalc ${words.join(' ')}`;
  if (json.code === 2) {
    const line = json.err.trim().split('\n')[0].replace(/^rfcalc( [a-z]+)?: /, '');
    if (got.verdict !== `Refused: ${line}`) throw new Error(`${where}: verdict "${got.verdict}", not the refusal "${line}"`);
    const name = line.match(/^--([a-z0-9_-]+)/)[1];
    if (got.errors[name] !== line) throw new Error(`${where}: the refusal is not beside --${name}: ${JSON.stringify(got.errors)}`);
    const invalid = await page.getAttribute(`#f-${name}`, 'aria-invalid');
    if (invalid !== 'true') throw new Error(`${where}: --${name} is not marked invalid`);
    return 'refused';
  }
  const design = JSON.parse(json.out.split('\n')[0]);
  // The screen's own lines: the simulated figures are the results' alone.
  const screen = native([...words.filter((w) => w !== '--simulate'), ...lang, '--format', 'screen']).out;
  if (got.screen !== screen) throw new Error(`${where}: the screen's lines differ:\n${got.screen}\nnative:\n${screen}`);
  if (!design.solved) {
    if (got.verdict !== `No solution: ${design.failure}`) throw new Error(`${where}: verdict "${got.verdict}"`);
    if (Object.keys(got.results).length) throw new Error(`${where}: results shown without a solution`);
    return 'none';
  }
  if (got.verdict !== 'Design made.') throw new Error(`${where}: verdict "${got.verdict}"`);
  const want = design.results;
  if (Object.keys(got.results).join() !== Object.keys(want).join())
    throw new Error(`${where}: results ${Object.keys(got.results)}, native ${Object.keys(want)}`);
  for (const [k, v] of Object.entries(want)) {
    const same = typeof v === 'number' ? Number(got.results[k]) === v : got.results[k] === String(v);
    if (!same) throw new Error(`${where}: ${k} = ${got.results[k]}, native ${v}`);
  }
  return 'solved';
}

// Types a design into the form: its command, then every field (emptied first).
async function typeDesign(page, line) {
  const { command, values } = parse(line);
  if (command && await page.$(`#c-${command}`)) await page.check(`#c-${command}`);
  for (const name of Object.keys(values)) {
    const give = await page.$(`#g-${name}`);
    if (give) await page.check(`#g-${name}`);
  }
  const fields = await page.$$eval('#design-form .field input[type="text"]:not(:disabled), #design-form .field select',
    (es) => es.map((e) => ({ name: e.name, tag: e.tagName })));
  for (const f of fields) {
    if (f.name === 'band') continue;
    const v = values[f.name] ?? '';
    if (f.tag === 'SELECT') await page.selectOption(`[name="${f.name}"]`, v);
    else await page.fill(`[name="${f.name}"]`, v);
  }
  await page.waitForTimeout(30);
}

// Each program: its worked example as it opens, then a design without a
// solution and a refused input typed in (qelvo's inputs are either refused
// or designed: it has no design without a solution).
const cases = {
  qelvo: [null, 'qelvo --freq 144 --elements 16 --boom 300 --type 1 --dipole 10 --element 6'],
  tormelix: ['tormelix wire --diameter 10 --length 0.01', 'tormelix wire --diameter 0 --length 100'],
  pimatch: ['pimatch design --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 10000', 'pimatch design --ra 0 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100'],
  coilhelix: ['coilhelix coil --freq 1000 --inductance 1 --diameter 100 --length 1', 'coilhelix coil --freq 0 --inductance 1000 --diameter 10 --length 20'],
  picell: ['picell pi --rs 500 --rl 200 --q 1 --freq 7', 'picell pil --rs 50 --rl 2000 --q 12 --freq 7'],
  pinet: ['pinet --rs 500 --rl 200 --q 1 --freq 7', 'pinet --rs 0 --rl 50 --q 12 --freq 7'],
  vhfamp: ['vhfamp --rul 50 --rb 5 --riz 5 --vcc 12 --po 10 --freq 144 --cout 30 --q 5',
           'vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 1O --freq 144 --cout 30 --q 5'],
};

const svgOf = (page, name) => page.evaluate((n) => window.rfcalcWorkbench.figures[n] ?? null, name);
const polylines = (svg) => [...svg.matchAll(/<polyline[^>]* points="([^"]*)"/g)].map((m) => m[1]);
const domPolylines = (page, name) => page.$$eval(`figure[data-figure="${name}"] polyline`, (ps) => ps.map((p) => p.getAttribute('points')));

async function sameFigure(page, name, words) {
  const want = native(words);
  if (want.code !== 0) throw new Error(`native rfcalc ${words.join(' ')}: ${want.err}`);
  const got = await svgOf(page, name);
  if (got !== want.out) throw new Error(`the ${name} figure is not rfcalc ${words.join(' ')}`);
  if ((await domPolylines(page, name)).join('|') !== polylines(want.out).join('|'))
    throw new Error(`the ${name} figure's drawn points are not the command line's`);
}

const tests = {};
for (const [program, [none, refused]] of Object.entries(cases)) {
  tests[`${program}: the worked example, a design without a solution and a refusal, as the command line gives them`] = async () => {
    const page = await open(`?program=${program}`);
    const example = parse(tableOf(program).example.replace(/^rfcalc /, ''));
    const words = [...example.words];
    if (tableOf(program).commands.length > 1 && !example.command) words.splice(1, 0, tableOf(program).commands[0].name);
    if (await sameAsNative(page, words) !== 'solved') throw new Error('the worked example is not a design');
    for (const [line, outcome] of [[none, 'none'], [refused, 'refused']]) {
      if (!line) continue;
      await typeDesign(page, line);
      const got = await sameAsNative(page, parse(line).words);
      if (got !== outcome) throw new Error(`${line}: ${got}, not ${outcome}`);
    }
    // Every field of every command has a label and is reached by the keyboard.
    const unlabelled = await page.$$eval('#design-form input, #design-form select',
      (es) => es.filter((e) => !e.labels?.length || !e.labels[0].textContent.trim() || e.tabIndex < 0).map((e) => e.name));
    if (unlabelled.length) throw new Error(`fields without a label: ${unlabelled}`);
    return page;
  };
}

Object.assign(tests, {
  async 'a share link opens its design, follows every change and is copied'() {
    const page = await open('?program=pinet&rs=1000&rl=75&q=10&freq=14');
    await sameAsNative(page, ['pinet', '--rs', '1000', '--rl', '75', '--q', '10', '--freq', '14']);
    await page.fill('[name="rs"]', '1.2k');
    await page.waitForTimeout(30);
    if (!page.url().includes('rs=1.2k')) throw new Error(`the URL did not follow: ${page.url()}`);
    await sameAsNative(page, ['pinet', '--rs', '1.2k', '--rl', '75', '--q', '10', '--freq', '14']);
    await page.click('#copy-link');
    await page.waitForTimeout(50);
    const link = await page.evaluate(() => navigator.clipboard.readText());
    if (link !== page.url()) throw new Error(`copied ${link}, the page is at ${page.url()}`);
    const again = await open(link.slice(link.indexOf('?')));
    const [a, b] = [await shown(page), await shown(again)];
    if (JSON.stringify(a) !== JSON.stringify(b)) throw new Error('the link does not give the same design');
    await again.context().close();
    return page;
  },
  async 'the language and the last inputs survive a reload, also for the screen view'() {
    const page = await open('?program=vhfamp');
    await page.selectOption('#lang', 'en');
    await page.waitForTimeout(30);
    const words = parse(tableOf('vhfamp').example.replace(/^rfcalc /, '')).words;
    await sameAsNative(page, words, ['--lang', 'en']);
    await page.fill('[name="po"]', '20');
    await page.waitForTimeout(30);
    // The program opened again, without the link's inputs or language.
    await page.goto(`${base}?program=vhfamp`);
    await page.waitForFunction(() => window.rfcalcFormReadyAt !== undefined);
    if (await page.inputValue('#lang') !== 'en') throw new Error('the language was not kept');
    if (await page.inputValue('[name="po"]') !== '20') throw new Error('the last inputs were not kept');
    const kept = words.map((w, i) => (words[i - 1] === '--po' ? '20' : w));
    await sameAsNative(page, kept, ['--lang', 'en']);
    const args = await page.evaluate(() => window.rfcalcLangArgs());
    if (args.join(' ') !== '--lang en') throw new Error(`the screen view would start with ${args}`);
    // The screen view starts the program in it.
    await page.click('#view-screen');
    await page.waitForFunction(() => window.rfcalcTerminal?.buffer.active.getLine(0) !== undefined);
    if (!page.url().includes('view=screen')) throw new Error(`not the screen view: ${page.url()}`);
    return page;
  },
  async 'the schematic and the plots are the command line\'s SVG'() {
    const page = await open('?program=pinet&rs=2000&rl=50&q=12&freq=7&band=5:9:0.05');
    const words = ['pinet', '--rs', '2000', '--rl', '50', '--q', '12', '--freq', '7'];
    await page.waitForFunction(() => window.rfcalcWorkbench.figures.smith);
    await sameFigure(page, 'schematic', [...words, '--format', 'schematic-svg']);
    await sameFigure(page, 'vswr', [...words, '--band', '5:9:0.05', '--format', 'svg', '--plot', 'vswr']);
    await sameFigure(page, 'smith', [...words, '--band', '5:9:0.05', '--format', 'svg', '--plot', 'smith']);
    // Downloads: the design, the netlist and a figure as the command line writes them.
    for (const [button, fmt] of [['[data-download="json"]', 'json'], ['[data-download="spice"]', 'spice'],
                                 ['[data-download="csv"]', 'csv'], ['[data-download="screen"]', 'screen']]) {
      const file = page.waitForEvent('download');
      await page.click(button);
      const text = readFileSync(await (await file).path(), 'utf8');
      if (text !== native([...words, '--format', fmt]).out) throw new Error(`the ${fmt} download differs`);
    }
    const file = page.waitForEvent('download');
    await page.click('figure[data-figure="schematic"] button');
    if (readFileSync(await (await file).path(), 'utf8') !== native([...words, '--format', 'schematic-svg']).out)
      throw new Error('the schematic download differs');
    return page;
  },
  async 'vhfamp\'s two networks, and the Yagi\'s patterns and band figures from the built-in solver'() {
    const page = await open(`?program=vhfamp`);
    await page.waitForFunction(() => window.rfcalcWorkbench.figures.schematic);
    const vhf = parse(tableOf('vhfamp').example.replace(/^rfcalc /, '')).words;
    await sameFigure(page, 'schematic', [...vhf, '--format', 'schematic-svg']);
    const yagi = await open('?program=qelvo&freq=144&elements=16&boom=20&type=1&dipole=10&element=6&simulate=1&band=140:148:1', page.context());
    const words = ['qelvo', '--freq', '144', '--elements', '16', '--boom', '20', '--type', '1', '--dipole', '10', '--element', '6'];
    await yagi.waitForFunction(() => window.rfcalcWorkbench.figures.band);
    await sameFigure(yagi, 'patterns', [...words, '--simulate', '--format', 'svg']);
    await sameFigure(yagi, 'band', [...words, '--simulate', '--band', '140:148:1', '--format', 'svg']);
    await sameAsNative(yagi, [...words, '--simulate']);
    const file = yagi.waitForEvent('download');
    await yagi.click('[data-download="nec"]');
    if (readFileSync(await (await file).path(), 'utf8') !== native([...words, '--format', 'nec']).out)
      throw new Error('the NEC deck differs');
    if (yagi.errors.length) throw new Error(`page errors: ${yagi.errors.join('; ')}`);
    return page;
  },
});

await harness.runTests(tests, session);

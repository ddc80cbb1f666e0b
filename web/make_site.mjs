// Puts the static site together: the page, the programs' modules, the
// terminal emulator from node_modules, the font and its licence, and the
// manual pages rendered to HTML.
// Usage: node make_site.mjs <source folder> <web build folder>
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [source, build] = process.argv.slice(2).map((p) => path.resolve(p));
const web = path.join(source, 'web');
const bin = path.join(build, 'bin');
const site = path.join(build, 'site');
const fontDir = '/usr/share/fonts/truetype/dejavu';
const fontLicence = '/usr/share/doc/fonts-dejavu-core/copyright';

rmSync(site, { recursive: true, force: true });
for (const dir of ['', 'xterm', 'font', 'man']) mkdirSync(path.join(site, dir), { recursive: true });

const programs = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', path.join(bin, 'list_programs.js')]));
const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const menu = programs.map((p) => `      <li data-name="${p.name}"><a class="program" href="?program=${p.name}">${p.name}</a>` +
    `<span>${escape(p.description)}</span><a class="manual" href="man/${p.name}.html" aria-label="${p.name} manual">manual</a></li>`).join('\n');
// The forms' option tables, from the command line's module itself, in the page
// so that a form is drawn before the module has loaded.
const optionTables = execFileSync(process.execPath, ['--no-experimental-fetch', '-e',
  `require(${JSON.stringify(path.join(bin, 'rfcalc_commands.js'))})()` +
  ".then((m) => process.stdout.write(m.cwrap('rfcalcOptionTables', 'string', [])()))"], { encoding: 'utf8' })
    .replace(/</g, '\\u003c');
const page = readFileSync(path.join(web, 'site', 'index.html'), 'utf8')
    .replace('<!--PROGRAM MENU-->', menu)
    .replace('<!--PROGRAM LIST-->', JSON.stringify(programs))
    .replace('<!--OPTION TABLES-->', () => optionTables)
    .replace('/*PROGRAM NAMES*/', programs.map((p) => JSON.stringify(p.name)).join(', '));
writeFileSync(path.join(site, 'index.html'), page);
for (const f of ['page.js', 'page.css', 'workbench.js', 'workbench.css']) copyFileSync(path.join(web, 'site', f), path.join(site, f));

for (const name of ['rfcalc', 'rfcalc_commands', ...programs.map((p) => p.name)])
  for (const ext of ['js', 'wasm']) copyFileSync(path.join(bin, `${name}.${ext}`), path.join(site, `${name}.${ext}`));

const xterm = path.join(web, 'node_modules', '@xterm', 'xterm');
copyFileSync(path.join(xterm, 'lib', 'xterm.js'), path.join(site, 'xterm', 'xterm.js'));
copyFileSync(path.join(xterm, 'css', 'xterm.css'), path.join(site, 'xterm', 'xterm.css'));
copyFileSync(path.join(xterm, 'LICENSE'), path.join(site, 'xterm', 'LICENSE'));

copyFileSync(path.join(fontDir, 'DejaVuSansMono.ttf'), path.join(site, 'font', 'DejaVuSansMono.ttf'));
copyFileSync(fontLicence, path.join(site, 'font', 'LICENSE'));

// groff's HTML, with a way back to the page.
for (const name of ['rfcalc', ...programs.map((p) => p.name)]) {
  let html = execFileSync('groff', ['-k', '-Thtml', '-man', path.join(source, 'man', `${name}.1`)], { encoding: 'utf8' });
  html = html.replace(/<!-- CreationDate:.*-->\n/, '')
      .replace('<body>', `<body>\n<p><a href="../index.html">rfcalc</a> &middot; <a href="../index.html?program=${name}">run ${name}</a></p>`);
  writeFileSync(path.join(site, 'man', `${name}.html`), html);
}
// An installed app's icon and manifest: the pi network's shape in the
// screen's colours, drawn here rather than kept as a binary.
writeFileSync(path.join(site, 'icon.svg'), `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">
<rect width="512" height="512" rx="64" fill="#0000aa"/>
<g fill="none" stroke="#ffff55" stroke-width="28" stroke-linecap="round">
<path d="M72 160H440M160 160V368M352 160V368"/>
<path d="M112 368H208M304 368H400" stroke="#55ffff"/>
</g>
<text x="256" y="290" font-family="DejaVu Sans Mono, monospace" font-size="120" font-weight="bold"
 text-anchor="middle" fill="#ffffff">RF</text>
</svg>
`);
writeFileSync(path.join(site, 'manifest.webmanifest'), `${JSON.stringify({
  name: 'rfcalc: RF design calculators',
  short_name: 'rfcalc',
  description: 'Seven RF design calculators for radio amateurs',
  start_url: './index.html',
  scope: './',
  display: 'standalone',
  background_color: '#1c1c1c',
  theme_color: '#1c1c1c',
  icons: [{ src: 'icon.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' }],
}, null, 2)}\n`);

// The offline copy: a service worker that keeps every file of the site in a
// cache named by their contents, so that a new build replaces the old copy.
function filesOf(dir, prefix = '') {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory()
    ? filesOf(path.join(dir, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`])).sort();
}
const files = filesOf(site);
const hash = createHash('sha256');
for (const f of files) hash.update(`${f}\0`).update(readFileSync(path.join(site, f)));
const version = hash.digest('hex').slice(0, 16);
writeFileSync(path.join(site, 'sw.js'), readFileSync(path.join(web, 'site', 'sw.js'), 'utf8')
    .replace("'/*VERSION*/'", JSON.stringify(version))
    .replace('[/*FILES*/]', JSON.stringify(['./', ...files], null, 1)));
console.log(`site in ${site}`);

// The page: one terminal emulator, the programs' WebAssembly modules behind
// it. Each module calls the host below for its screen bytes, keys, tones,
// printouts and for starting another program (the launcher's menu).
(() => {
  'use strict';

  const programs = JSON.parse(document.getElementById('programs-data').textContent);
  const names = programs.map((p) => p.name);
  const statusLine = document.getElementById('status');

  // The PC's sixteen text colours, in ANSI order.
  const theme = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
    selectionBackground: '#5555ff80',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };
  const fontFamily = '"rfcalc DejaVu Sans Mono", "DejaVu Sans Mono", monospace';
  const term = new window.Terminal({
    cols: 80, rows: 25, scrollback: 0, fontFamily, fontSize: 16, lineHeight: 1, theme,
    cursorStyle: 'underline', cursorBlink: true, drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1, allowProposedApi: false,
    // The rows as text a screen reader reads, and what is written said aloud.
    screenReaderMode: true,
  });
  window.rfcalcTerminal = term;  // for the browser tests and the curious

  // Keys: the emulator's bytes, queued for the module that waits for them.
  const input = [];
  let wake = null;
  const encoder = new TextEncoder();
  function deliver(bytes) {
    // As on a real terminal, Ctrl-C acts at once: what is queued before it is
    // dropped (the module drops what it has taken but not read). So does Esc
    // at the menu, which leaves it.
    const brk = bytes.lastIndexOf(3);
    if (brk >= 0) {
      input.length = 0;
      bytes = bytes.subarray(brk);
    } else if (current === 'rfcalc' && bytes.length === 1 && bytes[0] === 27) {
      input.length = 0;
    }
    for (const b of bytes) input.push(b);
    if (wake) wake();
  }
  term.onData((s) => deliver(encoder.encode(s)));
  term.onBinary((s) => deliver(Uint8Array.from(s, (c) => c.charCodeAt(0) & 0xff)));
  // Ctrl-C (or Ctrl-Shift-C) over a selection copies it; without one it is
  // Ctrl-Break, as in a terminal.
  term.attachCustomKeyEventHandler((e) => {
    // Ctrl-] leaves the screen (which takes Tab for the program) for the keys below it.
    if (e.type === 'keydown' && e.ctrlKey && !e.altKey && e.key === ']') {
      e.preventDefault();
      document.querySelector('#keys button').focus();
      return false;
    }
    if (!(e.type === 'keydown' && (e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'c' && term.hasSelection())) return true;
    // Where the page may not write the clipboard, the browser's own copy still runs.
    if (navigator.clipboard) navigator.clipboard.writeText(term.getSelection()).catch(() => {});
    return false;
  });

  // Tones: a square wave at the program's frequency until it stops it.
  let audio = null;
  let playing = null;
  window.rfcalcTones = [];  // every tone: frequency and start and stop times
  function audioContext() {
    if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
    if (audio.state === 'suspended') audio.resume();
    return audio;
  }
  function tone(hz, seconds) {
    const a = audioContext();
    const osc = a.createOscillator();
    const gain = a.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    gain.gain.value = 0.06;
    osc.connect(gain).connect(a.destination);
    const record = { hz, start: a.currentTime, stop: null };
    window.rfcalcTones.push(record);
    osc.start();
    if (seconds) {
      osc.stop(a.currentTime + seconds);
      record.stop = a.currentTime + seconds;
    }
    return { osc, record };
  }
  // Browsers let sound start only after a key or a click on the page.
  window.addEventListener('keydown', () => audioContext(), { once: true, capture: true });
  window.addEventListener('pointerdown', () => audioContext(), { once: true, capture: true });
  term.onBell(() => tone(800, 0.2));

  function slug(text) {
    return (text || 'printout').trim().toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'printout';
  }

  // A text file to download, named on the status line as well. Chromium
  // drops downloads started too close together (ten at once are kept), so
  // each waits a moment after the one before.
  let downloads = Promise.resolve();
  function download(label, name, text) {
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = name;
    statusLine.replaceChildren(label, link);
    downloads = downloads.then(() => {
      link.click();
      return new Promise((resolve) => setTimeout(resolve, 150));
    });
  }

  // A saved screen (Ctrl-P): the download alone, under a name not given
  // before in this page (-2, -3 ... within one second, as in a folder); the
  // module shows the name it is given.
  const savedNames = new Set();
  function save(name, text) {
    let unique = name;
    for (let n = 2; savedNames.has(unique); n++) unique = name.replace(/(\.txt)?$/, `-${n}$1`);
    savedNames.add(unique);
    download('Screen: ', unique, text);
    return unique;
  }

  // A printout: a text file to download, and the browser's print dialog.
  function print(title, text) {
    const name = `${slug(title || current)}.txt`;
    download('Printout: ', name, text);
    const frame = document.createElement('iframe');
    frame.style.cssText = 'position:absolute;width:0;height:0;border:0;visibility:hidden';
    const pre = document.createElement('pre');
    pre.textContent = text.replace(/\f/g, '');
    frame.srcdoc = `<!doctype html><meta charset="utf-8"><title>${name}</title>` +
        `<style>pre{font:10pt "DejaVu Sans Mono",monospace}</style>${pre.outerHTML}`;
    frame.onload = () => {
      if (!window.rfcalcNoPrintDialog) frame.contentWindow.print();
      setTimeout(() => frame.remove(), 60000);
    };
    document.body.appendChild(frame);
    return true;
  }

  let current = null;

  // The language of the programs that speak two: &lang=en|sr in the address,
  // else the one this browser remembers (the menu's L and the page's own
  // switch keep it), else each program's own.
  const languages = ['en', 'sr'];
  const languageKey = 'rfcalc-lang';
  function remember(code) {
    try {
      localStorage.setItem(languageKey, code);
    } catch (e) {
      // storage refused (a private window's policy): the choice lasts this page
    }
  }
  function language() {
    const asked = new URLSearchParams(location.search).get('lang');
    if (languages.includes(asked)) return asked;
    try {
      const kept = localStorage.getItem(languageKey);
      return languages.includes(kept) ? kept : null;
    } catch (e) {
      return null;
    }
  }
  {
    const asked = new URLSearchParams(location.search).get('lang');
    if (languages.includes(asked)) remember(asked);
  }
  const languageArgs = () => (language() ? ['--lang', language()] : []);
  function showRunning(name) {
    current = name;
    for (const li of document.querySelectorAll('#programs li')) li.classList.toggle('running', li.dataset.name === name);
  }

  // The first wait for a key: the first complete screen, once it is drawn.
  function markFirstScreen() {
    if (window.rfcalcFirstScreenAt !== undefined || markFirstScreen.asked) return;
    markFirstScreen.asked = true;
    term.write('', () => requestAnimationFrame(() => { window.rfcalcFirstScreenAt = performance.now(); }));
  }

  const host = {
    write: (bytes) => term.write(bytes),
    takeInput: (max) => Uint8Array.from(input.splice(0, max)),
    waitInput: (ms) => new Promise((resolve) => {
      markFirstScreen();
      if (input.length) return resolve();
      const timer = ms >= 0 ? setTimeout(done, ms) : null;
      function done() {
        if (timer !== null) clearTimeout(timer);
        wake = null;
        resolve();
      }
      wake = done;
    }),
    now: () => performance.now(),
    sound: (hz) => {
      host.noSound();
      playing = tone(hz, 0);
    },
    noSound: () => {
      if (!playing) return;
      playing.osc.stop();
      playing.record.stop = audio.currentTime;
      playing = null;
    },
    bell: () => tone(800, 0.2),
    print,
    save,
    // The launcher's choice: the program runs in this terminal, then the menu again.
    start: async (name, args) => {
      if (!names.includes(name)) return -1;
      // The language the menu starts a program in is the one this browser keeps.
      const lang = args.indexOf('--lang');
      if (lang >= 0 && languages.includes(args[lang + 1])) remember(args[lang + 1]);
      const parent = current;
      const { code } = await run(name, args);
      showRunning(parent);
      return code;
    },
  };

  // Each module's code compiled once, from the first moment it is known to
  // be wanted (while the font and the emulator are still loading).
  const compiled = {};
  function compile(name) {
    if (!compiled[name]) {
      const early = name === window.rfcalcFirst && window.rfcalcEarly;
      const response = early ? early.then((r) => (r.ok ? r : fetch(`${name}.wasm`))) : fetch(`${name}.wasm`);
      compiled[name] = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(response)
        : response.then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
    }
    return compiled[name];
  }

  const factories = {};
  function load(name) {
    if (factories[name]) return Promise.resolve(factories[name]);
    const loaded = name === window.rfcalcFirst && window.rfcalcEarlyScript ? window.rfcalcEarlyScript : new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `${name}.js`;
      script.onload = resolve;
      script.onerror = reject;
      document.head.appendChild(script);
    });
    return loaded.then(() => (factories[name] = window[`rfcalc_${name}`]), () => {
      throw new Error(`${name}.js could not be loaded`);
    });
  }

  // Runs one program until it ends, with its command-line arguments (the
  // launcher's --lang); its exit code and run-time error line.
  async function run(name, args = []) {
    let factory;
    try {
      factory = await load(name);
    } catch (e) {
      statusLine.textContent = e.message;
      return { code: -1, message: e.message };
    }
    showRunning(name);
    return new Promise((resolve) => {
      factory({
        arguments: args,
        instantiateWasm: (imports, done) => {
          compile(name).then((module) => WebAssembly.instantiate(module, imports).then((i) => done(i, module)));
          return {};
        },
        rfcalcHost: host,
        rfcalcDone: (code, message) => {
          if (message) statusLine.textContent = `${name}: ${message}`;
          resolve({ code, message });
        },
        print: () => {},
        printErr: (text) => console.warn(`${name}: ${text}`),
      }).catch((e) => {
        statusLine.textContent = `${name} stopped: ${e}`;
        resolve({ code: -1, message: String(e) });
      });
    });
  }

  // Blinking text (attribute bit 7): the emulator keeps the attribute but
  // does not draw it, so the rows it redraws get their blinking runs marked.
  function markBlink(start, end) {
    const rows = term.element.querySelector('.xterm-rows');
    const buffer = term.buffer.active;
    for (let y = start; y <= end; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      const row = rows && rows.children[y];
      if (!line || !row) continue;
      let x = 0;
      for (const node of row.childNodes) {
        const cell = line.getCell(x);
        if (node.nodeType === Node.ELEMENT_NODE) node.classList.toggle('rfcalc-blink', !!(cell && cell.isBlink()));
        x += node.textContent.length;
      }
    }
  }

  // The 80 x 25 screen as large as the window allows, its aspect kept; on a
  // narrow (phone) screen as wide as the page, which scrolls down to the keys.
  const narrow = window.matchMedia('(max-width: 40em)');
  function fit() {
    const area = document.getElementById('screen-area');
    const screen = term.element.querySelector('.xterm-screen');
    const below = statusLine.offsetHeight + document.getElementById('keys').offsetHeight +
        document.getElementById('keys-hint').offsetHeight;
    const availW = area.clientWidth - (narrow.matches ? 0 : 16);
    const availH = narrow.matches ? Infinity : window.innerHeight - area.getBoundingClientRect().top - below - 32;
    for (let i = 0; i < 3; i++) {
      const scale = Math.min(availW / screen.offsetWidth, availH / screen.offsetHeight);
      const size = Math.max(6, Math.floor(term.options.fontSize * scale * 4) / 4);
      if (Math.abs(size - term.options.fontSize) < 0.25) break;
      term.options.fontSize = size;
    }
  }

  // The keys a phone lacks, as the keyboard sends them (the emulator's own
  // input, so they go where typed keys go). They keep the focus off
  // themselves when tapped, so that a soft keyboard stays as it was.
  function keyBytes(key) {
    const app = term.modes.applicationCursorKeysMode;
    return {
      esc: '\x1b', enter: '\r', up: app ? '\x1bOA' : '\x1b[A', down: app ? '\x1bOB' : '\x1b[B',
      pgup: '\x1b[5~', pgdn: '\x1b[6~', 'ctrl-p': '\x10', 'ctrl-c': '\x03',
    }[key];
  }
  function onScreenKeys() {
    for (const button of document.querySelectorAll('#keys button')) {
      button.addEventListener('pointerdown', (e) => {
        if (e.pointerType !== 'mouse') e.preventDefault();
      });
      button.addEventListener('click', () => {
        audioContext();
        term.input(keyBytes(button.dataset.key), true);
      });
    }
  }

  // Menu rows, tapped or clicked: the rows of a bar menu are numbered ("1 - PI",
  // " 3  pimatch"), one of them in the bar's colour. A tap on another sends
  // the Up or Down keys that move the bar there, then Enter; the program
  // reads them as typed, by its own rules.
  function menuRows() {
    const buffer = term.buffer.active;
    const rows = [];
    for (let y = 0; y < term.rows; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      const m = line && /^(\s*)(\d)\s*(?:-\s*)?\S/.exec(line.translateToString(true));
      if (!m) continue;
      const cell = line.getCell(m[1].length);
      rows.push({ y, number: Number(m[2]), bg: `${cell.getBgColorMode()}:${cell.getBgColor()}` });
    }
    // One run of numbers 1, 2, 3 ... and exactly one of them in another colour.
    if (rows.length < 3 || rows.some((r, i) => r.number !== i + 1)) return null;
    const count = (bg) => rows.filter((r) => r.bg === bg).length;
    const bar = rows.filter((r) => count(r.bg) === 1);
    if (bar.length !== 1) return null;
    return { rows, selected: rows.indexOf(bar[0]) };
  }
  function tappableMenus() {
    term.element.addEventListener('click', (e) => {
      if (term.hasSelection()) return;
      const rect = term.element.querySelector('.xterm-screen').getBoundingClientRect();
      const y = Math.floor(((e.clientY - rect.top) / rect.height) * term.rows);
      const menu = menuRows();
      const target = menu ? menu.rows.findIndex((r) => r.y === y) : -1;
      if (target < 0) return;
      const step = target > menu.selected ? keyBytes('down') : keyBytes('up');
      term.input(step.repeat(Math.abs(target - menu.selected)) + '\r', true);
    });
  }
  window.rfcalcMenuRows = menuRows;  // for the browser tests

  // The form's design (the link's values) typed into its screen as a user
  // would type it, so that the faithful program shows the same design: only
  // plain numbers that fit the program's fields; anything else types nothing.
  function formKeys(program, p) {
    const plain = /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/;
    const num = (name, width = 0, optional = false) => {
      const v = p.get(name);
      if (v === null || v === '') return optional ? '' : null;
      return plain.test(v) && (!width || v.length <= width) ? v : null;
    };
    const seq = (...parts) => (parts.some((x) => x === null) ? '' : parts.join(''));
    const field = (name, optional = false) => num(name, 5, optional);  // the field programs' 5 cells
    const given = (name) => p.get(name) !== null && p.get(name) !== '';
    const command = p.get('command');
    switch (program) {
      case 'pinet':
        return seq(field('rs'), '\r', field('rl', true), '\r', field('q'), '\r', field('freq'), '\r');
      case 'pimatch':
        return seq(field('ra'), '\r', field('rl', true), '\r', field('f1'), '\r', field('f2'), '\r', field('cs'), '\r');
      case 'picell':
        return command === 'pil'
          ? seq('\x1b[B\r', field('rs'), '\r', field('rl', true), '\r', field('ri', true), '\r', field('q'), '\r',
                field('freq'), '\r')
          : seq('\r', field('rs'), '\r', field('rl', true), '\r', field('q'), '\r', field('freq'), '\r');
      case 'vhfamp':
        return seq(...['rul', 'rb', 'riz', 'vcc', 'po', 'freq', 'cout', 'q'].flatMap((n) => [num(n), '\r']));
      case 'coilhelix':
        return seq(num('freq'), command === 'helix' ? '\rh' : '\rc', num('inductance'), '\r', num('diameter'), '\r',
                   num('length'), '\r');
      case 'qelvo':
        return seq(' ', num('freq'), '\r', num('elements'), '\r', num('boom'), '\r', num('type'), '\rdD', num('dipole'),
                   '\r', num('element'), '\r');
      case 'tormelix': {
        if (given('awg') || given('swg') || given('wire')) return '';  // the modern figures' wire: not the screen's
        const [letter, first, second, analysed] = {
          wire: ['W', ['diameter'], [], 'length'],
          strap: ['S', ['thickness', 'width'], [], 'length'],
          coil: ['C', ['diameter', 'length'], [], 'turns'],
          line: ['M', ['z0', 'freq'], [], 'wavelengths'],
        }[command] || [];
        if (!letter) return '';
        const analysis = given(analysed);
        const last = analysis ? analysed : 'inductance';
        return seq(' ', letter, '\r', analysis ? 'A' : 'S', '\r', ...[...first, ...second, last].flatMap((n) => [num(n), '\r']));
      }
      default:
        return '';
    }
  }

  async function main() {
    const wanted = new URLSearchParams(location.search).get('program');
    const first = names.includes(wanted) ? wanted : 'rfcalc';
    if (wanted !== null && first !== wanted) statusLine.textContent = `There is no program named "${wanted}"; the menu shows them all.`;
    compile(first);
    load(first).catch(() => {});  // run() tries again and says why
    try {
      await document.fonts.load(`16px ${fontFamily}`);
    } catch (e) {
      // the fallback monospace font serves
    }
    term.open(document.getElementById('terminal'));
    term.onRender(({ start, end }) => markBlink(start, end));
    fit();
    window.addEventListener('resize', fit);
    onScreenKeys();
    tappableMenus();
    term.focus();
    if (first !== 'rfcalc') {
      const keys = formKeys(first, new URLSearchParams(location.search));
      if (keys) deliver(encoder.encode(keys));  // typed ahead, as a user may
      await run(first, languageArgs());
    }
    for (;;) {
      const { code } = await run('rfcalc', languageArgs());
      if (code === -1) break;  // it could not be loaded: the status line says why
      // The menu was left (or broken off): in a page there is nowhere else to go.
      term.write('\x1b[0m\x1b[2J\x1b[H\x1b[?25lrfcalc has ended. Press any key for the menu.');
      input.length = 0;
      await host.waitInput(-1);
      input.length = 0;
    }
  }
  // The offline copy of the whole site (sw.js, from the build), made in the
  // background once the page has loaded; each visit asks whether the site has
  // been built anew since (offline the question fails, quietly).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js')
      .then((registration) => registration.update()).catch(() => {}));
  }
  // The form view shows no terminal: it starts with the Screen view.
  if (!window.rfcalcFormView) window.rfcalcReady = main();
})();

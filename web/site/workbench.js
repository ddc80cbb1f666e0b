// The form view: each program's inputs as a form generated from the command
// line's own option tables, its design computed by the command line compiled
// into the page (rfcalc_commands) as the user types, with the screen's lines,
// the schematic, the plots and the downloads beside it. The URL holds the
// design; the browser remembers the language and each program's last inputs.
(() => {
  'use strict';

  const params = new URLSearchParams(location.search);
  const programs = JSON.parse(document.getElementById('programs-data').textContent).map((p) => p.name);
  const tables = JSON.parse(document.getElementById('option-tables').textContent);
  const serbian = ['qelvo', 'picell', 'vhfamp'];  // the programs written in Serbian
  const wanted = params.get('program');
  const program = programs.includes(wanted) ? wanted : null;
  const store = {
    get(key) {
      try { return window.localStorage.getItem(`rfcalc.${key}`); } catch (e) { return null; }
    },
    set(key, value) {
      try { window.localStorage.setItem(`rfcalc.${key}`, value); } catch (e) { /* private mode: not remembered */ }
    },
  };

  // The language: the link's, else the one chosen before, else the programs' own;
  // kept under the key the terminal view keeps it under.
  function setLanguage(code) {
    try { window.localStorage.setItem('rfcalc-lang', code); } catch (e) { /* private mode: not remembered */ }
  }
  if (params.get('lang') === 'en' || params.get('lang') === 'sr') setLanguage(params.get('lang'));
  const language = () => {
    try { return window.localStorage.getItem('rfcalc-lang') || ''; } catch (e) { return ''; }
  };
  // The terminal view starts its programs (and the launcher) in it.
  window.rfcalcLangArgs = () => (language() ? ['--lang', language()] : []);

  const view = program && params.get('view') !== 'screen' ? 'form' : 'screen';
  window.rfcalcFormView = view === 'form';

  const el = (tag, attrs = {}, ...children) => {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs)) {
      if (v === false || v === null || v === undefined) continue;
      if (k === 'text') e.textContent = v;
      else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
      else e.setAttribute(k, v === true ? '' : v);
    }
    for (const c of children) if (c !== null && c !== undefined) e.append(c);
    return e;
  };

  function setParam(key, value) {
    const p = new URLSearchParams(location.search);
    if (value) p.set(key, value); else p.delete(key);
    history.replaceState(null, '', `?${p}`);
  }

  // The bar above either view: Form / Screen, the language, the link.
  function viewBar() {
    const bar = document.getElementById('view-bar');
    if (!bar) return;
    const go = (v) => {
      const p = new URLSearchParams(location.search);
      if (v === 'screen') p.set('view', 'screen'); else p.delete('view');
      location.search = `?${p}`;
    };
    if (program) {
      bar.append(el('div', { class: 'views', role: 'group', 'aria-label': 'View' },
        el('button', { type: 'button', id: 'view-form', 'aria-pressed': String(view === 'form'), onclick: () => go('form') }, 'Form'),
        el('button', { type: 'button', id: 'view-screen', 'aria-pressed': String(view === 'screen'), onclick: () => go('screen') }, 'Screen')));
    }
    if (!program || serbian.includes(program)) {
      const select = el('select', { id: 'lang', name: 'lang' },
        el('option', { value: '', text: 'as the program has it' }),
        el('option', { value: 'en', text: 'English' }),
        el('option', { value: 'sr', text: 'Srpski (Serbian)' }));
      select.value = language();
      select.addEventListener('change', () => {
        setLanguage(select.value);
        if (select.value) setParam('lang', select.value); else setParam('lang', '');
        // A running screen program keeps its language: it starts again in the new one.
        if (view === 'screen') location.reload(); else if (window.rfcalcWorkbench) window.rfcalcWorkbench.update();
      });
      bar.append(el('label', { class: 'lang', for: 'lang' }, 'Language '), select);
    }
  }

  viewBar();
  if (view !== 'form') return;

  document.body.classList.add('form-view');
  const area = document.getElementById('workbench');
  area.hidden = false;
  const optionTable = tables.programs.find((p) => p.name === program);

  // ---- The command line in the page ----
  let run = null;  // (words, english) -> {code, out, err}
  const loadModule = () => {
    const early = window.rfcalcFirst === 'rfcalc_commands';
    const script = early && window.rfcalcEarlyScript ? window.rfcalcEarlyScript : new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = 'rfcalc_commands.js';
      s.onload = resolve;
      s.onerror = reject;
      document.head.appendChild(s);
    });
    const response = early && window.rfcalcEarly ? window.rfcalcEarly : fetch('rfcalc_commands.wasm');
    return script.then(() => window.rfcalc_commands({
      instantiateWasm: (imports, done) => {
        const fallback = () => response.then((r) => r.clone().arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
        const made = WebAssembly.instantiateStreaming
          ? response.then((r) => WebAssembly.instantiateStreaming(r.clone(), imports)).catch(fallback)
          : fallback();
        made.then((r) => done(r.instance, r.module));
        return {};
      },
      print: () => {},
      printErr: (t) => console.warn(`rfcalc_commands: ${t}`),
    })).then((m) => {
      const command = m.cwrap('rfcalcCommand', 'string', ['string', 'number']);
      run = (words, english) => JSON.parse(command(words.join('\n'), english ? 1 : 0));
    });
  };
  const moduleReady = loadModule();

  // ---- The form, from the option table ----
  const state = { command: '', values: {}, band: '', simulate: false, give: {} };
  const commandOf = () => optionTable.commands.find((c) => c.name === state.command) || optionTable.commands[0];
  const english = () => language() === 'en' || (!language() && !serbian.includes(program));

  // The worked example's words: the first design a program shows.
  function fromWords(words) {
    const s = { command: '', values: {}, band: '', simulate: false, give: {} };
    let i = 0;
    if (words[0] === 'rfcalc') i++;
    if (words[i] === program) i++;
    if (words[i] && !words[i].startsWith('--')) s.command = words[i++];
    for (; i < words.length; i++) {
      const name = words[i].replace(/^--/, '');
      if (name === 'simulate') s.simulate = true;
      else if (name === 'band') s.band = words[++i] || '';
      else s.values[name] = words[++i] ?? '';
    }
    return s;
  }

  function fromParams(p) {
    const s = { command: p.get('command') || '', values: {}, band: p.get('band') || '', simulate: p.get('simulate') === '1', give: {} };
    for (const [k, v] of p) if (!['program', 'command', 'band', 'simulate', 'lang', 'view'].includes(k)) s.values[k] = v;
    return s;
  }

  function initialState() {
    const fromLink = fromParams(params);
    if (Object.keys(fromLink.values).length || fromLink.command) return fromLink;
    const saved = store.get(`inputs.${program}`);
    if (saved) return fromParams(new URLSearchParams(saved));
    return fromWords(optionTable.example.split(/\s+/));
  }

  function stateParams() {
    const p = new URLSearchParams();
    p.set('program', program);
    if (optionTable.commands.length > 1) p.set('command', commandOf().name);
    for (const o of commandOf().options) if (givenValue(o) !== '') p.set(o.name, givenValue(o));
    if (state.band && bandable()) p.set('band', state.band);
    if (state.simulate && simulable()) p.set('simulate', '1');
    if (params.get('lang') || language()) p.set('lang', language());
    return p;
  }

  // The groups of options given one instead of the others ("(or --inductance)",
  // "--wire, --awg or --swg"); an optional group may be given none ('').
  const groupOf = (o) => o.group || [];
  const groupKey = (o) => groupOf(o).join('|');
  const optionalGroup = (o) => groupOf(o).some((n) => commandOf().options.find((x) => x.name === n)?.optional);
  const chosenOf = (o) => {
    const key = groupKey(o);
    if (state.give[key] === undefined) {
      const typed = groupOf(o).find((n) => state.values[n]);
      state.give[key] = typed || (optionalGroup(o) ? '' : groupOf(o)[0]);
    }
    return state.give[key];
  };
  const givenValue = (o) => (groupOf(o).length && chosenOf(o) !== o.name ? '' : (state.values[o.name] ?? '').trim());
  const network = () => commandOf().export === 'spice';
  const simulable = () => commandOf().export === 'nec';
  const bandable = () => (network() && commandOf().rows.length === 0) || (simulable() && state.simulate);

  const form = el('form', { id: 'design-form', novalidate: true, 'aria-label': `${program} inputs`, onsubmit: (e) => e.preventDefault() });
  const results = el('section', { id: 'results', 'aria-label': 'Results', 'aria-live': 'polite' });
  const extras = el('section', { id: 'figures', 'aria-label': 'Schematic and plots' });
  area.append(el('h2', { text: `${program}: ${optionTable.summary}` }), el('div', { class: 'bench' }, form, results), extras);

  function field(o) {
    const id = `f-${o.name}`;
    const hint = [o.help, o.range && `range: ${o.range}`, o.default && `default: ${o.default}`,
      o.optional && !groupOf(o).length && 'optional'].filter(Boolean).join('; ');
    let input;
    if (o.choices.length) {
      input = el('select', { id, name: o.name, 'aria-describedby': `h-${o.name} e-${o.name}` });
      if (!o.required || !o.default) input.append(el('option', { value: '', text: o.default ? `(${o.default})` : '(choose)' }));
      for (const c of o.choices) input.append(el('option', { value: c, text: c }));
    } else {
      input = el('input', {
        id, name: o.name, type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false',
        placeholder: o.default || (o.required ? 'required' : ''), 'aria-describedby': `h-${o.name} e-${o.name}`,
      });
    }
    input.value = state.values[o.name] ?? '';
    input.addEventListener('input', () => {
      state.values[o.name] = input.value;
      update();
    });
    const label = el('label', { for: id }, el('span', { class: 'name', text: o.name }),
      o.unit ? el('span', { class: 'unit', text: ` [${o.unit}]` }) : null);
    return el('div', { class: 'field', 'data-option': o.name }, label, input,
      el('p', { class: 'help', id: `h-${o.name}`, text: hint }),
      el('p', { class: 'error', id: `e-${o.name}` }));
  }

  function buildForm() {
    form.replaceChildren();
    if (optionTable.commands.length > 1) {
      const box = el('fieldset', { class: 'commands' }, el('legend', { text: 'Calculation' }));
      for (const c of optionTable.commands) {
        const radio = el('input', { type: 'radio', name: 'command', value: c.name, id: `c-${c.name}` });
        radio.checked = c === commandOf();
        radio.addEventListener('change', () => {
          state.command = c.name;
          buildForm();
          update();
        });
        box.append(el('div', { class: 'choice' }, radio, el('label', { for: `c-${c.name}` },
          el('b', { text: c.name }), ` ${c.summary}`)));
      }
      form.append(box);
    }
    const done = new Set();
    for (const o of commandOf().options) {
      if (done.has(o.name)) continue;
      if (!groupOf(o).length) {
        form.append(field(o));
        continue;
      }
      // One of the group: a choice of which (or none, where the group is
      // optional), then every field, the others disabled.
      const pair = groupOf(o).map((n) => commandOf().options.find((x) => x.name === n)).filter(Boolean);
      pair.forEach((x) => done.add(x.name));
      const key = groupKey(o);
      const names = pair.map((x) => x.name);
      const legend = `Give ${names.slice(0, -1).join(', ')} or ${names[names.length - 1]}${optionalGroup(o) ? ', or none' : ''}`;
      const box = el('fieldset', { class: 'alternative' }, el('legend', { text: legend }));
      const fields = pair.map(field);
      const sync = () => pair.forEach((x, i) => {
        const input = fields[i].querySelector('input, select');
        input.disabled = chosenOf(x) !== x.name;
        fields[i].classList.toggle('off', input.disabled);
      });
      const choices = optionalGroup(o) ? ['', ...names] : names;
      for (const name of choices) {
        const id = `g-${name || `none-${key}`}`;
        const radio = el('input', { type: 'radio', name: `give-${key}`, value: name, id });
        radio.checked = chosenOf(o) === name;
        radio.addEventListener('change', () => {
          state.give[key] = name;
          sync();
          update();
        });
        box.append(el('span', { class: 'choice' }, radio, el('label', { for: id, text: ` ${name || 'none'} ` })));
      }
      box.append(...fields);
      sync();
      form.append(box);
    }
    if (simulable()) {
      const box = el('input', { type: 'checkbox', id: 'f-simulate', name: 'simulate' });
      box.checked = state.simulate;
      box.addEventListener('change', () => {
        state.simulate = box.checked;
        buildForm();
        update();
      });
      form.append(el('div', { class: 'field check' }, box,
        el('label', { for: 'f-simulate', text: ' simulate: the antenna solved by the built-in solver (gain, patterns)' })));
    }
    if (network() || simulable()) {
      const input = el('input', {
        id: 'f-band', name: 'band', type: 'text', autocomplete: 'off', spellcheck: 'false', placeholder: 'START:STOP:STEP',
        'aria-describedby': 'h-band e-band', disabled: !bandable(),
      });
      input.value = state.band;
      input.addEventListener('input', () => {
        state.band = input.value.trim();
        update();
      });
      form.append(el('div', { class: 'field', 'data-option': 'band' },
        el('label', { for: 'f-band' }, el('span', { class: 'name', text: 'band' }), el('span', { class: 'unit', text: ' [MHz]' })),
        input,
        el('p', { class: 'help', id: 'h-band', text: network()
          ? 'the made network over a band, START:STOP:STEP (MHz): VSWR and Smith chart'
          : 'with simulate: the antenna over a band, START:STOP:STEP (MHz)' }),
        el('p', { class: 'error', id: 'e-band' })));
    }
  }

  // ---- Results ----
  const words = () => {
    const w = [program];
    if (optionTable.commands.length > 1 || state.command) w.push(commandOf().name);
    for (const o of commandOf().options) if (givenValue(o) !== '') w.push(`--${o.name}`, givenValue(o));
    return w;
  };
  const withSimulation = () => (simulable() && state.simulate ? ['--simulate'] : []);

  // A band about the design frequency when none is given: +/- 30 %, 200 steps.
  function bandOf() {
    if (state.band) return state.band;
    const f = Number(String(state.values.freq ?? '').replace(/[a-zA-Z]+$/, ''));
    const f1 = Number(state.values.f1), f2 = Number(state.values.f2);
    const [lo, hi] = f1 > 0 && f2 > f1 ? [f1 * 0.8, f2 * 1.2] : f > 0 ? [f * 0.7, f * 1.3] : [0, 0];
    if (!(hi > lo)) return '';
    const round = (x) => Number(x.toPrecision(4));
    return `${round(lo)}:${round(hi)}:${round((hi - lo) / 200)}`;
  }

  const figures = {};  // the last texts shown, by name, for the downloads and the tests
  window.rfcalcWorkbench = { figures, update: () => update(), words, bandOf, state };

  function clearErrors() {
    for (const p of form.querySelectorAll('.error')) p.textContent = '';
    for (const i of form.querySelectorAll('[aria-invalid]')) i.removeAttribute('aria-invalid');
  }

  // A refusal names its option: "rfcalc pinet: --rs 0: out of range; ...".
  function refusal(err) {
    const line = err.trim().split('\n')[0].replace(/^rfcalc( [a-z]+)?: /, '');
    const name = (line.match(/^--([a-z0-9_-]+)/) || [])[1];
    const target = name && form.querySelector(`#e-${CSS.escape(name)}`);
    if (target) {
      target.textContent = line;
      form.querySelector(`#f-${CSS.escape(name)}`)?.setAttribute('aria-invalid', 'true');
    }
    return { line, name: target ? name : null };
  }

  function table(head, rows) {
    return el('table', {}, el('thead', {}, el('tr', {}, ...head.map((h) => el('th', { scope: 'col', text: h })))),
      el('tbody', {}, ...rows));
  }

  function show(design, screen) {
    const units = design.units || {};
    const parts = [];
    parts.push(el('p', { id: 'verdict', class: 'verdict ok', text: 'Design made.' }));
    if (design.warnings?.length) {
      parts.push(el('ul', { class: 'warnings', 'aria-label': 'Warnings' },
        ...design.warnings.map((w) => el('li', { text: `Warning: ${w}` }))));
    }
    const rows = Object.entries(design.results || {}).map(([k, v]) =>
      el('tr', { 'data-name': k }, el('th', { scope: 'row', text: k }),
        el('td', { class: 'value', text: String(v) }), el('td', { class: 'unit', text: units[k] || '' })));
    parts.push(table(['Result', 'Value (all digits)', 'Unit'], rows));
    if (design.rows?.length) {
      const cols = Object.keys(design.rows[0]);
      parts.push(el('details', { open: design.rows.length <= 40 }, el('summary', { text: `${design.rows.length} rows` }),
        table(cols.map((c) => (units[c] ? `${c} [${units[c]}]` : c)),
          design.rows.map((r) => el('tr', {}, ...cols.map((c) => el('td', { text: String(r[c]) })))))));
    }
    if (screen) parts.push(el('h3', { text: 'As the program shows it' }), el('pre', { id: 'screen-lines', text: screen }));
    results.replaceChildren(...parts);
  }

  function verdict(kind, text, extra = []) {
    results.replaceChildren(el('p', { id: 'verdict', class: `verdict ${kind}`, text }), ...extra);
  }

  // The SVG documents, put into the page as they are.
  function svgFigure(name, caption, text) {
    figures[name] = text;
    const box = el('figure', { class: 'svg', 'data-figure': name });
    box.innerHTML = text.replace(/^<\?xml[^>]*>\s*/, '');
    box.append(el('figcaption', {}, caption, ' ', el('button', { type: 'button', onclick: () => download(`${fileStem()}-${name}.svg`, text, 'image/svg+xml') }, 'Download SVG')));
    return box;
  }

  const fileStem = () => [program, state.command && optionTable.commands.length > 1 ? commandOf().name : ''].filter(Boolean).join('-');

  function download(name, text, type = 'text/plain;charset=utf-8') {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const a = el('a', { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  let solved = false;
  let pending = 0;
  function update() {
    clearErrors();
    const p = stateParams();
    history.replaceState(null, '', `?${p}`);
    const saved = new URLSearchParams(p);
    saved.delete('lang');
    store.set(`inputs.${program}`, saved.toString());
    if (!run) return;
    const t0 = performance.now();
    const base = words();
    const json = run([...base, ...withSimulation(), '--format', 'json'], english());
    solved = false;
    if (json.code === 2 || (json.code !== 0 && json.code !== 1 && json.code !== 3)) {
      const r = refusal(json.err);
      verdict('refused', `Refused: ${r.line}`);
      extras.replaceChildren();
    } else {
      const design = JSON.parse(json.out.split('\n')[0]);
      const screen = run([...base, '--format', 'screen'], english()).out;
      if (!design.solved) {
        verdict('none', `No solution: ${design.failure}`, screen ? [el('pre', { id: 'screen-lines', text: screen })] : []);
        extras.replaceChildren();
      } else {
        solved = true;
        show(design, screen);
        if (json.code === 3 && json.err) results.append(el('p', { class: 'warnings', text: json.err.trim() }));
      }
    }
    window.rfcalcLastCompute = performance.now() - t0;
    // The figures follow in the next frame: the numbers first.
    const ticket = ++pending;
    requestAnimationFrame(() => {
      if (ticket === pending) drawFigures();
    });
  }

  function drawFigures() {
    for (const k of Object.keys(figures)) delete figures[k];
    if (!solved) {
      extras.replaceChildren();
      return;
    }
    const base = words();
    const out = [];
    if (network()) {
      const s = run([...base, '--format', 'schematic-svg'], english());
      if (s.code === 0) out.push(svgFigure('schematic', 'Schematic', s.out));
    }
    const band = bandOf();
    const bandField = form.querySelector('#e-band');
    if (network() && commandOf().rows.length === 0 && band) {
      for (const [name, caption] of [['vswr', 'VSWR over the band'], ['smith', 'Input impedance on the Smith chart']]) {
        const r = run([...base, '--band', band, '--format', 'svg', '--plot', name], english());
        if (r.code === 0) out.push(svgFigure(name, caption, r.out));
        else if (bandField) bandField.textContent = r.err.trim().replace(/^rfcalc( [a-z]+)?: /, '');
      }
    } else if (network() && commandOf().rows.length) {
      const r = run([...base, '--format', 'svg'], english());
      if (r.code === 0) out.push(svgFigure('sweep', 'The sweep', r.out));
    }
    if (simulable() && state.simulate) {
      const r = run([...base, '--simulate', '--format', 'svg'], english());
      if (r.code === 0) out.push(svgFigure('patterns', 'E- and H-plane patterns (built-in solver)', r.out));
      if (state.band) {
        const b = run([...base, '--simulate', '--band', state.band, '--format', 'svg'], english());
        if (b.code === 0) out.push(svgFigure('band', 'The antenna over the band', b.out));
        else if (bandField) bandField.textContent = b.err.trim().replace(/^rfcalc( [a-z]+)?: /, '');
      }
    }
    extras.replaceChildren(...out);
  }

  // ---- Tools: link, downloads, screen ----
  function tools() {
    const status = el('span', { class: 'tool-status', role: 'status' });
    const copy = el('button', { type: 'button', id: 'copy-link', onclick: async () => {
      try {
        await navigator.clipboard.writeText(location.href);
        status.textContent = 'Link copied.';
      } catch (e) {
        window.prompt('The link to this design:', location.href);
      }
    } }, 'Copy link');
    const get = (label, ext, fmt, type) => el('button', { type: 'button', 'data-download': fmt, onclick: () => {
      const w = [...words(), ...(fmt === 'json' || fmt === 'csv' ? withSimulation() : []), '--format', fmt];
      const r = run(w, english());
      if (r.code === 2 || !r.out) {
        status.textContent = `${label}: ${r.err.trim() || 'nothing to save'}`;
        return;
      }
      download(`${fileStem()}.${ext}`, r.out, type);
    } }, label);
    const bar = el('div', { class: 'tools', role: 'group', 'aria-label': 'Link and downloads' }, copy,
      get('JSON', 'json', 'json', 'application/json'), get('CSV', 'csv', 'csv', 'text/csv'));
    if (network()) bar.append(get('SPICE netlist', 'cir', 'spice'));
    if (simulable()) bar.append(get('NEC deck', 'nec', 'nec'));
    bar.append(get('Screen lines', 'txt', 'screen'), status);
    return bar;
  }

  Object.assign(state, initialState());
  if (!optionTable.commands.some((c) => c.name === state.command)) state.command = optionTable.commands[0].name;
  buildForm();
  // The exports are the program's: every command of one has the same.
  area.insertBefore(tools(), area.children[1]);
  verdict('wait', 'Loading the calculator...');
  window.rfcalcFormReady = moduleReady.then(() => {
    update();
    drawFigures();
    requestAnimationFrame(() => { window.rfcalcFormReadyAt = performance.now(); });
  }, (e) => verdict('refused', `The calculator could not be loaded: ${e}`));
})();

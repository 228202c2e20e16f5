// The page around the game: checks what the browser offers, downloads the game with a
// progress bar, keeps the save folder in the browser's lasting storage, pauses the game
// in a hidden tab, and says plainly what went wrong instead of leaving a blank canvas.
'use strict';
(function () {
  const overlay = document.getElementById('overlay');
  const message = document.getElementById('message');
  const bar = document.querySelector('#bar > div');
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');
  const SAVE_DIR = '/save';

  let failed = false;
  function fail(text) {
    if (failed) return;
    failed = true;
    overlay.hidden = false;
    overlay.classList.add('failed');
    message.textContent = text;
    window.hordehaul.state = 'failed';
    window.hordehaul.error = text;
  }
  function warn(text) {
    notice.textContent = text;
    notice.hidden = false;
    window.hordehaul.warnings.push(text);
  }
  function progress(fraction, text) {
    if (failed) return;  // the other download may still be arriving: the reason stays shown
    bar.style.width = Math.round(Math.min(1, Math.max(0, fraction)) * 100) + '%';
    if (text) message.textContent = text;
  }

  // What tests and tools read: the state of the page and, once running, the game's summary.
  window.hordehaul = {
    state: 'loading',
    error: '',
    warnings: [],
    savesLasting: false,
    firstFrameMs: 0,
    summary() {
      if (window.hordehaul.state !== 'running') return null;
      return JSON.parse(Module.UTF8ToString(Module._hordehaul_summary()));
    },
    flushSaves() { return flushSaves(); },
  };

  window.addEventListener('error', (e) => fail('The game stopped: ' + (e.message || 'an error in the page') + '. Reload to try again.'));
  window.addEventListener('unhandledrejection', (e) => fail('The game stopped: ' + (e.reason && e.reason.message || e.reason) + '. Reload to try again.'));

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser has no WebGL 2, which Horde Haul needs to draw. Try a current Chrome, Firefox, Safari or Edge, or switch on hardware acceleration.');
    return;
  }

  // --- saves ---------------------------------------------------------------
  // The save folder lives in memory and is copied to IndexedDB after every committed save
  // and when the page goes away; a copy asked for while one runs follows it.
  let savesLasting = false;
  let syncing = null;
  let syncAgain = false;
  function flushSaves() {
    if (!savesLasting) return Promise.resolve(false);
    if (syncing) { syncAgain = true; return syncing; }
    syncing = new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        syncing = null;
        if (err) {
          savesLasting = false;
          window.hordehaul.savesLasting = false;
          warn('Progress can no longer be saved in this browser (' + err + '); it lasts until the tab closes.');
          resolve(false);
          return;
        }
        if (syncAgain) { syncAgain = false; flushSaves().then(resolve); } else resolve(true);
      });
    });
    return syncing;
  }
  function mountSaves() {
    // FS and IDBFS are the globals hordehaul.js declares.
    FS.mkdir(SAVE_DIR);
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, SAVE_DIR);
    } catch (e) {
      warn('This browser refuses to store data (private mode?): progress lasts until the tab closes.');
      return;
    }
    Module.addRunDependency('saves');
    FS.syncfs(true, (err) => {
      if (err) {
        warn('This browser refuses to store data (private mode?): progress lasts until the tab closes.');
      } else {
        savesLasting = true;
        window.hordehaul.savesLasting = true;
      }
      Module.removeRunDependency('saves');
    });
  }
  window.addEventListener('pagehide', () => { flushSaves(); });

  // --- hidden tab ----------------------------------------------------------
  document.addEventListener('visibilitychange', () => {
    if (window.hordehaul.state !== 'running') return;
    if (document.hidden) {
      Module._hordehaul_pause();
      flushSaves();
    } else {
      Module._hordehaul_resume();
    }
  });

  // --- download ------------------------------------------------------------
  const files = { wasm: 'hordehaul.wasm', data: 'hordehaul.data' };
  const loaded = { wasm: 0, data: 0 };
  const total = { wasm: 0, data: 0 };
  function showProgress() {
    const all = total.wasm + total.data;
    const got = loaded.wasm + loaded.data;
    const mb = (n) => (n / 1048576).toFixed(1);
    progress(all ? got / all : 0, all ? 'Loading… ' + mb(got) + ' / ' + mb(all) + ' MB' : 'Loading…');
  }
  async function download(kind) {
    let response;
    try {
      response = await fetch(files[kind]);
    } catch (e) {
      throw new Error('could not download ' + files[kind] + ' (no connection?)');
    }
    if (!response.ok) throw new Error('could not download ' + files[kind] + ' (HTTP ' + response.status + ')');
    total[kind] = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total[kind]) {
      const buffer = await response.arrayBuffer();
      loaded[kind] = total[kind] = buffer.byteLength;
      showProgress();
      return buffer;
    }
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total[kind]);
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > bytes.length) throw new Error(files[kind] + ' is larger than announced');
      bytes.set(value, at);
      at += value.length;
      loaded[kind] = at;
      showProgress();
    }
    if (at !== bytes.length) throw new Error(files[kind] + ' arrived incomplete (' + at + ' of ' + bytes.length + ' bytes)');
    return bytes.buffer;
  }

  const started = performance.now();
  Promise.all([download('wasm'), download('data')]).then(([wasm, data]) => {
    progress(1, 'Starting…');
    window.Module = {
      canvas,
      arguments: ['--data', '/data', '--save-dir', SAVE_DIR],
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [mountSaves],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail('The game stopped: ' + what + '. Reload to try again.'),
      onRuntimeInitialized() { window.hordehaul.state = 'running'; },
      onFirstFrame() {
        window.hordehaul.firstFrameMs = Math.round(performance.now() - started);
        if (!failed) overlay.hidden = true;
      },
      onGameEnded() { window.hordehaul.state = 'ended'; flushSaves(); },
      hordehaulFlushSaves: flushSaves,
    };
    const script = document.createElement('script');
    script.src = 'hordehaul.js';
    script.onerror = () => fail('Could not download hordehaul.js. Check the connection and reload.');
    document.body.appendChild(script);
  }).catch((e) => fail('Horde Haul ' + e.message + '. Check the connection and reload.'));
})();

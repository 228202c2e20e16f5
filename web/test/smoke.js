// The browser build's smoke test: real headless Chromium plays the page that
// scripts/web builds. It boots, the first frame shows the level, a tap starts the
// level, a hidden tab pauses it, the canvas follows the pixel ratio, the saved record
// survives a reload, a damaged record is set aside, and refused storage, a failed
// download or a browser without WebGL 2 is told so on the page.
// Usage: node smoke.js URL   (Chromium at $CHROMIUM or /usr/bin/chromium)
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const url = process.argv[2];
const shots = process.env.HORDEHAUL_WEB_SHOTS || os.tmpdir();
// Software GL in the browser stalls for seconds at a time: generous waits, few inputs.
const BOOT_MS = 180000;
const STEP_MS = 90000;

function log(text) { console.log('web test: ' + text); }

async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hordehaul-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    protocolTimeout: 240000,
    args: [
      // Plain SwiftShader GL leaves the page blank; ANGLE over SwiftShader draws.
      '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-gpu-sandbox',
      '--window-size=540,960', ...extraArgs,
    ],
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  return { browser, page, lines, profile };
}

async function close(session) {
  await session.browser.close();
  fs.rmSync(session.profile, { recursive: true, force: true });
}

async function waitForFirstFrame(page, lines) {
  try {
    await page.waitForFunction(
      () => window.hordehaul && (window.hordehaul.firstFrameMs > 0 || window.hordehaul.state === 'failed'),
      { timeout: BOOT_MS, polling: 250 });
  } catch (e) {
    throw new Error('no first frame within ' + BOOT_MS / 1000 + ' s; console:\n' + lines.join('\n'));
  }
  const state = await page.evaluate(() => ({ state: window.hordehaul.state, error: window.hordehaul.error }));
  assert.notEqual(state.state, 'failed', 'the page failed: ' + state.error + '\n' + lines.join('\n'));
  return page.evaluate(() => window.hordehaul.firstFrameMs);
}

async function summary(page) { return page.evaluate(() => window.hordehaul.summary()); }

async function waitForSummary(page, test, what) {
  const until = Date.now() + STEP_MS;
  let last = null;
  while (Date.now() < until) {
    last = await summary(page);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 500));
  }
  throw new Error(what + ' did not happen; last summary: ' + JSON.stringify(last));
}

/// Distinct colours of a screenshot (5 bits a channel), counted by the browser's own
/// decoder in a page of its own, and the share of the most common one.
async function colourCount(browser, png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (dataUrl) => {
      const image = new Image();
      image.src = dataUrl;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const counts = new Map();
      for (let i = 0; i < px.length; i += 4) {
        const key = ((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const top = Math.max(...counts.values());
      return { colours: counts.size, topShare: top / (px.length / 4) };
    }, 'data:image/png;base64,' + png.toString('base64'));
  } finally {
    await page.close();
  }
}

async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const a = window.hordehaul.summary().frames;
    const t0 = performance.now();
    setTimeout(() => {
      const b = window.hordehaul.summary().frames;
      resolve((b - a) / ((performance.now() - t0) / 1000));
    }, s * 1000);
  }), seconds);
}

async function main() {
  assert.ok(url, 'usage: node smoke.js URL');
  const results = {};

  // 1. First visit: boots on a fresh profile, shows the level, starts on a tap.
  let s = await launch();
  const started = Date.now();
  await s.page.goto(url, { waitUntil: 'load', timeout: BOOT_MS });
  results.firstFrameMs = await waitForFirstFrame(s.page, s.lines);
  results.firstFrameWallMs = Date.now() - started;
  log('first frame after ' + results.firstFrameMs + ' ms');
  const opened = await waitForSummary(s.page, (x) => x.frames >= 5, 'five frames');
  assert.equal(opened.levelState, 'LevelOpened', 'the level waits for the first touch');
  assert.ok(s.lines.some((l) => l.includes('The inital data created successfully')), 'a fresh profile starts a new record');
  assert.equal(await s.page.evaluate(() => window.hordehaul.savesLasting), true, 'IndexedDB holds the saves');

  const shot = await s.page.screenshot({ path: path.join(shots, 'hordehaul-web-level.png') });
  const look = await colourCount(s.browser, shot);
  log('screenshot: ' + look.colours + ' colours, the commonest ' + Math.round(look.topShare * 100) + ' %');
  // A blank or single-colour canvas has a handful; the level with its UI has many.
  assert.ok(look.colours >= 40 && look.topShare < 0.9, 'the first frame shows the level: ' + JSON.stringify(look));

  results.fpsOpened = await framesPerSecond(s.page, 5);
  log('frames per second before the tap: ' + results.fpsOpened.toFixed(1));

  await s.page.touchscreen.tap(270, 600);
  const playing = await waitForSummary(s.page, (x) => x.levelState === 'LevelStarted', 'the tap starting the level');
  assert.equal(playing.scene, opened.scene, 'the tap plays the level it opened');
  results.fpsStarted = await framesPerSecond(s.page, 5);
  log('frames per second at the start of the level: ' + results.fpsStarted.toFixed(1));
  assert.ok(await s.page.evaluate(() => window.hordehaul.flushSaves()), 'the saves reach IndexedDB');

  // A hidden tab stops the game; showing it again goes on.
  const setHidden = (hidden) => s.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const pausedAt = (await summary(s.page)).frames;
  await new Promise((r) => setTimeout(r, 2000));
  assert.equal((await summary(s.page)).frames, pausedAt, 'no frame runs in a hidden tab');
  await setHidden(false);
  await waitForSummary(s.page, (x) => x.frames > pausedAt + 2, 'frames after the tab is shown again');

  // The canvas follows the device pixel ratio (read again whenever the page resizes).
  const resizeTo = async (ratio) => {
    await s.page.setViewport({ width: 540, height: 960, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    await s.page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await s.page.waitForFunction((w) => document.getElementById('canvas').width === w, { timeout: STEP_MS }, 540 * ratio);
  };
  await resizeTo(2);
  await resizeTo(1);

  // 2. A reload keeps the saved record.
  s.lines.length = 0;
  await s.page.reload({ waitUntil: 'load', timeout: BOOT_MS });
  await waitForFirstFrame(s.page, s.lines);
  await waitForSummary(s.page, (x) => x.frames >= 2, 'frames after the reload');
  assert.ok(s.lines.some((l) => l.includes('The saved data loaded successfully')),
            'the record survives the reload:\n' + s.lines.join('\n'));

  // 3. A damaged record is moved aside and a new one started, as on the desktop.
  await s.page.evaluate(async () => {
    window.hordehaul.flushSaves();
    FS.writeFile('/save/save.db', 'this is not a database, it is a scribble over the save');
    for (const f of ['/save/save.db-wal', '/save/save.db-shm']) { try { FS.unlink(f); } catch (e) { /* none */ } }
    await new Promise((resolve, reject) => FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
  });
  s.lines.length = 0;
  await s.page.reload({ waitUntil: 'load', timeout: BOOT_MS });
  await waitForFirstFrame(s.page, s.lines);
  await waitForSummary(s.page, (x) => x.levelState === 'LevelOpened', 'the level after a damaged record');
  assert.ok(s.lines.some((l) => l.includes('The inital data created successfully')),
            'a damaged store starts a new record:\n' + s.lines.join('\n'));
  const kept = await s.page.evaluate(() => FS.readdir('/save').filter((f) => f.startsWith('save.db') && f !== 'save.db' &&
                                                                    !f.endsWith('-wal') && !f.endsWith('-shm')));
  assert.ok(kept.length >= 1, 'the damaged file is kept beside the new one: ' + JSON.stringify(kept));

  // 4. A failed download is said on the page.
  const cut = await s.browser.newPage();
  await cut.setRequestInterception(true);
  cut.on('request', (r) => (r.url().endsWith('.wasm') ? r.respond({ status: 404, body: 'gone' }) : r.continue()));
  await cut.goto(url, { waitUntil: 'load', timeout: BOOT_MS });
  await cut.waitForFunction(() => window.hordehaul && window.hordehaul.state === 'failed', { timeout: 30000 });
  assert.match(await cut.$eval('#message', (e) => e.textContent), /hordehaul\.wasm \(HTTP 404\)/);
  await cut.close();

  // 5. Storage refused (a private window): the game plays in memory and the page says so.
  const refused = await s.browser.newPage();
  await refused.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await refused.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException('storage is off in this window', 'SecurityError'); };
  });
  await refused.goto(url, { waitUntil: 'load', timeout: BOOT_MS });
  await waitForFirstFrame(refused, []);
  await waitForSummary(refused, (x) => x.frames >= 2 && x.levelState === 'LevelOpened', 'play without storage');
  const note = await refused.evaluate(() => ({ lasting: window.hordehaul.savesLasting,
                                               shown: !document.getElementById('notice').hidden,
                                               text: document.getElementById('notice').textContent }));
  assert.equal(note.lasting, false);
  assert.ok(note.shown && /refuses to store/.test(note.text), 'the page says progress will not last: ' + JSON.stringify(note));
  await close(s);

  // 6. Without WebGL 2 the page says so instead of a blank canvas.
  s = await launch(['--disable-webgl', '--disable-webgl2']);
  await s.page.goto(url, { waitUntil: 'load', timeout: BOOT_MS });
  await s.page.waitForFunction(() => window.hordehaul && window.hordehaul.state === 'failed', { timeout: 30000 });
  const text = await s.page.$eval('#message', (e) => e.textContent);
  assert.match(text, /WebGL 2/, 'the page names what is missing');
  await close(s);

  console.log('web test: passed ' + JSON.stringify(results));
}

main().catch((e) => {
  console.error('web test: FAILED: ' + (e && e.stack || e));
  process.exit(1);
});

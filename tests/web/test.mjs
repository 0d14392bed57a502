// Plays the browser build (build-web/) in Debian's headless Chromium, as a player on a phone:
// the main menu is drawn, a tap starts the level, the built-in player wins a level, a reload
// keeps the level and the coins, and the console stays free of errors. Then the page's own
// messages: storage refused, WebGL 2 missing, a bad URL parameter.
//
//   node test.mjs BUILD_WEB_DIR      (scripts/test-web.sh runs it)
//
// Screenshots go to BUILD_WEB_DIR/test/; figures (time to the first menu frame, frames per
// second of play) go to BUILD_WEB_DIR/test/figures.json.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const root = path.resolve(process.argv[2] || '../../build-web');
const out = path.join(root, 'test');
fs.mkdirSync(out, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// --- A static server of build-web/ on 127.0.0.1.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end('not found');
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

// --- Debian's Chromium, headless, WebGL 2 on SwiftShader (no GPU), in a profile of its own.
const executablePath = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
if (!executablePath) {
  console.error('chromium is not on PATH (apt-get install chromium)');
  process.exit(2);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'woodcurl-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // root cannot use the sandbox
const browser = await puppeteer.launch({ executablePath, headless: true, args, protocolTimeout: 300000 });

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page that records its console: errors (and uncaught exceptions) are failures of the run.
async function open(query, { viewport = phone, before } = {}) {
  const page = await browser.newPage();
  const log = { errors: [], lines: [] };
  page.on('console', (m) => {
    log.lines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  const start = Date.now();
  await page.goto(base + query, { waitUntil: 'domcontentloaded' });
  return { page, log, start };
}

async function waitFor(page, fn, timeout, arg) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 200 }, arg);
    return true;
  } catch {
    return false;
  }
}

const waitInteractive = (page, timeout = 180000) =>
  waitFor(page, () => Module.woodcurl && Module.woodcurl.state.interactiveMs !== null, timeout);

const analytics = (page) => page.evaluate(() => {
  try {
    return FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }).split('\n').filter(Boolean).map((l) => JSON.parse(l));
  } catch {
    return [];
  }
});
const saved = (page, key) => page.evaluate((k) => Module.ccall('woodcurl_saved_int', 'number', ['string', 'number'], [k, -1]), key);
const hasRecord = (records, call, level) => records.some((r) => r.call === call && JSON.stringify(r).includes(`"L_${level}"`));

// The picture is the game's, not a blank canvas: many colours, none covering nearly all of it.
async function pictureStats(page, file) {
  const bytes = await page.screenshot();
  fs.writeFileSync(path.join(out, file), bytes);
  const png = Buffer.from(bytes).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const total = px.length / (4 * 7);
    return { colours: counts.size, topShare: Math.max(...counts.values()) / total, width: c.width, height: c.height };
  }, png);
}

const figures = {};
try {
  // 1. A first visit on a phone, at level 3 (levels 1 and 2 start playing at once).
  {
    const { page, log, start } = await open('?lang=zh&level=3&seed=7');
    check(await waitInteractive(page), 'the main menu appears');
    figures.first_menu_frame_ms = await page.evaluate(() => Math.round(Module.woodcurl.state.interactiveMs));
    figures.first_menu_frame_wall_ms = Date.now() - start;
    await new Promise((r) => setTimeout(r, 1500)); // the menu's entrance
    const menu = await pictureStats(page, 'menu-phone.png');
    check(menu.width === 390 * 3 && menu.colours > 40 && menu.topShare < 0.8,
      `the menu is drawn (${menu.width}x${menu.height}, ${menu.colours} colours, top ${(menu.topShare * 100).toFixed(0)} %)`);
    check(!hasRecord(await analytics(page), 'StartLevel', 3), 'the level waits in the menu');
    await page.touchscreen.tap(195, 560);
    check(await waitFor(page, () => {
      try { return FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }).includes('"StartLevel"'); } catch { return false; }
    }, 20000), 'a tap starts the level');
    // Hold to carve for a few seconds: the frames per second of play at the phone's full
    // resolution (1170 x 2532 pixels).
    await page.touchscreen.touchStart(195, 600);
    const f0 = await page.evaluate(() => Module.woodcurl.frames()), t0 = Date.now();
    await new Promise((r) => setTimeout(r, 4000));
    figures.play_fps_phone_dpr3 = Math.round((await page.evaluate(() => Module.woodcurl.frames()) - f0) / ((Date.now() - t0) / 1000) * 10) / 10;
    await pictureStats(page, 'carving-phone.png');
    await page.touchscreen.touchEnd();
    check(hasRecord(await analytics(page), 'StartLevel', 3), 'the level started is level 3');
    await page.evaluate(() => Module.woodcurl.storage.idle());
    check(log.errors.length === 0, `no console error on the first visit ${log.errors.slice(0, 3).join(' | ')}`);
    await page.close();
  }

  // 2. The built-in player plays on from the saved level and wins it, on a phone's screen at
  // one pixel per CSS pixel (the software rasteriser of the test would spend the minute on
  // the pixels of a high-density screen).
  let level = -1, credits = -1;
  {
    const { page, log } = await open('?lang=en&autoplay=play&seed=7', { viewport: { ...phone, deviceScaleFactor: 1 } });
    check(await waitInteractive(page), 'the game starts again');
    const startLevel = await saved(page, 'Level');
    const frames0 = await page.evaluate(() => Module.woodcurl.frames());
    const t0 = Date.now();
    const won = await waitFor(page, (lvl) => {
      try {
        return FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }).split('\n').some((l) => l.includes('"FinishLevel"') && l.includes(`"L_${lvl}"`));
      } catch { return false; }
    }, 120000, startLevel);
    const seconds = (Date.now() - t0) / 1000;
    figures.play_fps_phone_dpr1 = Math.round((await page.evaluate(() => Module.woodcurl.frames()) - frames0) / seconds * 10) / 10;
    figures.seconds_to_win = Math.round(seconds);
    check(won, `the built-in player wins level ${startLevel} (${seconds.toFixed(0)} s, ${figures.play_fps_phone_dpr1} frames/s)`);
    await new Promise((r) => setTimeout(r, 2500));
    await pictureStats(page, 'after-win-phone-dpr1.png');
    level = await saved(page, 'Level');
    credits = await saved(page, 'Credits');
    check(level === startLevel + 1 || level > startLevel, `the level advanced (${startLevel} -> ${level}), ${credits} coins`);
    await page.evaluate(() => Module.woodcurl.storage.idle());
    check(log.errors.length === 0, `no console error while playing ${log.errors.slice(0, 3).join(' | ')}`);

    // 3. A reload keeps what was won.
    await page.goto(base + '?lang=en', { waitUntil: 'domcontentloaded' });
    check(await waitInteractive(page), 'the reloaded page shows the menu');
    const levelAfter = await saved(page, 'Level'), creditsAfter = await saved(page, 'Credits');
    check(levelAfter === level && creditsAfter === credits,
      `a reload keeps the level and the coins (level ${levelAfter}, ${creditsAfter} coins)`);
    await new Promise((r) => setTimeout(r, 1500));
    await pictureStats(page, 'reloaded-phone-dpr1.png');
    check(log.errors.length === 0, `no console error after the reload ${log.errors.slice(0, 3).join(' | ')}`);
    await page.close();
  }

  // 4. A wide desktop window: the game in a portrait column.
  {
    const { page, log } = await open('?lang=zh', { viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } });
    check(await waitInteractive(page), 'the menu appears on a desktop window');
    await new Promise((r) => setTimeout(r, 1500));
    await pictureStats(page, 'menu-desktop.png');
    check(log.errors.length === 0, `no console error on the desktop window ${log.errors.slice(0, 3).join(' | ')}`);
    await page.close();
  }

  // 5. Storage refused (a private window, blocked site data): a warning and a game that plays.
  {
    const incognito = await browser.createBrowserContext();
    const page = await incognito.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => lines.push(String(e)));
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await page.goto(base + '?lang=en', { waitUntil: 'domcontentloaded' });
    if (!check(await waitInteractive(page, 60000), 'without storage the menu still appears'))
      console.log(lines.slice(-15).join('\n'));
    check(await page.evaluate(() => !document.getElementById('warning').hidden), 'without storage the page warns');
    await new Promise((r) => setTimeout(r, 1000));
    await pictureStats(page, 'storage-refused-phone.png');
    await incognito.close();
  }

  // 6. No WebGL 2, and a bad URL parameter: a message instead of a game.
  {
    const { page } = await open('?lang=en', {
      before: () => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
        };
      },
    });
    check(await waitFor(page, () => !document.getElementById('problem').hidden &&
      /WebGL 2/.test(document.getElementById('problem').textContent), 10000), 'without WebGL 2 the page says so');
    await page.screenshot({ path: path.join(out, 'no-webgl2-phone.png') });
    await page.close();
  }
  {
    const { page } = await open('?lang=en&seed=many');
    check(await waitFor(page, () => !document.getElementById('problem').hidden &&
      /--seed/.test(document.getElementById('problem').textContent), 60000), 'a bad URL parameter is refused on the page');
    await page.screenshot({ path: path.join(out, 'bad-parameter-phone.png') });
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(JSON.stringify(figures));
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('all checks passed');

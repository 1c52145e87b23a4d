// The web build played as a phone would: headless Chromium (Debian's) emulates a 390x844 phone
// at device pixel ratio 3 with touch, opens the page from a local server, taps level 1 on the map
// and Play, lets the autoplay win the level, reloads and checks that level 2 is open.
// Exits non-zero on any failure. Screenshots go to --screenshots.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string' },
    screenshots: { type: 'string' },
    port: { type: 'string', default: '0' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
  },
});

const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function step(text) {
  console.log(`browser test: ${text}`);
}

async function game(page, name, type = 'string', argTypes = [], args = []) {
  return page.evaluate((n, t, at, a) => Module.ccall(n, t, at, a), name, type, argTypes, args);
}

// Waits until `check(page)` holds, polling; fails with `what` after `seconds`.
async function until(page, what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check(page).catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}

async function waitForScene(page, scene, seconds) {
  await until(
    page,
    `the ${scene} scene`,
    async (p) => (await game(p, 'bubblecub_scene')) === scene && (await game(p, 'bubblecub_frames', 'number')) > 3,
    seconds,
  );
}

// A one-finger tap at a canvas pixel ("x,y" from the game), held for a few frames as a finger is.
async function tap(page, canvasPoint, what) {
  if (!canvasPoint) throw new Error(`${what} is not on screen`);
  const [x, y] = canvasPoint.split(',').map(Number);
  const css = await page.evaluate(
    (cx, cy) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { x: box.left + (cx * box.width) / canvas.width, y: box.top + (cy * box.height) / canvas.height };
    },
    x,
    y,
  );
  await page.touchscreen.touchStart(css.x, css.y);
  await sleep(120);
  await page.touchscreen.touchEnd();
  await sleep(200);
}

async function shot(page, name) {
  const path = join(opts.screenshots, `${name}.png`);
  await page.screenshot({ path });
  step(`screenshot ${path}`);
}

async function run() {
  mkdirSync(opts.screenshots, { recursive: true });
  const server = await serve(opts.site, Number(opts.port));
  const url = `http://127.0.0.1:${server.address().port}/?autoplay=1&seed=1`;
  const profile = mkdtempSync(join(tmpdir(), 'bubblecub-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: opts.chromium,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    await page.emulate(phone);

    step(`opening ${url} on an emulated phone`);
    await page.goto(url);
    await waitForScene(page, 'map', 90);
    const loaded = await page.evaluate(() => performance.now());
    step(`map drawn ${Math.round(loaded)} ms after navigation`);
    if ((await game(page, 'bubblecub_level_locked', 'number', ['number'], [2])) !== 1)
      throw new Error('a fresh profile should show level 2 locked');
    await shot(page, 'map');

    await tap(page, await game(page, 'bubblecub_marker_point', 'string', ['number'], [1]), "level 1's marker");
    const play = await until(page, 'the level-start window', (p) =>
      game(p, 'bubblecub_ui_point', 'string', ['string'], ['Play']),
    );
    await shot(page, 'level-start');
    await tap(page, play, 'Play');
    await waitForScene(page, 'game', 60);
    await sleep(1500);
    await shot(page, 'level-1');

    step('the autoplay plays level 1');
    const outcome = await until(page, 'the end of level 1', (p) => game(p, 'bubblecub_autoplay_outcome'), 300);
    if (outcome !== 'won') throw new Error(`level 1 ended ${outcome}`);
    await shot(page, 'level-1-won');
    // The win is saved, then copied to IndexedDB.
    await until(page, 'the saved profile', (p) => p.evaluate(() => Module.profileSyncs > 0 && Module.profileIdle()));
    await sleep(2000);
    await until(page, 'the saved profile', (p) => p.evaluate(() => Module.profileIdle()));

    step('reloading the page');
    await page.reload();
    await waitForScene(page, 'map', 90);
    const locked = await game(page, 'bubblecub_level_locked', 'number', ['number'], [2]);
    await shot(page, 'map-after-reload');
    if (locked !== 0) throw new Error('level 2 is not open after the reload: the progress was lost');
    step('level 2 is open after the reload');
    if (problems.length) throw new Error(`the page reported errors:\n  ${problems.join('\n  ')}`);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

run().then(
  () => console.log('browser test: passed'),
  (error) => {
    console.error(`browser test: FAILED: ${error.message}`);
    process.exit(1);
  },
);

// The web build played as a phone would: headless Chromium (Debian's) emulates a 390x844 phone
// at device pixel ratio 3 with touch, opens the page from a local server, taps level 1 on the map
// and Play, lets the autoplay win the level, reloads and checks that level 2 is open. Each start
// goes through the title screen's Play, as a player's does.
// Exits non-zero on any failure. Screenshots go to --screenshots.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { game, launch, phone, sleep, until, waitForScene } from './page.mjs';
import { serve } from './server.mjs';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string' },
    screenshots: { type: 'string' },
    port: { type: 'string', default: '0' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
  },
});

const started = Date.now();

function step(text) {
  console.log(`browser test: [${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
}

// Waits for the autoplay's level to end and returns "won" or "lost". Says every 30 s how far the
// game is, so a slow machine's run can be told from a stuck one.
async function autoplayOutcome(page, seconds) {
  const end = Date.now() + seconds * 1000;
  let lastFrames = await game(page, 'bubblecub_frames', 'number');
  let lastReport = Date.now();
  for (;;) {
    const outcome = await game(page, 'bubblecub_autoplay_outcome').catch(() => '');
    if (outcome) return outcome;
    if (Date.now() - lastReport >= 30000 || Date.now() > end) {
      const frames = await game(page, 'bubblecub_frames', 'number');
      const rate = ((frames - lastFrames) * 1000) / (Date.now() - lastReport);
      const where = `scene ${await game(page, 'bubblecub_scene')}, ${frames} frames drawn (${rate.toFixed(1)} per second)`;
      if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for the end of level 1: ${where}`);
      step(`still playing: ${where}`);
      lastFrames = frames;
      lastReport = Date.now();
    }
    await sleep(200);
  }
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

// The state of the game's audio context ("suspended" until a gesture, then "running").
async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'absent'));
}

// From the title screen to the map, through its Play button; returns when the map is drawn.
async function enterMap(page) {
  await waitForScene(page, 'splash', 90);
  const play = await until(page, 'the title screen', (p) => game(p, 'bubblecub_ui_point', 'string', ['string'], ['Play']));
  await tap(page, play, "the title screen's Play");
  return waitForScene(page, 'map', 90);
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
  const chromium = await launch(opts.chromium);
  const problems = [];
  try {
    const page = await chromium.browser.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    await page.emulate(phone);

    step(`opening ${url} on an emulated phone`);
    await page.goto(url);
    const loaded = await waitForScene(page, 'splash', 90);
    step(`title screen drawn ${Math.round(loaded)} ms after navigation`);
    await shot(page, 'title');
    const audioBefore = await audioState(page);
    await enterMap(page);
    if ((await game(page, 'bubblecub_level_locked', 'number', ['number'], [2])) !== 1)
      throw new Error('a fresh profile should show level 2 locked');
    await shot(page, 'map');

    await tap(page, await game(page, 'bubblecub_marker_point', 'string', ['number'], [1]), "level 1's marker");
    const play = await until(page, 'the level-start window', (p) =>
      game(p, 'bubblecub_ui_point', 'string', ['string'], ['Play']),
    );
    await shot(page, 'level-start');
    const audioAfter = await audioState(page);
    step(`audio ${audioBefore} before the first touch, ${audioAfter} after it`);
    if (audioAfter !== 'running') throw new Error(`the first touch should start the audio, it is ${audioAfter}`);
    const presses = await game(page, 'bubblecub_presses');
    if (presses !== '2,0') throw new Error(`two taps should be two fingers and no mouse press, the game saw ${presses}`);
    await tap(page, play, 'Play');
    await waitForScene(page, 'game', 60);
    await sleep(1500);
    await shot(page, 'level-1');

    step('the autoplay plays level 1');
    // The autoplay's run ends with its level, as on the command line: the canvas stays blank after.
    const outcome = await autoplayOutcome(page, 600);
    if (outcome !== 'won') throw new Error(`level 1 ended ${outcome}`);
    // The win is saved, then copied to IndexedDB.
    await until(page, 'the saved profile', (p) => p.evaluate(() => Module.profileSyncs > 0 && Module.profileIdle()));
    await sleep(2000);
    await until(page, 'the saved profile', (p) => p.evaluate(() => Module.profileIdle()));

    step('reloading the page');
    await page.reload();
    await enterMap(page);
    const locked = await game(page, 'bubblecub_level_locked', 'number', ['number'], [2]);
    await shot(page, 'map-after-reload');
    if (locked !== 0) throw new Error('level 2 is not open after the reload: the progress was lost');
    step('level 2 is open after the reload');
    if (problems.length) throw new Error(`the page reported errors:\n  ${problems.join('\n  ')}`);
  } finally {
    await chromium.close();
    server.close();
  }
}

run().then(
  () => console.log('browser test: passed'),
  (error) => {
    console.error(`browser test: FAILED: ${error.message}`);
    process.exit(1);
  },
);

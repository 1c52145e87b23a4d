// Shared by the browser test and the benchmark: Debian's Chromium on an emulated phone, and the
// questions the page can ask the running game.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Headless Chromium with a fresh profile (its IndexedDB included); close() removes the profile.
export async function launch(executablePath) {
  const profile = mkdtempSync(join(tmpdir(), 'bubblecub-chromium-'));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function game(page, name, type = 'string', argTypes = [], args = []) {
  return page.evaluate((n, t, at, a) => Module.ccall(n, t, at, a), name, type, argTypes, args);
}

// Waits until `check(page)` gives a true value and returns it; fails with `what` after `seconds`.
export async function until(page, what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check(page).catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}

// Waits for `scene` to be on screen and drawn; resolves to the page's clock then (ms after
// navigation), read in the page on the animation frame that saw it.
export async function waitForScene(page, scene, seconds) {
  await page.waitForFunction(
    (name) =>
      typeof Module === 'object' &&
      Module.calledRun &&
      Module.ccall('bubblecub_scene', 'string', [], []) === name &&
      Module.ccall('bubblecub_frames', 'number', [], []) > 1,
    { polling: 'raf', timeout: seconds * 1000 },
    scene,
  );
  return page.evaluate(() => performance.now());
}

// Benchmarks of the web build (scripts/web --bench):
// - headless autoplay frames per second, wasm under node against the native game, same level;
// - page load to the first drawn map in headless Chromium on the emulated phone;
// - sizes of the .wasm, the .js and the packed assets, raw and gzipped.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { launch, phone, waitForScene } from './page.mjs';
import { serve } from './server.mjs';

const { values: opts } = parseArgs({
  options: {
    native: { type: 'string' },
    site: { type: 'string' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    level: { type: 'string', default: '10' },
    runs: { type: 'string', default: '5' },
  },
});
opts.native = resolve(opts.native);
opts.site = resolve(opts.site);
const runs = Number(opts.runs);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Seconds and frames of one headless run; `extra` bounds it.
function timedRun(command, args, extra) {
  const dir = mkdtempSync(join(tmpdir(), 'bubblecub-bench-'));
  try {
    const started = process.hrtime.bigint();
    const out = execFileSync(command, [...args, '--level', opts.level, '--headless', '--autoplay', '--seed', '1',
      '--result-json', '--data-dir', dir, ...extra], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
      cwd: opts.site, // under node the packed files are read from the working folder
    });
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const result = JSON.parse(out.split('\n').filter((line) => line.startsWith('{')).pop());
    return { seconds, frames: result.frames };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Frames per second of the level's play, start-up taken out: a whole run less a two-frame run.
function framesPerSecond(command, args) {
  const whole = [], start = [];
  let frames = 0;
  for (let i = 0; i < runs; ++i) {
    const run = timedRun(command, args, []);
    whole.push(run.seconds);
    frames = run.frames;
    start.push(timedRun(command, args, ['--frames', '2']).seconds);
  }
  return { frames, fps: (frames - 2) / (median(whole) - median(start)), startup: median(start) };
}

async function pageLoad() {
  const server = await serve(opts.site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const chromium = await launch(opts.chromium);
      try {
        const page = await chromium.browser.newPage();
        await page.emulate(phone);
        await page.goto(url);
        times.push(await waitForScene(page, 'map', 90));
      } finally {
        await chromium.close();
      }
    }
  } finally {
    server.close();
  }
  return median(times);
}

function size(file) {
  const bytes = readFileSync(join(opts.site, file));
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}

const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
const native = framesPerSecond(opts.native, []);
const wasm = framesPerSecond(process.execPath, ['--no-experimental-fetch', join(opts.site, 'bubblecub.js')]);
const load = await pageLoad();
const lines = [
  `Level ${opts.level}, seed 1, headless autoplay (${native.frames} frames), median of ${runs} runs:`,
  `| build | frames/s | start-up |`,
  `|---|---|---|`,
  `| native | ${native.fps.toFixed(0)} | ${native.startup.toFixed(2)} s |`,
  `| wasm under node ${process.version} | ${wasm.fps.toFixed(0)} | ${wasm.startup.toFixed(2)} s |`,
  `wasm / native: ${(wasm.fps / native.fps).toFixed(2)}`,
  ``,
  `Page load to the first drawn map (headless Chromium, emulated phone, fresh profile): ${load.toFixed(0)} ms (median of ${runs})`,
  ``,
  `| file | raw | gzip -9 |`,
  `|---|---|---|`,
];
for (const file of ['bubblecub.wasm', 'bubblecub.js', 'bubblecub.data', 'index.html']) {
  const s = size(file);
  lines.push(`| ${file} | ${mb(s.raw)} | ${mb(s.gzip)} |`);
}
console.log(lines.join('\n'));

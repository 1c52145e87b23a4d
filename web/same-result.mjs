// The same game both ways: the wasm build's headless autoplay must end each level exactly as the
// native build's does (same result, score, shots and frames).
//   node same-result.mjs NATIVE_BINARY WASM_JS LEVEL...
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';

const [nativeBinary, wasmScript, ...levels] = process.argv.slice(2).map((arg, i) => (i < 2 ? resolve(arg) : arg));

function result(command, args, level) {
  const dir = mkdtempSync(join(tmpdir(), 'bubblecub-same-'));
  try {
    const out = execFileSync(command, [...args, '--level', level, '--headless', '--autoplay', '--seed', '1',
      '--result-json', '--data-dir', dir], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
      cwd: dirname(wasmScript), // under node the packed files are read from the working folder
    });
    return out.split('\n').filter((line) => line.startsWith('{')).pop();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

let failed = 0;
for (const level of levels) {
  const native = result(nativeBinary, [], level);
  const wasm = result(process.execPath, ['--no-experimental-fetch', wasmScript], level);
  const same = native !== undefined && native === wasm;
  console.log(`level ${level}: ${same ? 'same' : 'DIFFERENT'}\n  native ${native}\n  wasm   ${wasm}`);
  if (!same) ++failed;
}
console.log(`${levels.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

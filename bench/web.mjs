// The browser edition's figures, from Debian's Chromium (headless): the size of
// the page's files compressed (what a visitor downloads, help pages apart), the
// time from starting to load the page to its first frame on the canvas (served
// from this machine), and one frame step with ten enemies in WebAssembly.
//   node bench/web.mjs [build-web]        (scripts/bench runs it after scripts/web build)
import { readdirSync, readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { chromium } from 'playwright-core';
import { serve } from '../src/web/serve.mjs';

const folder = process.argv[2] || 'build-web';
// What the page loads: the page, its scripts, the core, pictures and sounds.
const PAGE = /^(index\.html|quillane\.(js|css)|english\.js|pako\.min\.js|quillane-core\.(js|wasm))$/;
const files = [];
for (const name of readdirSync(folder)) if (PAGE.test(name)) files.push(name);
for (const sub of ['pictures', 'sounds'])
  for (const name of readdirSync(join(folder, sub))) files.push(join(sub, name));
let raw = 0, packed = 0;
for (const file of files) {
  const bytes = readFileSync(join(folder, file));
  raw += bytes.length;
  packed += gzipSync(bytes, { level: 9 }).length;
}
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
console.log(`page files: ${files.length}, ${kb(raw)}, ${kb(packed)} compressed (gzip -9)`);

const { server, address } = await serve(folder);
const profile = mkdtempSync(join(tmpdir(), 'quillane-bench-'));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.QUILLANE_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const firsts = [];
  for (let i = 0; i < 7; i++) {
    const page = await browser.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.quillaneFirstFrame !== undefined, null, { timeout: 60000 });
    firsts.push(await page.evaluate(() => window.quillaneFirstFrame));
    await page.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`load to first frame: median ${firsts[3].toFixed(0)} ms (of 7; ${firsts[0].toFixed(0)}–${firsts[6].toFixed(0)} ms)`);
  const page = await browser.newPage();
  await page.goto(address + 'bench.html');
  await page.waitForFunction(() => window.benchResult !== undefined, null, { timeout: 300000 });
  const r = await page.evaluate(() => window.benchResult);
  console.log(`frame step with ten enemies in the browser: ${r.drawingOn.toFixed(2)} µs drawing on, ${r.drawingOff.toFixed(2)} µs drawing off`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

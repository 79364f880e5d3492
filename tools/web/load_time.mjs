// Times the browser edition's start in Debian's Chromium, headless, on this
// machine: from navigation to the first frame on the canvas, with the page's own
// marks on the way (the core compiled and started, the pictures decoded). Each
// run opens the page in a fresh browser profile, so nothing comes from a cache.
//
//   node tools/web/load_time.mjs [RUNS]     (after scripts/web build)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../../src/web/serve.mjs';

const ROOT = new URL('../../', import.meta.url).pathname;
const WEB = process.env.QUILLANE_WEB_DIR || join(ROOT, 'build-web');
const runs = Number(process.argv[2] || 7);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const { server, address } = await serve(WEB);
const results = [];
try {
  for (let i = 0; i < runs; i++) {
    const profile = mkdtempSync(join(tmpdir(), 'quillane-load-'));
    const browser = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.QUILLANE_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run'],
    });
    try {
      const page = await browser.newPage();
      await page.goto(address);
      await page.waitForFunction(() => window.quillaneFirstFrame !== undefined, null, { timeout: 30000 });
      results.push(await page.evaluate(() => ({ first: window.quillaneFirstFrame, ...window.quillane.startTimes })));
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
}
for (const key of Object.keys(results[0])) {
  const values = results.map((r) => r[key]);
  console.log(`${key.padEnd(10)} median ${median(values).toFixed(0)} ms  (${values.map((v) => v.toFixed(0)).join(' ')})`);
}

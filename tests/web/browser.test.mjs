// The browser edition in a real browser: Debian's Chromium, headless, driven by
// Playwright. The page must load cleanly, play every shipped solution opened
// from its link to the very result quillane-sim gives, turn a panel under a real
// mouse click, pause when the tab is hidden, and answer a bad link with an error and
// the title.
//
// node --test tests/web/     (after scripts/web build and the native build)
// QUILLANE_WEB_DIR and QUILLANE_SIM name other builds.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../../src/web/serve.mjs';

const ROOT = new URL('../../', import.meta.url).pathname;
const WEB = process.env.QUILLANE_WEB_DIR || join(ROOT, 'build-web');
const SIM = process.env.QUILLANE_SIM || join(ROOT, 'build', 'quillane-sim');
const SOLUTIONS = join(ROOT, 'tests', 'solutions');
const FIELD_LEFT = 10, FIELD_TOP = 52;
const GS_TITLE = 1, GS_PLAY = 4;

let server, address, profile, browser;

before(async () => {
  ({ server, address } = await serve(WEB));
  profile = mkdtempSync(join(tmpdir(), 'quillane-chromium-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QUILLANE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 800, height: 860 },
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Opens the page (with a link's code after '#'); collects what the console says
// is wrong, and waits for the first frame on the canvas.
async function openPage(code = '') {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(address + (code ? '#' + code : ''));
  await page.waitForFunction(() => window.quillaneFirstFrame !== undefined);
  return { page, errors };
}

const status = (page) => page.evaluate(() => window.quillane.status());

// The canvas's RGBA pixels of a rectangle of the client picture, as one array.
function pixels(page, x, y, w, h) {
  return page.evaluate(([x, y, w, h]) => Array.from(
    document.getElementById('game').getContext('2d').getImageData(x, y, w, h).data), [x, y, w, h]);
}

// Where a pixel of the client picture lies on the screen.
async function screenPoint(page, x, y) {
  const box = await page.locator('#game').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 371, y: box.y + (y + 0.5) * box.height / 381 };
}

// Waits for the page to draw a couple of frames.
const frames = (page, n = 3) => page.evaluate((n) => new Promise((done) => {
  const next = () => (n-- <= 0 ? done() : requestAnimationFrame(next));
  next();
}), n);

// Reads a cell of the field until it shows what is wanted, or 60 animation frames
// have passed: a click turns its panel in the game's next frame step, one click
// a step, and a busy machine may give a step several animation frames.
async function cellUntil(page, left, top, wanted) {
  let shown = await pixels(page, left + 2, top + 2, 28, 28);
  for (let i = 0; i < 60 && !wanted(shown); i++) {
    await frames(page, 1);
    shown = await pixels(page, left + 2, top + 2, 28, 28);
  }
  return shown;
}

const samePixels = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

describe('the browser edition', () => {
  test('loads with no console error and shows its first frame', async () => {
    const { page, errors } = await openPage();
    const firstFrame = await page.evaluate(() => window.quillaneFirstFrame);
    // Let the opening logo and the title run for a moment.
    await page.waitForTimeout(1500);
    assert.deepEqual(errors, []);
    const s = await status(page);
    assert.equal(s.mode, 3, 'the title mode');
    console.log(`# load to first frame: ${firstFrame.toFixed(0)} ms`);
    await page.close();
  });

  test('a malformed code in the link shows an error and the title, not a blank page', async () => {
    for (const code of ['QR1.this-is-not-a-code.AAAAAA', 'garbage', 'QS1.']) {
      const { page, errors } = await openPage(code);
      await page.waitForSelector('dialog[open]');
      const text = await page.locator('#dialog-body').textContent();
      assert.match(text, /コード|code/i, `the error for ${code}`);
      await page.click('#dialog-ok');
      await page.waitForFunction((t) => window.quillane.status().state === t, GS_TITLE);
      await frames(page);
      // The title picture, not an empty canvas: many colours on the field.
      const field = await pixels(page, FIELD_LEFT, FIELD_TOP, 352, 320);
      const colours = new Set();
      for (let i = 0; i < field.length; i += 4) colours.add((field[i] << 16) | (field[i + 1] << 8) | field[i + 2]);
      assert.ok(colours.size > 16, `the title shows for ${code} (${colours.size} colours)`);
      assert.deepEqual(errors, []);
      await page.close();
    }
  });

  test('a real mouse click on a turnable panel turns it', async () => {
    // Stage 1's map: the first cyan arrow (turned by clicks) far from every creature's start.
    const stage = readFileSync(join(ROOT, 'data', 'system', 'stages', '001.qst'));
    const map = stage.subarray(113, 113 + 156);
    const starts = [];
    for (let x = 1; x <= 11; x++)
      for (let y = 1; y <= 10; y++) if (map[12 * x + y] >= 14 && map[12 * x + y] <= 17) starts.push([x, y]);
    for (let i = 0; i < Math.min(stage[82], 10); i++) starts.push([stage[83 + 3 * i + 1] + 1, stage[83 + 3 * i + 2] + 1]);
    let cell = null;
    for (let x = 1; x <= 11 && !cell; x++)
      for (let y = 1; y <= 10 && !cell; y++) {
        const code = map[12 * x + y];
        const far = starts.every(([sx, sy]) => Math.abs(sx - x) + Math.abs(sy - y) >= 4);
        if (code >= 1 && code <= 4 && far) cell = [x, y];
      }
    assert.ok(cell, 'stage 1 has a cyan arrow away from the creatures');
    const { page, errors } = await openPage();
    await page.keyboard.press('F2');  // Game start: stage 1, READY
    await page.waitForFunction(() => window.quillane.status().mode === 1);
    await frames(page);
    const left = FIELD_LEFT + 32 * (cell[0] - 1), top = FIELD_TOP + 32 * (cell[1] - 1);
    const before = await pixels(page, left + 2, top + 2, 28, 28);
    const at = await screenPoint(page, left + 16, top + 16);
    await page.mouse.click(at.x, at.y);
    const turned = await cellUntil(page, left, top, (shown) => !samePixels(shown, before));
    assert.notDeepEqual(turned, before, 'one left click turns the arrow');
    // Three more quarter turns bring it round to where it was.
    for (let i = 0; i < 3; i++) await page.mouse.click(at.x, at.y);
    assert.deepEqual(await cellUntil(page, left, top, (shown) => samePixels(shown, before)), before,
      'four quarter turns');
    // The right button turns it back the other way.
    await page.mouse.click(at.x, at.y, { button: 'right' });
    assert.notDeepEqual(await cellUntil(page, left, top, (shown) => !samePixels(shown, before)), before,
      'a right click turns it');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a hidden tab pauses the game as a deactivated window does', async () => {
    const { page, errors } = await openPage();
    await page.keyboard.press('F2');
    await page.waitForFunction((t) => window.quillane.status().state === t, GS_PLAY, { timeout: 10000 });
    // Headless Chromium never hides a tab (no other tab, no minimising covers it):
    // the page is told as the browser tells it, by visibilitychange with
    // document.hidden and visibilityState saying so.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = await status(page);
    await page.waitForTimeout(600);
    const later = await status(page);
    assert.equal(hidden.running, 0, 'the game stops');
    assert.equal(later.frameCount, hidden.frameCount, 'no frame steps while hidden');
    assert.equal(later.state, GS_PLAY);
    await setHidden(false);
    await page.waitForFunction((n) => window.quillane.status().frameCount > n, later.frameCount);
    assert.equal((await status(page)).running, 1, 'shown again, it goes on');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('records are kept in the browser\'s storage and shown from the records menu', async () => {
    const { page, errors } = await openPage();
    // A visit with no records yet (earlier tests may have stored some).
    await page.evaluate(() => window.localStorage.removeItem('quillane.records'));
    await page.reload();
    await page.waitForFunction(() => window.quillaneFirstFrame !== undefined);
    await page.keyboard.press('F2');
    await page.waitForFunction((t) => window.quillane.status().state === t, GS_PLAY, { timeout: 10000 });
    // Reaching stage 1 in a game is a record; the page stores it when the tab is hidden.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const stored = await page.evaluate(() => window.localStorage.getItem('quillane.records'));
    assert.match(stored || '', /=stage 001; reached/);
    await page.close();

    // A new visit reads them back: stage 1 is reached, stage 2 not yet.
    const again = await openPage();
    // The menus speak the page's language: Japanese or English.
    await again.page.click('#menubar button >> text=/^(記録\\(K\\)|Records\\(K\\))$/');
    await again.page.click('#menubar button >> text=/^(記録を見る|Show the records)/');
    const shown = await again.page.textContent('#dialog-body');
    assert.match(shown, /^01 {4}- \/ - \/ -$/m);
    assert.match(shown, /^02 {2}\((まだです|not reached yet)\)$/m);
    assert.deepEqual(errors, []);
    assert.deepEqual(again.errors, []);
    await again.page.close();
  });

  test('every shipped solution opened by its link ends as quillane-sim says', async (t) => {
    const files = readdirSync(SOLUTIONS).filter((f) => f.endsWith('.qrp')).sort();
    try {
      execFileSync(SIM, ['--code', join(SOLUTIONS, files[0])], { stdio: 'ignore' });
    } catch {
      t.skip(`${SIM} writes no codes (the codes module is not built)`);
      return;
    }
    assert.equal(files.length, 30);
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(address);
    await page.waitForFunction(() => window.quillaneFirstFrame !== undefined);
    for (const file of files) {
      const path = join(SOLUTIONS, file);
      const expected = execFileSync(SIM, [path], { encoding: 'utf8' }).trim().split('\n').pop();
      const code = execFileSync(SIM, ['--code', path], { encoding: 'utf8' }).trim();
      // A new link in the same page opens it at once (and the last result line
      // goes); the replay plays at x8 to its end, where the result line shows.
      await page.evaluate((c) => { window.location.hash = c; }, code);
      await page.waitForFunction(() => window.quillane.status().watching === 1 &&
        document.getElementById('result').textContent === '');
      for (let i = 0; i < 3; i++) await page.keyboard.press(']');
      await page.waitForFunction(() => document.getElementById('result').textContent !== '',
        null, { timeout: 60000 });
      assert.equal(await page.locator('#result').textContent(), expected, file);
    }
    assert.deepEqual(errors, []);
    await page.close();
  });
});

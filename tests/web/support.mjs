// What the browser tests share: the site served on 127.0.0.1, Debian's
// chromium (over the DevTools protocol) or firefox-esr (over WebDriver BiDi)
// driven headless, the headless program variants for reference pictures and
// files, and picture comparison.
//
// Environment: ORVEX_SITE (the built site), ORVEX_BIN_DIR (the native
// build's bin/, with the -headless variants and modern.fon), ORVEX_BROWSER
// (chromium, the default, or firefox).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const siteDir = process.env.ORVEX_SITE;
export const binDir = process.env.ORVEX_BIN_DIR;
if (!siteDir || !binDir) throw new Error('ORVEX_SITE and ORVEX_BIN_DIR must be set');

// The bytes the programs must keep, as every kind of test reads them: the
// build's tests/expected/.
export const expectedBytes = (name) => fs.readFileSync(path.join(binDir, '..', 'tests', 'expected', name));
export const browserName = process.env.ORVEX_BROWSER || 'chromium';
if (!['chromium', 'firefox'].includes(browserName)) throw new Error(`no browser ${browserName}`);

// Folders for one run, removed when the test file ends.
const scratch = [];
process.on('exit', () => scratch.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));
export function scratchDir(label) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `orvex-web-${label}-`));
  scratch.push(dir);
  return dir;
}

// Python's http.server on a port of its choosing, bound to 127.0.0.1.
export async function serveSite() {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', siteDir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
  });
  server.stderr.resume();
  return { url: `http://127.0.0.1:${port}/`, close: () => server.kill() };
}

// The browser, headless. Firefox saves every download in one folder, set
// at launch: browser.downloads.
export async function launchBrowser(name = browserName) {
  const defaultViewport = { width: 1024, height: 768 };
  if (name === 'firefox') {
    const downloads = scratchDir('downloads');
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      protocol: 'webDriverBiDi',
      headless: true,
      defaultViewport,
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
        'browser.download.alwaysOpenPanel': false,
      },
    });
    browser.downloads = downloads;
    return browser;
  }
  const profile = scratchDir('profile');
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/lib/chromium/chromium', headless: true, args, defaultViewport });
}

// A program's page, loaded; keys typed go to its canvas, which has the
// focus from the start. Script errors fail the test at the next check.
// init(initArg), if given, runs in the page before the page's own scripts
// (to set window.orvex.onpresent); it may use window.toBase64(bytes).
// With downloads, the files the page offers are saved in page.downloads,
// empty at the start. device (chromium only) is one of puppeteer's
// KnownDevices, emulated: its screen, its touch and its pixel ratio.
export async function openProgram(browser, url, program, { downloads, init, initArg, device } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (device) await page.emulate(device);
  if (downloads && browser.downloads) {
    for (const f of fs.readdirSync(browser.downloads)) fs.rmSync(path.join(browser.downloads, f), { force: true });
    page.downloads = browser.downloads;
  } else if (downloads) {
    page.downloads = scratchDir('downloads');
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: page.downloads });
  }
  // Every key event the page sees, and whether the program took it; every
  // line the live region says (it keeps only the last few).
  await page.evaluateOnNewDocument(() => {
    window.spokenLog = [];
    new MutationObserver((changes) => {
      for (const change of changes)
        if (change.target.id === 'spoken') for (const node of change.addedNodes) window.spokenLog.push(node.textContent);
    }).observe(document, { childList: true, subtree: true });
    window.keyLog = [];
    window.addEventListener('keydown', (e) => window.keyLog.push({ code: e.code, taken: e.defaultPrevented }));
    window.toBase64 = (bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
  });
  if (init) await page.evaluateOnNewDocument(init, initArg);
  await page.goto(`${url}${program}.html`);
  await page.waitForFunction(() => window.orvex && (window.orvex.presents > 0 || window.orvex.exitStatus !== undefined),
    { timeout: 20000 });
  return page;
}

// Waits for a download to be complete in dir.
export async function downloaded(dir, name) {
  const file = path.join(dir, name);
  const partial = (f) => f.endsWith('.crdownload') || f.endsWith('.part');
  for (let i = 0; i < 100; ++i) {
    if (fs.existsSync(file) && !fs.readdirSync(dir).some(partial)) return fs.readFileSync(file);
    await sleep(100);
  }
  throw new Error(`${name} was not downloaded; ${dir} holds ${fs.readdirSync(dir).join(', ') || 'nothing'}`);
}

// What the live region has said so far, one entry for each time it spoke.
export function spoken(page) {
  return page.evaluate(() => window.spokenLog);
}

export function noPageErrors(page) {
  if (page.errors.length) throw new Error(`script errors on the page: ${page.errors.join('; ')}`);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The picture the page shows now, with its indices as a Buffer.
export async function pagePicture(page) {
  const p = await page.evaluate(() => {
    const p = window.orvex.picture();
    return { width: p.width, height: p.height, dac: p.dac, indices: window.toBase64(p.indices) };
  });
  return { ...p, indices: Buffer.from(p.indices, 'base64') };
}

export async function waitForExit(page, timeout = 60000) {
  await page.waitForFunction(() => window.orvex.exitStatus !== undefined, { timeout });
  return page.evaluate(() => window.orvex.exitStatus);
}

// Key script tokens (the headless variants' format) typed on the page, one
// key at a time as a person types.
const namedKeys = {
  '<enter>': 'Enter', '<esc>': 'Escape', '<bs>': 'Backspace', '<tab>': 'Tab', '<space>': 'Space',
  '<up>': 'ArrowUp', '<down>': 'ArrowDown', '<left>': 'ArrowLeft', '<right>': 'ArrowRight', '<f1>': 'F1',
};
// Bytes beyond ASCII, typed as on a keyboard that has their character: the
// key event carries the character, as a French keyboard's é key does.
const characterKeys = { '#130': { key: 'é', code: 'Digit2', windowsVirtualKeyCode: 50 } };
export async function typeScript(page, script) {
  for (const token of script.split(/\s+/).filter(Boolean)) {
    if (characterKeys[token] && browserName === 'firefox') {
      // WebDriver's key actions type any character.
      await page.keyboard.press(characterKeys[token].key);
      await sleep(20);
    } else if (characterKeys[token]) {
      const key = characterKeys[token];
      page.input ??= await page.createCDPSession();
      await page.input.send('Input.dispatchKeyEvent', { type: 'keyDown', text: key.key, ...key });
      await page.input.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
      await sleep(20);
    } else if (token.startsWith('<')) {
      if (!namedKeys[token]) throw new Error(`no browser key for ${token}`);
      // WebDriver names the space bar by its character.
      await page.keyboard.press(browserName === 'firefox' && token === '<space>' ? ' ' : namedKeys[token]);
      await sleep(20);
    } else {
      await page.keyboard.type(token, { delay: 20 });
    }
  }
}

// Key bytes a script types: extended keys (0 and a scan code) count twice.
export function scriptBytes(script) {
  let n = 0;
  for (const token of script.split(/\s+/).filter(Boolean)) {
    if (/^<(up|down|left|right|home|end|pgup|pgdn|ins|del|f\d+)>$/.test(token)) n += 2;
    else if (token.startsWith('<') || token.startsWith('#')) n += 1;
    else n += token.length;
  }
  return n;
}

// Runs a headless variant in dir (modern.fon beside it, unless font is
// false); returns its status and output.
export function runHeadless(program, args, dir, { font = true } = {}) {
  if (font) fs.copyFileSync(path.join(binDir, 'modern.fon'), path.join(dir, 'modern.fon'));
  const run = spawnSync(path.join(binDir, `${program}-headless`), args, { cwd: dir, encoding: 'utf8' });
  if (run.error) throw run.error;
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

// An indexed PNG as the headless host writes it: 8-bit palette indices.
export function readIndexedPng(file) {
  const data = fs.readFileSync(file);
  let offset = 8;
  let width = 0, height = 0, palette = null;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3) throw new Error(`${file}: not an 8-bit palette PNG`);
    } else if (type === 'PLTE') {
      palette = Array.from(body);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const indices = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? indices[y * width + x - 1] : 0;
      const b = y > 0 ? indices[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? indices[(y - 1) * width + x - 1] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      indices[y * width + x] = (row[x] + predictor) & 0xff;
    }
  }
  return { width, height, palette, indices };
}

// The headless PNG's palette holds each 6-bit DAC component as 8 bits.
export function dacAs8Bit(dac) {
  return dac.map((v) => Math.floor((v * 255 + 31) / 63));
}

// Pixels that differ between a page picture and a reference picture, and
// the first of them; `ignore(index)` leaves a pixel out.
export function pictureDifference(page, reference, ignore = () => false) {
  if (page.width !== reference.width || page.height !== reference.height)
    return { count: Infinity, first: `size ${page.width}x${page.height} against ${reference.width}x${reference.height}` };
  let count = 0, first = null;
  for (let i = 0; i < page.indices.length; ++i) {
    if (page.indices[i] === reference.indices[i] || ignore(i)) continue;
    if (count++ === 0)
      first = `(${i % page.width}, ${Math.floor(i / page.width)}): ${page.indices[i]} against ${reference.indices[i]}`;
  }
  return { count, first };
}

// Waits up to 5 s for the page to show the generator's menu as in the
// reference picture, the emblem's colours left out (it turns on its own
// time); throws with the first difference if it never does.
const emblemColours = new Set([3, 8, 13]);
export async function awaitMenu(page, reference) {
  let difference;
  for (let tries = 0; tries < 50; ++tries, await sleep(100)) {
    const shown = await pagePicture(page);
    const emblem = (i) => emblemColours.has(shown.indices[i]) || emblemColours.has(reference.indices[i]);
    difference = pictureDifference(shown, reference, emblem);
    if (difference.count === 0) return;
  }
  throw new Error(`the menu differs: ${difference.count} pixels, first at ${difference.first}`);
}

// Text screens that may differ only in the blinking cursor: every
// difference lies in the underline of one 9x16 cell.
export function sameTextScreen(page, reference) {
  const cells = new Set();
  const difference = pictureDifference(page, reference, (i) => {
    const x = i % 720, y = Math.floor(i / 720);
    if (y % 16 < 13 || y % 16 > 14) return false;
    cells.add(`${Math.floor(x / 9)},${Math.floor(y / 16)}`);
    return true;
  });
  return difference.count === 0 && cells.size <= 1 ? null : difference.first ?? `cursor lines differ in ${cells.size} cells`;
}

// The site served and a browser launched for one test file: the returned
// object's server and browser are set before its tests run.
export function useSiteAndBrowser(name = browserName) {
  const env = { server: undefined, browser: undefined };
  before(async () => {
    env.server = await serveSite();
    env.browser = await launchBrowser(name);
  });
  after(async () => {
    await env.browser?.close();
    env.server?.close();
  });
  return env;
}

// A point of the program's 640x480 picture, in the page's CSS pixels.
export async function pagePoint(page, x, y) {
  const box = await (await page.$('canvas')).boundingBox();
  return { x: box.x + ((x + 0.5) / 640) * box.width, y: box.y + ((y + 0.5) / 480) * box.height };
}

// Waits until the picture shows what `holds` looks for.
export async function awaitPicture(page, holds, what) {
  for (let tries = 0; tries < 100; ++tries, await sleep(50)) {
    const p = await pagePicture(page);
    if (holds((x, y) => p.indices[y * p.width + x])) return;
  }
  throw new Error(`the picture never showed ${what}`);
}

// The paint example's swatches along the bottom with the pen's colour
// framed (in 15 minus the colour; the others in 8): the program has reset
// its mouse driver and taken every click before.
export async function awaitSwatches(page, pen) {
  await awaitPicture(page, (at) => at(pen * 40, 448) === 15 - pen && at(pen * 40 + 5, 470) === pen,
    `the swatches with colour ${pen} picked`);
}

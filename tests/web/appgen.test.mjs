// The generator's page against the headless variant: keys typed on the
// canvas, the file it offers, and the screens it ends on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
  awaitMenu, downloaded, expectedBytes, noPageErrors, openProgram, pagePicture, readIndexedPng, runHeadless,
  sameTextScreen, scratchDir, scriptBytes, typeScript, waitForExit,
  useSiteAndBrowser,
} from './support.mjs';

const env = useSiteAndBrowser();

// The VGA Artist's application every front end types: the menu and the
// form on its first line (a Backspace and a character beyond ASCII, code
// page 437's é, in the handle), the closing page's abbreviation and comment
// on its second.
const [form, closing] = expectedBytes('vga_artist.keys').toString('latin1').trim().split('\n');

async function waitForKeysRead(page, count) {
  await page.waitForFunction((n) => window.orvex.keysRead >= n, { timeout: 30000 }, count);
}

function assertAllKeysTaken(keys) {
  const ignored = keys.filter((k) => !k.taken).map((k) => k.code);
  assert.deepEqual(ignored, [], 'keys the program reads must not also act on the page');
}

test('an application typed on the page downloads the native file byte for byte, then the credits', async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { downloads: true });
  const script = `${form} ${closing} y`;
  await typeScript(page, script);
  await page.waitForFunction(() => window.orvex.files.length > 0, { timeout: 30000 });
  assert.deepEqual(await page.evaluate(() => window.orvex.files), ['ZD-VGA.app']);
  const file = await downloaded(page.downloads, 'ZD-VGA.app');
  assert.equal(await page.evaluate(() => document.querySelector('#files a').download), 'ZD-VGA.app', 'no link kept');
  assert.equal(await page.evaluate(() => window.orvex.exitStatus), undefined, 'ended before the key after the upload text');
  await typeScript(page, 'x');
  assert.equal(await waitForExit(page), 0);
  const last = await pagePicture(page);
  assertAllKeysTaken(await page.evaluate(() => window.keyLog));
  noPageErrors(page);

  const dir = scratchDir('appgen');
  const run = runHeadless('appgen', ['--keys', `${script} x`, '--snap-exit', path.join(dir, 'exit.png')], dir);
  assert.equal(run.status, 0, run.stderr);
  assert.ok(file.equals(expectedBytes('ZD-VGA.app')), `the page's file differs:\n${file.toString('latin1')}`);
  assert.ok(file.equals(fs.readFileSync(path.join(dir, 'ZD-VGA.app'))), `the headless file differs from the page's`);
  assert.equal(sameTextScreen(last, readIndexedPng(path.join(dir, 'exit.png'))), null, 'the credits at the end');
  await page.close();
});

// The native program names the file by the abbreviation's bytes as they
// are, 0x82 'Z' then "-VGA.app"; the page reads those bytes as code page
// 437, as they show on the PC, and offers "éZ-VGA.app" with the same bytes in it.
test('an abbreviation beyond ASCII names the download by its code page 437 characters', async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { downloads: true });
  const script = `${form} #130 Z hi <space> there <enter> y`;
  await typeScript(page, script);
  await page.waitForFunction(() => window.orvex.files.length > 0, { timeout: 30000 });
  assert.deepEqual(await page.evaluate(() => window.orvex.files), ['éZ-VGA.app']);
  assert.equal(await page.evaluate(() => document.querySelector('#files a').textContent), 'éZ-VGA.app');
  const file = await downloaded(page.downloads, 'éZ-VGA.app');
  noPageErrors(page);

  const dir = scratchDir('appgen-cp437');
  const run = runHeadless('appgen', ['--keys', `${script} x`], dir);
  assert.equal(run.status, 0, run.stderr);
  const nativeName = Buffer.concat([Buffer.from([0x82]), Buffer.from('Z-VGA.app')]);
  const names = fs.readdirSync(dir, { encoding: 'buffer' });
  assert.ok(names.some((n) => n.equals(nativeName)), `no file named 0x82 Z-VGA.app: ${names.map((n) => n.toString('hex'))}`);
  const native = fs.readFileSync(Buffer.concat([Buffer.from(dir + path.sep), nativeName]));
  assert.ok(file.equals(native), `the page's file differs from the native one:\n${file.toString('latin1')}`);
  await page.close();
});

test('Esc in the first field of the form brings the menu back', async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen');
  // Tab and F1 reach the menu, which ignores them, instead of the page.
  const script = '<tab> <f1> <down> <enter> <esc>';
  await typeScript(page, script);
  await waitForKeysRead(page, scriptBytes(script));

  // The reference: the screen when the program reads its next key; the
  // page must show the same once it has drawn the menu.
  const dir = scratchDir('appgen-esc');
  const reference = path.join(dir, 'menu.png');
  runHeadless('appgen', ['--keys', `${script} <up> <enter>`, '--snap-key', `${scriptBytes(script) + 1}:${reference}`], dir);
  const expected = readIndexedPng(reference);
  await awaitMenu(page, expected);
  assertAllKeysTaken(await page.evaluate(() => window.keyLog));
  noPageErrors(page);
  await page.close();
});

test('Quit types the credits on the canvas', async () => {
  // Distinct text screens presented, the blinking cursor's lines left out:
  // the credits must show as they are typed, not only at the end.
  const init = () => {
    window.textScreens = new Set();
    window.orvex = {
      onpresent() {
        const p = window.orvex.picture();
        if (p.width !== 720) return;
        let hash = 2166136261;
        for (let i = 0; i < p.indices.length; ++i) {
          const line = Math.floor(i / 720) % 16;
          if (line !== 13 && line !== 14) hash = Math.imul(hash ^ p.indices[i], 16777619);
        }
        window.textScreens.add(hash >>> 0);
      },
    };
  };
  const page = await openProgram(env.browser, env.server.url, 'appgen', { init });
  await typeScript(page, '<up> <enter>');
  assert.equal(await waitForExit(page), 0);
  const last = await pagePicture(page);
  const screens = await page.evaluate(() => window.textScreens.size);
  noPageErrors(page);

  const dir = scratchDir('appgen-quit');
  assert.equal(runHeadless('appgen', ['--keys', '<up> <enter>', '--snap-exit', path.join(dir, 'exit.png')], dir).status, 0);
  assert.equal(sameTextScreen(last, readIndexedPng(path.join(dir, 'exit.png'))), null, 'the credits at the end');
  assert.ok(screens > 20, `only ${screens} text screens shown while the credits were typed`);
  await page.close();
});

test('an abbreviation holding "/" ends with the three failure lines and no file', async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { downloads: true });
  const script = `${form} Z/ hi <enter> y`;
  await typeScript(page, script);
  assert.equal(await waitForExit(page), 1);
  const last = await pagePicture(page);
  assert.deepEqual(await page.evaluate(() => window.orvex.files), []);
  noPageErrors(page);

  const dir = scratchDir('appgen-fail');
  const run = runHeadless('appgen', ['--keys', script, '--snap-exit', path.join(dir, 'exit.png')], dir);
  assert.equal(run.status, 1, run.stderr);
  assert.equal(sameTextScreen(last, readIndexedPng(path.join(dir, 'exit.png'))), null, 'the failure lines');
  assert.deepEqual(fs.readdirSync(page.downloads), []);
  await page.close();
});

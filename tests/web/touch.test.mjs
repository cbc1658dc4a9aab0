// The pages on touch screens, in chromium's phone and tablet emulation: the
// on-screen keys, text committed by the phone's own keyboard with no key
// codes, a tablet's hardware keyboard, a tap on the intro, and the layout
// upright and on its side.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import {
  downloaded, expectedBytes, noPageErrors, openProgram, scriptBytes, sleep, useSiteAndBrowser, waitForExit,
} from './support.mjs';

const env = useSiteAndBrowser('chromium');
const phone = KnownDevices['Pixel 5'];
const tablet = KnownDevices['iPad Mini'];

const onScreenKey = (name) => `::-p-aria([name="${name}"][role="button"])`;

// The key bytes the program reads after action(): at least one, and as
// many as come within a moment.
async function keyBytesAfter(page, action, count = 1) {
  const before = await page.evaluate(() => window.orvex.keysRead);
  await action();
  await page.waitForFunction((n) => window.orvex.keysRead >= n, { timeout: 10000 }, before + count);
  await sleep(100);
  return page.evaluate((n) => window.orvex.keyBytes.slice(n), before);
}

test('each on-screen key gives the program the bytes of its key and leaves the focus where it is', async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { device: phone });
  // The menu reads and ignores all of these but Enter, which comes last.
  const keys = [['Up', 'ArrowUp'], ['Down', 'ArrowDown'], ['Left', 'ArrowLeft'], ['Right', 'ArrowRight'],
    ['Esc', 'Escape'], ['Backspace', 'Backspace'], ['Enter', 'Enter']];
  for (const [name, key] of keys) {
    const button = await page.waitForSelector(onScreenKey(name));
    const box = await button.boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `${name} is ${box.width}x${box.height} CSS pixels`);
    const focused = await page.evaluate(() => document.activeElement.id);
    const tapped = await keyBytesAfter(page, () => button.tap());
    assert.equal(await page.evaluate(() => document.activeElement.id), focused, `${name} took the focus`);
    // In the form, Enter is the first field's way on: read all the same.
    const pressed = await keyBytesAfter(page, () => page.keyboard.press(key));
    assert.deepEqual(tapped, pressed, `${name} against the key ${key}`);
  }
  noPageErrors(page);
  await page.close();
});

// The VGA Artist's application of the other tests, as a phone types it:
// words as committed text (Input.insertText sends no key events), the
// on-screen keys for the arrows and Backspace, and for Enter in turn the
// on-screen key, the keyboard's line break and its Go.
const [form, closing] = expectedBytes('vga_artist.keys').toString('latin1').trim().split('\n');
const onScreen = { '<down>': 'Down', '<bs>': 'Backspace' };
const committed = { '<space>': ' ', '#130': 'é' };

test("a whole application typed with a phone's keyboard downloads the file byte for byte", async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { device: phone, downloads: true });
  const cdp = await page.createCDPSession();
  await page.tap('#canvas');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'a tap opens no keyboard');
  const enters = [
    () => page.tap(onScreenKey('Enter')),
    () => cdp.send('Input.insertText', { text: '\n' }),
    () => page.$eval('#typing-form', (form) => form.requestSubmit()),
  ];
  let enter = 0;
  const script = `${form} ${closing} y`;
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const read = await page.evaluate(() => window.orvex.keysRead);
    if (token === '<enter>') await enters[enter++ % enters.length]();
    else if (onScreen[token]) await page.tap(onScreenKey(onScreen[token]));
    else if (token.startsWith('<') && !committed[token]) throw new Error(`no phone key for ${token}`);
    else await cdp.send('Input.insertText', { text: committed[token] ?? token });
    await page.waitForFunction((n) => window.orvex.keysRead >= n, { timeout: 10000 }, read + scriptBytes(token));
  }
  await page.waitForFunction(() => window.orvex.files.length > 0, { timeout: 30000 });
  const file = await downloaded(page.downloads, 'ZD-VGA.app');
  assert.ok(file.equals(expectedBytes('ZD-VGA.app')), `the phone's file differs:\n${file.toString('latin1')}`);
  assert.equal(await page.evaluate(() => document.getElementById('typing').value), '', 'text left in the field');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'the keyboard closed');
  noPageErrors(page);
  await page.close();
});

test("a tablet's hardware keyboard types on the picture and in the phone's field alike", async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { device: tablet });
  const onPicture = await keyBytesAfter(page, () => page.keyboard.press('ArrowDown'));
  await page.tap('#canvas');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  assert.deepEqual(await keyBytesAfter(page, () => page.keyboard.press('ArrowDown')), onPicture);
  const typed = await keyBytesAfter(page, () => page.keyboard.type('Zed', { delay: 20 }), 3);
  assert.deepEqual(typed, [...Buffer.from('Zed')]);
  const ignored = (await page.evaluate(() => window.keyLog)).filter((k) => !k.taken);
  assert.deepEqual(ignored, [], 'keys the program reads must not also act on the page');
  noPageErrors(page);
  await page.close();
});

test("a tap on the intro's picture ends it, and Run again is in reach", async () => {
  const page = await openProgram(env.browser, env.server.url, 'bbsintro', { device: phone });
  await page.tap('#canvas');
  assert.equal(await waitForExit(page), 0);
  const again = await page.waitForSelector('#again', { visible: true });
  const box = await again.boundingBox();
  const viewport = page.viewport();
  assert.ok(box.y >= 0 && box.y + box.height <= viewport.height, `Run again at y ${box.y} of ${viewport.height}`);
  await again.tap();
  await page.waitForFunction(() => window.orvex.presents > 0 && window.orvex.exitStatus === undefined, { timeout: 20000 });
  noPageErrors(page);
  await page.close();
});

// The canvas and the on-screen keys' boxes, in CSS pixels.
function layout() {
  const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
  return {
    picture: box(document.getElementById('canvas')),
    keys: [...document.querySelectorAll('.keys button')].map(box),
    viewport: { width: innerWidth, height: innerHeight },
  };
}

function assertLayout(l, label) {
  const { picture, keys, viewport } = l;
  assert.ok(Math.abs(picture.width * 3 - picture.height * 4) <= 4, `${label}: picture ${picture.width}x${picture.height}`);
  assert.ok(picture.width > viewport.width / 2 || picture.height > viewport.height / 3, `${label}: picture too small`);
  assert.ok(picture.x >= 0 && picture.y >= 0 && picture.x + picture.width <= viewport.width &&
    picture.y + picture.height <= viewport.height, `${label}: picture leaves the screen`);
  for (const k of keys) {
    assert.ok(k.width >= 44 && k.height >= 44, `${label}: a key of ${k.width}x${k.height}`);
    const apart = k.x >= picture.x + picture.width || k.x + k.width <= picture.x ||
      k.y >= picture.y + picture.height || k.y + k.height <= picture.y;
    assert.ok(apart, `${label}: a key at (${k.x}, ${k.y}) over the picture`);
    assert.ok(k.x >= 0 && k.y >= 0 && k.x + k.width <= viewport.width && k.y + k.height <= viewport.height,
      `${label}: a key off the screen`);
  }
}

test('the picture keeps 4:3 clear of the keys upright, on its side and in full screen', async () => {
  for (const [label, device] of [['phone', phone], ['phone on its side', KnownDevices['Pixel 5 landscape']],
    ['tablet', tablet], ['tablet on its side', KnownDevices['iPad Mini landscape']]]) {
    const page = await openProgram(env.browser, env.server.url, 'appgen', { device });
    assertLayout(await page.evaluate(layout), label);
    if (label === 'phone') {
      await page.tap(onScreenKey('Full screen'));
      await page.waitForFunction(() => document.fullscreenElement?.id === 'stage', { timeout: 5000 });
      await sleep(200);
      assertLayout(await page.evaluate(layout), `${label} in full screen`);
      await page.tap(onScreenKey('Full screen'));
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    }
    noPageErrors(page);
    await page.close();
  }
});

// The pages on touch screens, in chromium's phone and tablet emulation: the
// on-screen keys, text committed by the phone's own keyboard with no key
// codes, a tablet's hardware keyboard, a tap on the intro, and the layout
// upright and on its side.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import {
  awaitPicture, awaitSwatches, downloaded, expectedBytes, noPageErrors, openProgram, pagePoint, scriptBytes, sleep, useSiteAndBrowser,
  waitForExit,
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
  let enter = 0, wordChecked = false;
  const script = `${form} ${closing} y`;
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const read = await page.evaluate(() => window.orvex.keysRead);
    if (token === '<enter>') await enters[enter++ % enters.length]();
    else if (onScreen[token]) await page.tap(onScreenKey(onScreen[token]));
    else if (token.startsWith('<') && !committed[token]) throw new Error(`no phone key for ${token}`);
    else await cdp.send('Input.insertText', { text: committed[token] ?? token });
    await page.waitForFunction((n) => window.orvex.keysRead >= n, { timeout: 10000 }, read + scriptBytes(token));
    // The first word typed (the handle, which Enter or an on-screen key
    // ends) stays in the field for the keyboard's corrections. Later words
    // may fill their field, and the program's next question empties it.
    if (!wordChecked && /^[A-Za-z]+$/.test(token)) {
      assert.equal(await page.evaluate(() => document.getElementById('typing').value), token, 'the word left the field');
      wordChecked = true;
    }
  }
  await page.waitForFunction(() => window.orvex.files.length > 0, { timeout: 30000 });
  const file = await downloaded(page.downloads, 'ZD-VGA.app');
  assert.ok(file.equals(expectedBytes('ZD-VGA.app')), `the phone's file differs:\n${file.toString('latin1')}`);
  assert.ok(wordChecked);
  const link = await page.$eval('#files a', (e) => { const r = e.getBoundingClientRect(); return [r.width, r.height]; });
  assert.ok(link[0] >= 44 && link[1] >= 44, `the download's link is ${link.join('x')}`);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'the keyboard closed');
  noPageErrors(page);
  await page.close();
});

// The phone's keyboard as it types into the field: the word stays there,
// and the program gets the difference of each change.
async function openForm(env) {
  const page = await openProgram(env.browser, env.server.url, 'appgen', { device: phone });
  // Enter on the menu's first entry: the form's first field.
  await keyBytesAfter(page, () => page.tap(onScreenKey('Enter')));
  await page.tap('#canvas');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  page.cdp = await page.createCDPSession();
  return page;
}
const bytes = (text) => [...Buffer.from(text, 'latin1')];

test("a phone keyboard's correction, composition, paste and deletion reach the program as keys", async () => {
  const page = await openForm(env);
  // An autocorrection of the word typed: Backspaces for what went, then
  // what came.
  assert.deepEqual(await keyBytesAfter(page, () => page.cdp.send('Input.insertText', { text: 'nonw' }), 4), bytes('nonw'));
  assert.equal(await page.$eval('#typing', (t) => t.value), 'nonw', 'the word left the field');
  const replaced = await keyBytesAfter(page, () => page.$eval('#typing', (t) => {
    t.setRangeText('none', 0, 4, 'end');
    t.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText', data: 'none', bubbles: true }));
  }), 2);
  assert.deepEqual(replaced, [8, ...bytes('e')]);

  // A word still being composed reaches the program before an on-screen key.
  await page.cdp.send('Input.imeSetComposition', { text: ' Zack', selectionStart: 5, selectionEnd: 5 });
  await sleep(200);
  const composed = await keyBytesAfter(page, () => page.tap(onScreenKey('Backspace')), 6);
  assert.deepEqual(composed, [...bytes(' Zack'), 8]);
  // The field starts anew: the next word is not typed again.
  await page.cdp.send('Input.insertText', { text: '' });
  assert.deepEqual(await keyBytesAfter(page, () => page.cdp.send('Input.insertText', { text: 'x' })), bytes('x'));

  // Pasted text, a line break as Enter; Ctrl+V itself is no key.
  const pasted = await keyBytesAfter(page, () => page.$eval('#typing', (t) => {
    t.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertFromPaste', data: 'ab\ncd', bubbles: true, cancelable: true }));
  }), 5);
  assert.deepEqual(pasted, [...bytes('ab'), 13, ...bytes('cd')]);
  const read = await page.evaluate(() => window.orvex.keysRead);
  await page.keyboard.down('Control');
  await page.keyboard.press('v');
  await page.keyboard.up('Control');
  await sleep(300);
  assert.equal(await page.evaluate(() => window.orvex.keysRead), read, 'Ctrl+V typed a key');

  // A deletion in the field, and with nothing left in it, cancelable or not.
  assert.deepEqual(await keyBytesAfter(page, () => page.cdp.send('Input.insertText', { text: 'q' })), bytes('q'));
  assert.deepEqual(await keyBytesAfter(page, () => page.$eval('#typing', () => document.execCommand('delete'))), [8]);
  assert.equal(await page.$eval('#typing', (t) => t.value), '');
  for (const cancelable of [true, false]) {
    const deleted = await keyBytesAfter(page, () => page.$eval('#typing', (t, c) => {
      t.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', bubbles: true, cancelable: c }));
    }, cancelable));
    assert.deepEqual(deleted, [8], `deleteContentBackward, cancelable ${cancelable}`);
  }
  noPageErrors(page);
  await page.close();
});

// Everything to tap on a touch screen, at least 44 CSS pixels each way.
test('on a touch screen Run again, Pause, Help, the download and Both programs are 44 CSS pixels', async () => {
  const page = await openProgram(env.browser, env.server.url, 'bbsintro', { device: phone });
  const size = (selector) => page.$eval(selector, (e) => { const r = e.getBoundingClientRect(); return [r.width, r.height]; });
  for (const selector of ['#pause', '#help summary', '#notes a[href="index.html"]']) {
    const [width, height] = await size(selector);
    assert.ok(width >= 44 && height >= 44, `${selector}: ${width}x${height}`);
  }
  await page.tap('#canvas');
  await waitForExit(page);
  const [width, height] = await size('#again');
  assert.ok(width >= 44 && height >= 44, `Run again: ${width}x${height}`);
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
    groups: [box(document.getElementById('pad')), box(document.getElementById('buttons'))],
    viewport: { width: innerWidth, height: innerHeight },
  };
}

function assertLayout(l, label) {
  const { picture, keys, groups, viewport } = l;
  // The largest 4:3 picture beside the keys (on its side) or above them.
  const fit = (width, height) => Math.min(width, height * 4 / 3);
  const best = viewport.width > viewport.height
    ? fit(viewport.width - groups[0].width - groups[1].width, viewport.height)
    : fit(viewport.width, viewport.height - Math.max(groups[0].height, groups[1].height));
  console.log(`${label}: the picture ${picture.width}x${picture.height}, ${(picture.width / best).toFixed(3)} of the largest`);
  assert.ok(picture.width >= 0.95 * best, `${label}: the picture is ${picture.width} wide of ${best}`);
  if (viewport.height > viewport.width) {
    const under = Math.min(...keys.map((k) => k.y)) - (picture.y + picture.height);
    assert.ok(under >= 0 && under <= 16, `${label}: the keys stand ${under} px under the picture`);
  }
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

test('a touch on the paint example\'s picture draws as the primary button', async () => {
  const page = await openProgram(env.browser, env.server.url, 'paint', { device: phone });
  // The swatches drawn: the program has reset its mouse driver, so the touch is not lost.
  await awaitSwatches(page, 15);
  const from = await pagePoint(page, 100, 300), to = await pagePoint(page, 300, 300);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 10; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 10, from.y);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  // Touch points come in whole CSS pixels: the stroke lies within a row or
  // two of 300.
  const near = (at, x) => [298, 299, 300, 301, 302].some((y) => at(x, y) === 15);
  await awaitPicture(page, (at) => near(at, 150) && near(at, 250), 'a stroke along row 300');
  noPageErrors(page);
  await page.close();
});

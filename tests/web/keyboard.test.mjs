// The keyboard alone: the keys the browser keeps, the program's keys, the
// focus cue and the hints, and a page below the picture that stays where
// it is when the focus moves.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { noPageErrors, openProgram, sleep, useSiteAndBrowser } from './support.mjs';

const env = useSiteAndBrowser();

// Key presses as the page's canvas receives them, each with the bytes the
// program must read for it; none for the browser's own keys, which the page
// must not cancel either. The menu reads and ignores all of them.
const presses = [
  [{ key: 'F5', code: 'F5' }, []],
  [{ key: 'F5', code: 'F5', ctrlKey: true }, []],
  [{ key: 'F6', code: 'F6' }, []],
  [{ key: 'F11', code: 'F11' }, []],
  [{ key: 'F12', code: 'F12' }, []],
  [{ key: 'r', code: 'KeyR', ctrlKey: true }, []],
  [{ key: 'l', code: 'KeyL', ctrlKey: true }, []],
  [{ key: 't', code: 'KeyT', ctrlKey: true }, []],
  [{ key: 'T', code: 'KeyT', ctrlKey: true, shiftKey: true }, []],
  [{ key: 'w', code: 'KeyW', ctrlKey: true }, []],
  [{ key: 'n', code: 'KeyN', ctrlKey: true }, []],
  [{ key: 'Tab', code: 'Tab', ctrlKey: true }, []],
  [{ key: 'ArrowLeft', code: 'ArrowLeft', altKey: true }, []],
  [{ key: 'ArrowRight', code: 'ArrowRight', altKey: true }, []],
  [{ key: 'z', code: 'KeyZ', altKey: true }, [0, 0x2c]],
  [{ key: 'a', code: 'KeyA', ctrlKey: true }, [1]],
  [{ key: 'F1', code: 'F1' }, [0, 0x3b]],
  [{ key: 'F10', code: 'F10' }, [0, 0x44]],
  [{ key: 'Tab', code: 'Tab' }, [9]],
  [{ key: 'Tab', code: 'Tab', shiftKey: true }, [0, 0x0f]],
  [{ key: 'ArrowLeft', code: 'ArrowLeft' }, [0, 0x4b]],
  [{ key: 'x', code: 'KeyX' }, [0x78]],
];

test("the browser's keys stay the browser's; the program's keys are the program's alone", async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen');
  const taken = await page.evaluate((presses) => {
    const canvas = document.getElementById('canvas');
    return presses.map(([init]) => !canvas.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init })));
  }, presses);
  const expected = presses.flatMap(([, bytes]) => bytes);
  await page.waitForFunction((n) => window.orvex.keysRead >= n, { timeout: 10000 }, expected.length);
  await sleep(200);
  assert.deepEqual(await page.evaluate(() => window.orvex.keyBytes), expected);
  presses.forEach(([init, bytes], i) => assert.equal(taken[i], bytes.length > 0, `${JSON.stringify(init)} taken`));
  noPageErrors(page);
  await page.close();
});

// Where the hint, the link and the focus ring stand, and which hint shows.
function focusState() {
  const box = (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
  const shown = (selector) => getComputedStyle(document.querySelector(selector)).visibility === 'visible';
  return {
    places: [...document.querySelectorAll('#notes p, #notes a, #canvas')].map(box),
    ring: getComputedStyle(document.getElementById('canvas')).outlineStyle !== 'none',
    here: shown('.here') && document.querySelector('.here').textContent,
    away: shown('.away') && document.querySelector('.away').textContent,
  };
}

test('a ring shows while the picture has the keyboard, the hints say how to leave and come back, and nothing moves', async () => {
  const page = await openProgram(env.browser, env.server.url, 'bbsintro');
  const focused = await page.evaluate(focusState);
  assert.ok(focused.ring, 'no focus ring');
  assert.match(focused.here, /F6 or Ctrl\+L/);
  assert.equal(focused.away, false);
  await page.evaluate(() => document.activeElement.blur());
  const away = await page.evaluate(focusState);
  assert.ok(!away.ring, 'a focus ring without the focus');
  assert.equal(away.here, false);
  assert.match(away.away, /Tab/);
  assert.deepEqual(away.places, focused.places, 'the page moved when the focus left the picture');

  // From the address bar, Tab comes to the picture first.
  const first = await page.evaluate(() => [...document.querySelectorAll('a[href], button, input, [tabindex]')]
    .find((e) => e.tabIndex >= 0 && e.offsetParent !== null && !e.disabled).id);
  assert.equal(first, 'canvas');

  // The first click on a link below the picture follows it.
  await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.click('#notes a[href="index.html"]')]);
  assert.match(page.url(), /index\.html$/);
  await page.close();
});

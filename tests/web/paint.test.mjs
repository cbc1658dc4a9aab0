// The paint example's page: the mouse over the picture reaches the
// program's mouse driver as the window's does (a drag draws a stroke, a
// click on a swatch picks its colour, the driver's cursor is shown) and
// the secondary button opens no menu of the browser's. (A touch drawing is
// in touch.test.mjs.)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  awaitPicture, awaitSwatches, noPageErrors, openProgram, pagePoint, sleep, useSiteAndBrowser, waitForExit,
} from './support.mjs';

const env = useSiteAndBrowser();

test('a drag with the mouse draws a stroke, a click picks a colour, and the cursor shows', async () => {
  const page = await openProgram(env.browser, env.server.url, 'paint');
  const menuKept = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    return document.querySelector('canvas').dispatchEvent(e);
  });
  assert.equal(menuKept, false, 'the browser\'s menu was not kept off the picture');
  // Swatch 10 (its colour bounds the swatches' row from 448 down), then a
  // horizontal stroke from 100 to 300 at row 200.
  // Each step waits for the program to have taken the last: the driver
  // keeps only the last press's position, so a click and the press that
  // starts the stroke within one poll would be one press at the stroke.
  await awaitSwatches(page, 15);
  const swatch = await pagePoint(page, 10 * 40 + 20, 465);
  await page.mouse.click(swatch.x, swatch.y);
  await awaitSwatches(page, 10);
  const from = await pagePoint(page, 100, 200), to = await pagePoint(page, 300, 200);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / 10, from.y);
    await sleep(30);
  }
  await page.mouse.up();
  await awaitPicture(page, (at) => at(150, 200) === 10 && at(250, 200) === 10 && at(200, 210) === 0,
    'a stroke in colour 10 along row 200');
  // The driver's cursor where the pointer rests: its fill in 15, beside it the canvas.
  const rest = await pagePoint(page, 400, 100);
  await page.mouse.move(rest.x, rest.y);
  await awaitPicture(page, (at) => at(401, 103) === 15 && at(399, 103) === 0, 'the cursor at the pointer');
  await page.keyboard.press('Escape');
  assert.equal(await waitForExit(page), 0);
  noPageErrors(page);
  await page.close();
});

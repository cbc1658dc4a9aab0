// The intro's page in chromium against the headless variant.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import {
  dacAs8Bit, noPageErrors, openProgram, pagePicture, pictureDifference, readIndexedPng,
  runHeadless, sameTextScreen, scratchDir, sleep, waitForExit,
  useSiteAndBrowser,
} from './support.mjs';

const env = useSiteAndBrowser();

// Refreshes at which the page keeps the picture it presents: the first
// line fading in, the second line, and later in the fourth.
const targets = [20, 160, 470];

test('the page presents the headless pictures of the same refreshes, and a key on the canvas ends it', async () => {
  const init = (targets) => {
    // A refresh may pass without the program drawing a frame for it: the
    // browser woke too late to present it, or presented it while the program
    // was still between erasing a frame and drawing the next (a picture with
    // nothing above the text rows), or presented the frame shown already.
    // Each may leave the program a frame further behind the refresh count:
    // counted, so that the comparison knows. Only a newly drawn frame is
    // taken.
    window.captures = { last: 0, notPresented: 0, noNewFrame: 0, taken: [] };
    let previous = null;
    window.orvex = {
      onpresent(refresh) {
        const c = window.captures;
        c.notPresented += Math.max(0, refresh - c.last - 1);
        c.last = refresh;
        const p = window.orvex.picture();
        if (!p) {
          ++c.noNewFrame;
          return;
        }
        let same = previous !== null && previous.length === p.indices.length;
        for (let i = 0; same && i < p.indices.length; ++i) same = p.indices[i] === previous[i];
        let drawn = false;
        for (let i = 0; !drawn && i < p.width * 192 && i < p.indices.length; ++i) drawn = p.indices[i] !== 0;
        previous = p.indices;
        if (same || !drawn) {
          ++c.noNewFrame;
          return;
        }
        const wanted = targets[c.taken.length];
        if (wanted === undefined || refresh < wanted) return;
        c.taken.push({
          refresh, notPresented: c.notPresented, noNewFrame: c.noNewFrame,
          width: p.width, height: p.height, dac: p.dac, indices: window.toBase64(p.indices),
        });
      },
    };
  };
  const page = await openProgram(env.browser, env.server.url, 'bbsintro', { init, initArg: targets });
  await page.waitForFunction((n) => window.captures.taken.length === n, { timeout: 60000 }, targets.length);
  const captures = await page.evaluate(() => window.captures.taken);

  // Alt+Enter switches the page to full screen and back; the program never
  // sees it.
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'stage', { timeout: 5000 });
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  await sleep(100);
  assert.equal(await page.evaluate(() => window.orvex.exitStatus), undefined, 'Alt+Enter reached the intro');

  // With the canvas not focused a key does nothing; a click gives it the
  // focus and the next key ends the intro.
  await page.evaluate(() => { window.keyLog = []; document.activeElement.blur(); });
  await page.keyboard.press('KeyX');
  await sleep(300);
  assert.equal(await page.evaluate(() => window.orvex.exitStatus), undefined, 'a key without the focus ended the intro');
  await page.click('#canvas');
  await page.keyboard.press('KeyX');
  assert.equal(await waitForExit(page), 0);
  const keys = await page.evaluate(() => window.keyLog);
  assert.deepEqual(keys.map((k) => k.taken), [false, true], 'only the key on the focused canvas is taken');
  const last = await pagePicture(page);
  // "Run again" starts the intro anew.
  await page.click('#again');
  await page.waitForFunction(() => window.orvex.presents > 0 && window.orvex.exitStatus === undefined, { timeout: 20000 });
  noPageErrors(page);

  // The reference run: every refresh a capture may show, and the screen at
  // the end.
  const dir = scratchDir('bbsintro');
  const frames = new Set();
  const behind = (c) => c.notPresented + c.noNewFrame;
  for (const c of captures) for (let j = c.refresh - behind(c); j <= c.refresh; ++j) frames.add(j);
  const args = ['--keys', `@frame=${Math.max(...frames) + 5} x`, '--snap-exit', path.join(dir, 'exit.png')];
  for (const j of frames) args.push('--snap-frame', `${j}:${path.join(dir, `frame-${j}.png`)}`);
  assert.equal(runHeadless('bbsintro', args, dir).status, 0);

  for (const c of captures) {
    const shown = { width: c.width, height: c.height, indices: Buffer.from(c.indices, 'base64') };
    // With the program never behind, the picture is that of the same refresh.
    let matched = null, firstDifference = null;
    for (let j = c.refresh; j >= c.refresh - behind(c) && matched === null; --j) {
      const reference = readIndexedPng(path.join(dir, `frame-${j}.png`));
      const difference = pictureDifference(shown, reference);
      if (difference.count === 0) {
        assert.deepEqual(dacAs8Bit(c.dac), reference.palette, `palette of refresh ${j}`);
        matched = j;
      } else {
        firstDifference ??= `${difference.count} pixels, first at ${difference.first}`;
      }
    }
    assert.notEqual(matched, null,
      `refresh ${c.refresh} (before it ${c.notPresented} not presented, ${c.noNewFrame} with no new frame): ${firstDifference}`);
  }

  assert.equal(sameTextScreen(last, readIndexedPng(path.join(dir, 'exit.png'))), null, 'the exit lines on the text screen');
  await page.close();
});

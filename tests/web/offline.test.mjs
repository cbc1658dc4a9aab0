// Each program's page alone in an empty folder, opened from disk: it runs
// with nothing but itself, and a browser that cannot run it is told why.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
  awaitMenu, noPageErrors, openProgram, pagePicture, readIndexedPng, runHeadless, sameTextScreen, scratchDir, siteDir,
  typeScript, useSiteAndBrowser, waitForExit,
} from './support.mjs';

const env = useSiteAndBrowser();

// A copy of the page in a folder of its own, as a file: URL prefix.
function alone(program) {
  const dir = scratchDir(`offline-${program}`);
  fs.copyFileSync(path.join(siteDir, `${program}.html`), path.join(dir, `${program}.html`));
  return `file://${dir}/`;
}

// The page, opened from its folder; window.requests gathers every address
// it loads.
function openAlone(program) {
  return openProgram(env.browser, alone(program), program, {
    init: () => {
      window.requests = [];
      new PerformanceObserver((list) => list.getEntries().forEach((e) => window.requests.push(e.name)))
        .observe({ type: 'resource', buffered: true });
    },
  });
}

test("the generator's page runs from a file: menu, form and the credits", async () => {
  const page = await openAlone('appgen');
  const script = '<down> <enter> <esc>';
  await typeScript(page, script);
  // The menu again, as the headless variant draws it, the emblem aside.
  const dir = scratchDir('offline-appgen-ref');
  const reference = path.join(dir, 'menu.png');
  runHeadless('appgen', ['--keys', `${script} <up> <enter>`, '--snap-key', `5:${reference}`], dir);
  const expected = readIndexedPng(reference);
  await page.waitForFunction(() => window.orvex.keysRead >= 4, { timeout: 10000 });
  await awaitMenu(page, expected);
  await typeScript(page, '<up> <enter>');
  assert.equal(await waitForExit(page), 0);
  const last = await pagePicture(page);
  const exit = path.join(dir, 'exit.png');
  runHeadless('appgen', ['--keys', `${script} <up> <enter>`, '--snap-exit', exit], dir);
  assert.equal(sameTextScreen(last, readIndexedPng(exit)), null, 'the credits at the end');
  assert.deepEqual(await page.evaluate(() => window.requests), [], 'the page loaded more than itself');
  noPageErrors(page);
  await page.close();
});

test("the intro's page runs from a file and ends with its lines", async () => {
  const page = await openAlone('bbsintro');
  await typeScript(page, 'x');
  assert.equal(await waitForExit(page), 0);
  const dir = scratchDir('offline-bbsintro-ref');
  const exit = path.join(dir, 'exit.png');
  runHeadless('bbsintro', ['--keys', '@frame=10 x', '--snap-exit', exit], dir);
  assert.equal(sameTextScreen(await pagePicture(page), readIndexedPng(exit)), null, 'the exit lines');
  assert.deepEqual(await page.evaluate(() => window.requests), [], 'the page loaded more than itself');
  noPageErrors(page);
  await page.close();
});

test('a browser that cannot run the page is told why, on the page and to screen readers', async () => {
  const page = await env.browser.newPage();
  await page.evaluateOnNewDocument(() => { delete window.DecompressionStream; });
  await page.goto(`${alone('bbsintro')}bbsintro.html`);
  const problem = await page.waitForSelector('#problem', { visible: true, timeout: 10000 });
  assert.match(await problem.evaluate((p) => p.textContent), /cannot run the program: it needs WebAssembly and DecompressionStream/);
  assert.equal(await problem.evaluate((p) => p.getAttribute('role')), 'alert');
  assert.equal(await page.evaluate(() => window.orvex.presents), 0);
  await page.close();
});

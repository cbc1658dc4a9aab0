// The pages for everyone: axe's accessibility rules and html-validate's
// recommended rules pass on the start page and both program pages; after a
// program ends the focus is on Run again; the Pause button stops and
// resumes the program's clock on both pages, and the intro starts paused
// for a user who asks for reduced motion; a hidden page presents nothing
// and its program's clock runs on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { HtmlValidate } from 'html-validate';
import { KnownDevices } from 'puppeteer-core';
import { browserName, noPageErrors, openProgram, siteDir, sleep, useSiteAndBrowser, waitForExit } from './support.mjs';

const env = useSiteAndBrowser();
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

test('html-validate finds nothing on the pages', async () => {
  const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
  for (const name of ['index.html', 'appgen.html', 'bbsintro.html']) {
    const report = await validator.validateFile(path.join(siteDir, name));
    const messages = report.results.flatMap((r) => r.messages.map((m) => `${m.ruleId} at line ${m.line}: ${m.message}`));
    assert.deepEqual(messages, [], name);
  }
});

// axe in the page, every rule it has for the WCAG levels and best practice.
async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

const devices = browserName === 'chromium' ? [['desktop', null], ['phone', KnownDevices['Pixel 5']]] : [['desktop', null]];
for (const [label, device] of devices) {
  test(`axe finds nothing on the pages (${label})`, async () => {
    const index = await env.browser.newPage();
    if (device) await index.emulate(device);
    await index.goto(env.server.url);
    assert.deepEqual(await axeViolations(index), [], 'index.html');
    await index.close();
    for (const program of ['appgen', 'bbsintro']) {
      const page = await openProgram(env.browser, env.server.url, program, { device });
      await sleep(300);
      assert.deepEqual(await axeViolations(page), [], `${program}.html`);
      await page.close();
    }
  });
}

test('after the end the focus is on Run again, with its ring', async () => {
  const page = await openProgram(env.browser, env.server.url, 'bbsintro');
  await page.keyboard.press('x');
  await waitForExit(page);
  await page.waitForFunction(() => document.activeElement.id === 'again', { timeout: 5000 });
  assert.equal(await page.evaluate(() => document.activeElement.matches(':focus-visible')), true);
  noPageErrors(page);
  await page.close();
});

// Refreshes presented, and the refresh number of the last, over ms.
async function presentsOver(page, ms) {
  const before = await page.evaluate(() => [window.orvex.presents, window.lastRefresh]);
  await sleep(ms);
  const after = await page.evaluate(() => [window.orvex.presents, window.lastRefresh]);
  return { presents: after[0] - before[0], from: before[1], to: after[1] };
}
const noteRefresh = () => { window.orvex = { onpresent: (refresh) => { window.lastRefresh = refresh; } }; };

for (const program of ['bbsintro', 'appgen']) {
  test(`Pause stops ${program}'s clock and Resume starts it where it stood`, async () => {
    const page = await openProgram(env.browser, env.server.url, program, { init: noteRefresh });
    await sleep(500);
    const pause = await page.waitForSelector('#pause');
    await pause.click();
    assert.deepEqual(await page.evaluate(() => [document.getElementById('pause').textContent,
      document.getElementById('pause').getAttribute('aria-pressed'), document.activeElement.id]), ['Resume', 'true', 'canvas']);
    await sleep(200);
    const paused = await presentsOver(page, 1000);
    assert.equal(paused.presents, 0, 'presents while paused');
    // A key typed while paused waits for the program.
    const read = await page.evaluate(() => window.orvex.keysRead);
    await page.keyboard.press('ArrowDown');
    await sleep(300);
    assert.equal(await page.evaluate(() => window.orvex.keysRead), read);
    assert.equal(await page.evaluate(() => window.orvex.exitStatus), undefined);
    await pause.click();
    assert.equal(await page.evaluate(() => document.getElementById('pause').textContent), 'Resume'.replace('Resume', 'Pause'));
    if (program === 'bbsintro') {
      assert.equal(await waitForExit(page), 0, 'the key typed while paused ends the intro');
    } else {
      const running = await presentsOver(page, 500);
      // Its clock went on from where it stopped: a second and a half paused
      // would be some 90 refreshes.
      assert.ok(running.presents > 0, 'no presents after Resume');
      assert.ok(running.to - paused.to < 60, `the clock jumped from ${paused.to} to ${running.to}`);
      await page.waitForFunction((n) => window.orvex.keysRead > n, { timeout: 5000 }, read);
    }
    noPageErrors(page);
    await page.close();
  });
}

if (browserName === 'chromium') {
  test('with reduced motion the intro starts paused, the generator does not', async () => {
    for (const [program, paused] of [['bbsintro', true], ['appgen', false]]) {
      const page = await env.browser.newPage();
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await page.goto(`${env.server.url}${program}.html`);
      await page.waitForFunction(() => window.orvex && window.orvex.presents > 0, { timeout: 20000 });
      await sleep(500);
      const state = await page.evaluate(() => [document.getElementById('pause').textContent, window.orvex.presents]);
      assert.equal(state[0], paused ? 'Resume' : 'Pause', program);
      if (paused) assert.ok(state[1] <= 2, `${state[1]} presents while paused`);
      await page.close();
    }
  });
}

test('a hidden page presents nothing while its program runs on', async () => {
  const page = await openProgram(env.browser, env.server.url, 'bbsintro', { init: noteRefresh });
  await sleep(500);
  const setHidden = (hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  };
  await page.evaluate(setHidden, true);
  await sleep(300);
  const hidden = await presentsOver(page, 1500);
  assert.equal(hidden.presents, 0, 'presents while hidden');
  await page.evaluate(setHidden, false);
  const shown = await presentsOver(page, 500);
  assert.ok(shown.presents > 20, `${shown.presents} presents once shown again`);
  // The intro went on meanwhile: some 2.3 s at 70 refreshes a second.
  assert.ok(shown.to - hidden.from > 140, `refresh ${hidden.from} to ${shown.to}`);
  noPageErrors(page);
  await page.close();
});

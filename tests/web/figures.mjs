// The pages' figures, measured in Debian's chromium (not a test: it prints,
// it checks nothing): bench/web/figures BUILD_DIR runs it; by hand, after
// tests/web/prepare BUILD_DIR:
//   ORVEX_SITE=BUILD_DIR/web/site ORVEX_BIN_DIR=BUILD_DIR/bin node BUILD_DIR/web/node/figures.mjs
// - each page's transfer size with everything it loads, every file gzipped;
// - navigation to the first picture, on a cold and on a warm cache;
// - with ORVEX_FLOOR (bench/web/floor.html; bench/web/figures sets it):
//   chromium's CPU on each program page (the intro running, the generator's
//   menu waiting) beside the floor's, a bare canvas shown a picture of the
//   same size at the same rate and scaled the same way, measured in turns
//   in one run: the sum of utime and stime of all chromium's processes from
//   /proc over ORVEX_SECONDS (10) in each of ORVEX_ROUNDS (3) rounds, and
//   the ratio of the medians. ORVEX_BEFORE_SITE adds the pages of another
//   build of the site to the same rounds, for a before and after; and the
//   intro's page told it is hidden, once a page.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, serveSite, siteDir, sleep } from './support.mjs';

const server = await serveSite();

async function loadOnce(browser, page) {
  const p = await browser.newPage();
  const loaded = new Set();
  p.on('response', (r) => loaded.add(new URL(r.url()).pathname));
  await p.goto(`${server.url}${page}`);
  await p.waitForFunction(() => window.orvex && window.orvex.firstPictureAt !== undefined, { timeout: 20000 });
  const firstPicture = await p.evaluate(() => window.orvex.firstPictureAt);
  return { p, loaded, firstPicture };
}

for (const page of ['bbsintro.html', 'appgen.html']) {
  const browser = await launchBrowser();
  const cold = await loadOnce(browser, page);
  await cold.p.close();
  const warm = [];
  for (let i = 0; i < 5; ++i) {
    const run = await loadOnce(browser, page);
    warm.push(run.firstPicture);
    await run.p.close();
  }
  let raw = 0, gzipped = 0;
  const files = [];
  for (const name of [...cold.loaded].map((n) => (n === '/' ? 'index.html' : n.slice(1)))) {
    const file = path.join(siteDir, name);
    if (!fs.existsSync(file)) continue;
    const data = fs.readFileSync(file);
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gzipped += gz;
    files.push(`${name} ${data.length} -> ${gz}`);
  }
  console.log(`${page}: ${(gzipped / 1024).toFixed(1)} KB gzipped (${(raw / 1024).toFixed(1)} KB) in ${files.length} files: ${files.join(', ')}`);
  console.log(`${page}: first picture ${cold.firstPicture.toFixed(0)} ms after navigation on a cold cache, ` +
    `${Math.min(...warm).toFixed(0)} to ${Math.max(...warm).toFixed(0)} ms warm`);
  await browser.close();
}

// CPU time of chromium's processes (the browser's and its children's), in
// clock ticks, by the --type= of their command line.
const ticksPerSecond = 100;
function chromiumTicks(rootPid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {}
  }
  const byType = {};
  const visit = (pid) => {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = (/--type=([a-z-]+)/.exec(cmdline) || [null, 'browser'])[1];
      byType[type] = (byType[type] || 0) + Number(fields[11]) + Number(fields[12]);
    } catch {}
    for (const child of children.get(pid) || []) visit(child);
  };
  visit(rootPid);
  return byType;
}

const floor = process.env.ORVEX_FLOOR;
const seconds = Number(process.env.ORVEX_SECONDS || 10);
const rounds = Number(process.env.ORVEX_ROUNDS || 3);
const loadAverage = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One measurement in a browser of its own, after a second and a half to
// settle: chromium's share of one core, by process type, and what the page
// reports (its presents, its canvas's size).
async function cpuOf(url, ready, { hidden = false } = {}) {
  const browser = await launchBrowser('chromium');
  const p = await browser.newPage();
  await p.goto(url);
  await p.waitForFunction(ready, { timeout: 20000 });
  // Headless chromium never hides a tab: the page is told it is hidden.
  if (hidden) {
    await p.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }
  await sleep(1500);
  const report = () => ({
    at: performance.now(), presents: window.orvex ? window.orvex.presents : 0,
    rows: window.orvex ? window.orvex.rowsChanged : undefined,
    shown: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  });
  const start = await p.evaluate(report);
  const before = chromiumTicks(browser.process().pid);
  await sleep(seconds * 1000);
  const after = chromiumTicks(browser.process().pid);
  const end = await p.evaluate(report);
  await browser.close();
  const span = (end.at - start.at) / 1000;
  const parts = {};
  let total = 0;
  for (const [type, ticks] of Object.entries(after)) {
    parts[type] = (ticks - (before[type] || 0)) / ticksPerSecond / span;
    total += parts[type];
  }
  const presents = end.presents - start.presents;
  return {
    total, parts, presents: presents / span, shown: end.shown, load: loadAverage(),
    rowsAPresent: end.rows === undefined ? undefined : (end.rows - start.rows) / presents,
  };
}

const percent = (share) => `${(share * 100).toFixed(1)} %`;
const describe = (m) => `${percent(m.total)} (${Object.entries(m.parts).map(([t, v]) => `${t} ${percent(v)}`).join(', ')})`;

if (!floor) {
  console.log('CPU beside the floor: not measured (ORVEX_FLOOR unset; bench/web/figures sets it)');
} else {
  // A page alone, opened from its file as it runs anywhere.
  const sites = [['page', path.resolve(siteDir)]];
  if (process.env.ORVEX_BEFORE_SITE) sites.unshift(['before', path.resolve(process.env.ORVEX_BEFORE_SITE)]);
  const cases = [
    { page: 'bbsintro.html', floor: 'intro', what: 'the intro running' },
    { page: 'appgen.html', floor: 'menu', what: "the generator's menu waiting" },
  ];
  for (const c of cases) {
    const figures = Object.fromEntries([...sites.map(([label]) => label), 'floor'].map((label) => [label, []]));
    for (let round = 0; round < rounds; ++round) {
      // The floor at the page's canvas size; on the menu, changing bands as
      // tall as the page's changed rows were on average in this round.
      let shown = null, band = null;
      for (const [label, dir] of sites) {
        const m = await cpuOf(`file://${dir}/${c.page}`, () => window.orvex && window.orvex.presents > 60);
        figures[label].push(m.total);
        shown ??= m.shown;
        if (m.rowsAPresent !== undefined) band = Math.round(m.rowsAPresent);
        console.log(`${c.page} (${label}, round ${round + 1}): chromium ${describe(m)}, ` +
          `${m.presents.toFixed(2)} presents a second` +
          (m.rowsAPresent === undefined ? '' : ` changing ${m.rowsAPresent.toFixed(0)} rows each`) +
          `, canvas ${m.shown.join('x')}, load ${m.load}`);
      }
      const query = `case=${c.floor}&shown=${shown.join('x')}` + (c.floor === 'menu' && band !== null ? `&band=${band}` : '');
      const m = await cpuOf(`file://${path.resolve(floor)}?${query}`, () => true);
      figures.floor.push(m.total);
      console.log(`floor ${query} (round ${round + 1}): chromium ${describe(m)}, load ${m.load}`);
    }
    if (c.floor === 'intro') {
      // The intro's page in a hidden tab.
      for (const [label, dir] of sites) {
        const m = await cpuOf(`file://${dir}/${c.page}`, () => window.orvex && window.orvex.presents > 60, { hidden: true });
        console.log(`${c.page} (${label}) hidden: chromium ${describe(m)}, ${m.presents.toFixed(2)} presents a second, load ${m.load}`);
      }
    }
    const floorMedian = median(figures.floor);
    for (const [label] of sites) {
      const pageMedian = median(figures[label]);
      console.log(`${c.page} (${label}), ${c.what}: chromium ${percent(pageMedian)} of one core against the floor's ` +
        `${percent(floorMedian)}: ${(pageMedian / floorMedian).toFixed(2)}x (medians of ${rounds} rounds of ${seconds} s)`);
    }
  }
}
server.close();

// The pages' figures, measured in Debian's chromium (not a test: it prints,
// it checks nothing). After tests/web/prepare BUILD_DIR:
//   ORVEX_SITE=BUILD_DIR/web/site ORVEX_BIN_DIR=BUILD_DIR/bin node BUILD_DIR/web/node/figures.mjs
// - each page's transfer size with everything it loads, every file gzipped;
// - navigation to the first picture, on a cold and on a warm cache;
// - the intro's presents a second and chromium's CPU time over 5 s, from
//   /proc, by process type.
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

// CPU time of chromium's processes (the browser's and its children's), by
// the --type= of their command line.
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

{
  const browser = await launchBrowser();
  const p = await browser.newPage();
  await p.goto(`${server.url}bbsintro.html`);
  await p.waitForFunction(() => window.orvex && window.orvex.presents > 70, { timeout: 20000 });
  const before = chromiumTicks(browser.process().pid);
  const start = await p.evaluate(() => ({ presents: window.orvex.presents, at: performance.now() }));
  await sleep(5000);
  const end = await p.evaluate(() => ({ presents: window.orvex.presents, at: performance.now() }));
  const after = chromiumTicks(browser.process().pid);
  const seconds = (end.at - start.at) / 1000;
  console.log(`bbsintro.html: ${((end.presents - start.presents) / seconds).toFixed(2)} presents a second over ${seconds.toFixed(1)} s`);
  let total = 0;
  const parts = [];
  for (const [type, ticks] of Object.entries(after)) {
    const used = (ticks - (before[type] || 0)) / ticksPerSecond / seconds;
    total += used;
    parts.push(`${type} ${(used * 100).toFixed(1)} %`);
  }
  console.log(`bbsintro.html: chromium CPU ${(total * 100).toFixed(1)} % of one core (${parts.join(', ')})`);
  await browser.close();
}
server.close();

// The picture's scaling: each shown pixel takes the share of each picture
// pixel it covers (area sampling), so that a whole multiple is exactly
// nearest neighbour, a size between two blends at most one pixel across
// each edge, and a size below the picture's own is a true average. Checked
// on the canvas's own pixels against that rule worked out here from the
// program's picture, and against what plain linear scaling would blend.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dacAs8Bit, noPageErrors, openProgram, sleep, useSiteAndBrowser } from './support.mjs';

const env = useSiteAndBrowser();

// What the page shows at once: the program's picture and the canvas.
function shown() {
  const p = window.orvex.picture();
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  return {
    width: p.width, height: p.height, dac: p.dac, indices: window.toBase64(p.indices),
    canvasWidth: canvas.width, canvasHeight: canvas.height, rgba: window.toBase64(rgba),
    css: [box.left, box.top, box.width, box.height].map((v) => v * devicePixelRatio),
  };
}

// For each shown column (or row), the picture columns it covers and the
// share of it each fills.
function areaTaps(source, size) {
  const step = source / size, taps = [];
  for (let o = 0; o < size; ++o) {
    const from = o * step, to = (o + 1) * step, list = [];
    for (let s = Math.floor(from); s < Math.min(source, to); ++s) {
      const share = (Math.min(to, s + 1) - Math.max(from, s)) / step;
      if (share > 1e-9) list.push([s, share]);
    }
    taps.push(list);
  }
  return taps;
}

// Plain linear scaling from the picture's own size: two taps each way, at
// (x + 0.5) * step - 0.5, edges held.
function linearTaps(source, size) {
  const taps = [];
  for (let o = 0; o < size; ++o) {
    const p = Math.min(Math.max((o + 0.5) * (source / size) - 0.5, 0), source - 1);
    const first = Math.floor(p), f = p - first;
    taps.push(f > 0 ? [[first, 1 - f], [Math.min(first + 1, source - 1), f]] : [[first, 1]]);
  }
  return taps;
}

// The picture through taps on both axes: colours, and whether each pixel
// mixes picture pixels of different colours.
function resample(s, columns, rows) {
  const colours = dacAs8Bit(s.dac);
  const out = new Float64Array(s.canvasWidth * s.canvasHeight * 3);
  const mixed = new Uint8Array(s.canvasWidth * s.canvasHeight);
  for (let y = 0; y < s.canvasHeight; ++y) {
    for (let x = 0; x < s.canvasWidth; ++x) {
      const seen = new Set();
      for (const [row, rowShare] of rows[y]) {
        for (const [column, share] of columns[x]) {
          const index = s.indices[row * s.width + column];
          seen.add(index);
          for (let c = 0; c < 3; ++c) out[(y * s.canvasWidth + x) * 3 + c] += colours[index * 3 + c] * rowShare * share;
        }
      }
      // Different entries may hold one colour.
      const shades = new Set([...seen].map((i) => colours.slice(i * 3, i * 3 + 3).join()));
      mixed[y * s.canvasWidth + x] = shades.size > 1 ? 1 : 0;
    }
  }
  return { out, mixed };
}

// A pixel is blended when it is none of the picture's colours.
function blendedPixels(rgba, s) {
  const colours = dacAs8Bit(s.dac);
  const palette = new Set();
  for (const i of new Set(s.indices)) palette.add(colours.slice(i * 3, i * 3 + 3).join());
  let n = 0;
  for (let i = 0; i < s.canvasWidth * s.canvasHeight; ++i)
    if (!palette.has(`${rgba[i * 4]},${rgba[i * 4 + 1]},${rgba[i * 4 + 2]}`)) ++n;
  return n;
}

// [program, window size (the picture's width is the window's less the
// ring, its height follows), what the size is]
const cases = [
  ['appgen', { width: 1288, height: 1300 }, 'whole'],      // 640x480 twice: 1280x960
  ['bbsintro', { width: 1608, height: 1300 }, 'whole'],    // 320x200 5 by 6 times: 1600x1200
  ['appgen', { width: 1032, height: 1000 }, 'between'],    // 1.6 times: 1024x768
  ['appgen', { width: 1256, height: 1100 }, 'between'],    // 1.95 times: 1248x936
  ['appgen', { width: 1448, height: 1300 }, 'between'],    // 2.25 times: 1440x1080
  ['bbsintro', { width: 1032, height: 1000 }, 'between'],  // 3.2 by 3.84 times
  ['appgen', { width: 508, height: 600 }, 'below'],        // 0.78 times: 500x375
  ['bbsintro', { width: 308, height: 400 }, 'below'],      // 0.94 by 1.13 times: 300x225
];

for (const [program, viewport, kind] of cases) {
  test(`${program} at ${viewport.width}x${viewport.height}: ${kind} whole multiples`, async () => {
    const page = await openProgram(env.browser, env.server.url, program);
    await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
    await sleep(300);
    const s = await page.evaluate(shown);
    s.indices = Buffer.from(s.indices, 'base64');
    const rgba = Buffer.from(s.rgba, 'base64');
    noPageErrors(page);
    await page.close();

    // The canvas is shown at its own size, on whole device pixels.
    assert.deepEqual(s.css.slice(2), [s.canvasWidth, s.canvasHeight]);
    assert.ok(s.css.slice(0, 2).every(Number.isInteger), `the canvas at ${s.css.slice(0, 2)}`);
    assert.ok(Math.abs(s.canvasWidth * 3 - s.canvasHeight * 4) <= 4, `${s.canvasWidth}x${s.canvasHeight}`);
    assert.equal(s.canvasWidth, viewport.width - 8, 'the picture is not as wide as the case asks');
    const whole = s.canvasWidth % s.width === 0 && s.canvasHeight % s.height === 0;
    assert.equal(whole, kind === 'whole');

    const area = resample(s, areaTaps(s.width, s.canvasWidth), areaTaps(s.height, s.canvasHeight));
    let worst = 0, where = null, beyond = 0;
    for (let i = 0; i < s.canvasWidth * s.canvasHeight; ++i) {
      let off = 0;
      for (let c = 0; c < 3; ++c) off = Math.max(off, Math.abs(rgba[i * 4 + c] - area.out[i * 3 + c]));
      off = Math.round(off * 100) / 100;  // the shares' sums, rounded
      if (off > worst) { worst = off; where = `(${i % s.canvasWidth}, ${Math.floor(i / s.canvasWidth)})`; }
      // A blend where no edge falls.
      if (off > 1 && !area.mixed[i]) ++beyond;
    }
    const blended = blendedPixels(rgba, s);
    const linear = resample(s, linearTaps(s.width, s.canvasWidth), linearTaps(s.height, s.canvasHeight));
    const linearBlended = linear.mixed.reduce((a, b) => a + b, 0);
    const figures = `${blended} pixels blended against ${linearBlended} by plain linear ` +
      `(${(blended / linearBlended).toFixed(3)}), ${beyond} off the edges, worst ${worst.toFixed(1)} at ${where}`;
    console.log(`${program} ${s.width}x${s.height} at ${s.canvasWidth}x${s.canvasHeight}: ${figures}`);
    assert.equal(beyond, 0, figures);
    if (kind === 'whole') {
      assert.equal(worst, 0, figures);
    } else if (kind === 'between') {
      // The browsers' linear step weighs the two pixels by where its taps
      // fall rather than by the area: up to a quarter of the contrast apart.
      assert.ok(worst <= 64, figures);
      assert.ok(blended <= 0.7 * linearBlended, figures);
      assert.ok(blended > 0, 'nothing to blend: the case shows nothing');
    } else {
      // The page's own average, rounded.
      assert.ok(worst <= 1, figures);
    }
  });
}

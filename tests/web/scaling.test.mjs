// The picture's scaling: nearest neighbour up to the largest whole multiple
// that fits, then linear to the shown size; exactly nearest neighbour at a
// whole multiple. Checked on the canvas's own pixels against that rule
// worked out here from the program's picture.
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

// The rule: the picture's colours scaled by whole numbers kx, ky with
// nearest neighbour, then to the canvas size with linear filtering
// (pixel centres at half-pixel positions, edges held).
function expectedPixels(s) {
  const colours = dacAs8Bit(s.dac);
  const kx = Math.max(1, Math.floor(s.canvasWidth / s.width)), ky = Math.max(1, Math.floor(s.canvasHeight / s.height));
  const sharpWidth = s.width * kx, sharpHeight = s.height * ky;
  const at = (x, y, c) => colours[s.indices[Math.floor(y / ky) * s.width + Math.floor(x / kx)] * 3 + c];
  const taps = (size, from) => {
    const p = Math.min(Math.max((size + 0.5) * (from.sharp / from.shown) - 0.5, 0), from.sharp - 1);
    const first = Math.floor(p);
    return [first, Math.min(first + 1, from.sharp - 1), p - first];
  };
  const out = new Float64Array(s.canvasWidth * s.canvasHeight * 3);
  for (let y = 0; y < s.canvasHeight; ++y) {
    const [y0, y1, fy] = taps(y, { sharp: sharpHeight, shown: s.canvasHeight });
    for (let x = 0; x < s.canvasWidth; ++x) {
      const [x0, x1, fx] = taps(x, { sharp: sharpWidth, shown: s.canvasWidth });
      for (let c = 0; c < 3; ++c) {
        const top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
        const bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
        out[(y * s.canvasWidth + x) * 3 + c] = top * (1 - fy) + bottom * fy;
      }
    }
  }
  return { out, exact: sharpWidth === s.canvasWidth && sharpHeight === s.canvasHeight };
}

// [program, window size, a whole multiple on both axes]
const cases = [
  ['appgen', { width: 1288, height: 1300 }, true],    // 640x480 twice: 1280x960
  ['bbsintro', { width: 1608, height: 1300 }, true],  // 320x200 5 by 6 times: 1600x1200
  ['appgen', { width: 1608, height: 1300 }, false],   // 2.5 times
  ['bbsintro', { width: 1366, height: 768 }, false],
  ['appgen', { width: 1366, height: 768 }, false],
];

for (const [program, viewport, whole] of cases) {
  test(`${program} at ${viewport.width}x${viewport.height}: ${whole ? 'exactly nearest neighbour' : 'sharp, then linear'}`, async () => {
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

    const { out, exact } = expectedPixels(s);
    assert.equal(exact, whole);
    let worst = 0, where = null, blended = 0;
    for (let i = 0; i < s.canvasWidth * s.canvasHeight; ++i) {
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(rgba[i * 4 + c] - out[i * 3 + c]);
        if (d > worst) { worst = d; where = `(${i % s.canvasWidth}, ${Math.floor(i / s.canvasWidth)})`; }
        if (out[i * 3 + c] % 1 !== 0) ++blended;
      }
    }
    // The browsers' linear filter weighs in sixteenths: up to 1/16 of the
    // contrast off on each axis. Plain nearest neighbour, or linear from the
    // picture's own size, is off by far more at every edge.
    assert.ok(worst <= (whole ? 0 : 34), `a colour ${worst} off at ${where}`);
    if (!whole) assert.ok(blended > 0, 'nothing to blend: the case shows nothing');
  });
}

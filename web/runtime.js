// The page's side of the page host (graphics/host_web.cpp), linked in front
// of each program's generated script: the picture and its layout, keys from
// the keyboard, the on-screen keys and the phone's own keyboard, the words
// for screen readers, standard output into the text screen, downloads of the
// files a program writes, the end of a run, and window.orvex, the page's
// face for tests:
//   presents      refreshes presented so far
//   rowsChanged   rows of the picture that had changed at those presents
//   picture()     the last picture: width, height, colours, indices (one
//                 palette index a pixel), dac (colours x 3 components, 0-63);
//                 the canvas is drawn first if it was still due
//   exitStatus    the program's exit status, undefined while it runs
//   error         why the program stopped, if it aborted
//   files         names of the files written, in order
//   keysRead      key bytes the program has read; keyBytes, those bytes
//   firstPictureAt  performance.now() of the first picture shown
//   onpresent     set by a test: called with the refresh number at each present

var orvex = window.orvex = Object.assign(window.orvex || {}, {
  presents: 0,
  rowsChanged: 0,
  exitStatus: undefined,
  files: [],
  keysRead: 0,
  keyBytes: [],
  firstPictureAt: undefined,
  picture: function () {
    if (!orvexShown) return null;
    orvexRedraw(false);
    var s = orvexShown;
    return {
      width: s.width,
      height: s.height,
      colours: s.colours,
      indices: HEAPU8.slice(s.indices, s.indices + s.width * s.height),
      dac: Array.from(HEAPU8.subarray(s.dac, s.dac + s.colours * 3))
    };
  }
});

var orvexCanvas = document.getElementById('canvas');
var orvexScreen = document.getElementById('screen');
var orvexStage = document.getElementById('stage');
var orvexTyping = document.getElementById('typing');
var orvexShown = null;
// The page's settings, from its body: what a tap on the picture does
// ("type": open the phone's keyboard; "key": a key press).
var orvexSettings = document.body.dataset;
var orvexTouch = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
document.body.classList.toggle('touch', orvexTouch);
// The help stands open but on touch screens, where it is a tap away.
document.getElementById('help').open = !orvexTouch;

// ---- Starting, or saying why not ----------------------------------------

// A page that cannot run says so over the picture.
function orvexProblem(text) {
  var problem = document.getElementById('problem');
  problem.textContent = text;
  problem.hidden = false;
}
window.addEventListener('error', function (e) {
  if (orvex.exitStatus === undefined && !orvex.firstPictureAt) orvexProblem('The program could not start: ' + e.message);
});

// The program's code is in the page itself, gzipped and in base64 (the
// script element "wasm"), so that the page runs from a file with no server.
Module.instantiateWasm = function (imports, receive) {
  if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function') {
    orvexProblem('This browser cannot run the program: it needs WebAssembly and DecompressionStream ' +
      '(chromium 80, firefox 113, Safari 16.4 or later).');
    return {};
  }
  var text = atob(document.getElementById('wasm').textContent.trim());
  var packed = new Uint8Array(text.length);
  for (var i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
  var stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(stream).arrayBuffer()
    .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
    .then(function (result) { receive(result.instance, result.module); },
          function (e) { orvexProblem('The program could not start: ' + e); });
  return {};
};

// ---- The picture -------------------------------------------------------------

// The program's picture at its own size (source), the same scaled up by
// whole numbers (sharp), and the canvas on the page at the shown size in
// device pixels. All are opaque, so that drawing one onto another is a copy;
// the shown one is desynchronized, so that its draws need not wait on the
// rest of the page's painting.
var orvexSource = document.createElement('canvas');
var orvexSourceContext = orvexSource.getContext('2d', { alpha: false });
var orvexSharp = document.createElement('canvas');
var orvexSharpContext = orvexSharp.getContext('2d', { alpha: false });
var orvexContext = orvexCanvas.getContext('2d', { alpha: false, desynchronized: true });
// Room kept around the picture for the focus ring, in CSS pixels.
var orvexRing = 4;

// The picture at 4:3, as large as its place allows, in whole device pixels
// at a whole device pixel, as the layer lays out a window (planLayout, read
// from the wasm once it is ready). The canvas's style changes only when its
// place does.
var orvexReady = false;
function orvexStarted() {
  orvexReady = true;
  orvexLayout();
}
function orvexPlan(sourceWidth, sourceHeight, width, height) {
  var p = Module['_orvex_plan_layout'](sourceWidth, sourceHeight, width, height) >> 2;
  return { x: HEAP32[p], y: HEAP32[p + 1], width: HEAP32[p + 2], height: HEAP32[p + 3],
           scaleX: HEAP32[p + 4], scaleY: HEAP32[p + 5] };
}
var orvexPlace = '';
function orvexLayout() {
  if (!orvexReady) return;
  var ratio = window.devicePixelRatio || 1;
  var box = orvexScreen.getBoundingClientRect();
  var roomWidth = Math.max(1, Math.floor((box.width - 2 * orvexRing) * ratio));
  var roomHeight = Math.max(1, Math.floor((box.height - 2 * orvexRing) * ratio));
  var plan = orvexPlan(orvexShown ? orvexShown.width : 640, orvexShown ? orvexShown.height : 480, roomWidth, roomHeight);
  var width = plan.width, height = plan.height;
  var left = Math.round(box.left * ratio + orvexRing * ratio + plan.x);
  // On an upright touch screen the picture stands at the top of its place,
  // the keys right under it; elsewhere it is centred.
  var upright = orvexTouch && window.innerHeight > window.innerWidth;
  var top = Math.round(box.top * ratio + orvexRing * ratio + (upright ? 0 : plan.y));
  var place = [left / ratio - box.left, top / ratio - box.top, width / ratio, height / ratio].join(' ');
  if (place !== orvexPlace) {
    orvexPlace = place;
    orvexCanvas.style.left = left / ratio - box.left + 'px';
    orvexCanvas.style.top = top / ratio - box.top + 'px';
    orvexCanvas.style.width = width / ratio + 'px';
    orvexCanvas.style.height = height / ratio + 'px';
  }
  if (orvexCanvas.width !== width || orvexCanvas.height !== height) {
    orvexCanvas.width = width;
    orvexCanvas.height = height;
    orvexRedraw(true);
  }
}
// The picture's place changes with the window, with full screen and when
// the lines below it grow (a download's link).
new ResizeObserver(orvexLayout).observe(orvexScreen);
window.addEventListener('resize', orvexLayout);

// The rows of the picture changed since the canvas was last drawn, first to
// last (none while first > last). They are drawn at the display's next
// frame, so that the presents between two frames cost one draw and a
// present that changes nothing costs none.
var orvexNoRows = { first: Infinity, last: -1 };
var orvexDue = orvexNoRows;
var orvexFrameAsked = false;

function orvexShowPicture(counted, refresh, firstRow, lastRow, width, height, rgba, indices, dac, colours) {
  if (firstRow <= lastRow) {
    orvex.rowsChanged += lastRow - firstRow + 1;
    orvexShown = { width: width, height: height, rgba: rgba, indices: indices, dac: dac, colours: colours };
    orvexDue = { first: Math.min(orvexDue.first, firstRow), last: Math.max(orvexDue.last, lastRow) };
    if (!orvexFrameAsked) {
      orvexFrameAsked = true;
      requestAnimationFrame(function () {
        orvexFrameAsked = false;
        orvexRedraw(false);
      });
    }
  }
  if (counted) {
    if (orvexPauseAsked === 'at the first picture') {
      orvexPauseAsked = true;
      orvexSetPaused(true);
    }
    orvex.presents++;
    if (orvex.onpresent) orvex.onpresent(refresh);
  }
}

// Puts the rows due into the source and draws them on through both steps;
// with all, or when the picture's size changed, the whole picture.
function orvexRedraw(all) {
  var s = orvexShown;
  if (!s) return;
  var first = orvexDue.first, end = orvexDue.last + 1;
  orvexDue = orvexNoRows;
  if (orvexSource.width !== s.width || orvexSource.height !== s.height) {
    orvexSource.width = s.width;
    orvexSource.height = s.height;
    first = 0;
    end = s.height;
  }
  end = Math.min(end, s.height);
  if (first < end) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, s.rgba + first * s.width * 4, (end - first) * s.width * 4);
    orvexSourceContext.putImageData(new ImageData(pixels, s.width, end - first), 0, first);
    if (orvex.firstPictureAt === undefined) orvex.firstPictureAt = performance.now();
  }
  if (all) {
    first = 0;
    end = s.height;
  }
  if (first < end) orvexScale(first, end);
}

// Sharp at every size: each shown pixel takes the share of each picture
// pixel it covers. At a whole multiple that is nearest neighbour; between
// two, nearest neighbour up to the next whole multiple (the layer's sharp
// step, planLayout's, and one more) and the browser's linear filter down
// from there, under 2:1, which blends at most one pixel across each edge;
// below the picture's own size, a true average. Only what the source's rows
// first to end (not included) reach is drawn again.
function orvexScale(first, end) {
  var width = orvexCanvas.width, height = orvexCanvas.height;
  var sourceWidth = orvexSource.width, sourceHeight = orvexSource.height;
  if (width < sourceWidth || height < sourceHeight) {
    orvexAverage(first, end);
    return;
  }
  var plan = orvexPlan(sourceWidth, sourceHeight, width, height);
  var kx = plan.scaleX + (plan.scaleX * sourceWidth < width ? 1 : 0);
  var ky = plan.scaleY + (plan.scaleY * sourceHeight < height ? 1 : 0);
  var sharpWidth = kx * sourceWidth, sharpHeight = ky * sourceHeight;
  if (sharpWidth === width && sharpHeight === height) {
    orvexContext.imageSmoothingEnabled = false;
    orvexContext.drawImage(orvexSource, 0, first, sourceWidth, end - first, 0, first * ky, width, (end - first) * ky);
    return;
  }
  var sharp = orvexSharp;
  if (sharp.width !== sharpWidth || sharp.height !== sharpHeight) {
    sharp.width = sharpWidth;
    sharp.height = sharpHeight;
    first = 0;
    end = sourceHeight;
  }
  orvexSharpContext.imageSmoothingEnabled = false;
  orvexSharpContext.drawImage(orvexSource, 0, first, sourceWidth, end - first,
                              0, first * ky, sharpWidth, (end - first) * ky);
  // The shown rows whose two linear taps, at (y + 0.5) * scale - 0.5 in the
  // sharp picture, reach a sharp row drawn again, and two more each side
  // for the browsers' rounding of the taps; drawn through a clip, so that
  // each is exactly what drawing the whole picture makes of it.
  var scale = sharpHeight / height;
  var top = Math.max(0, Math.floor((first * ky - 0.5) / scale - 0.5) - 2);
  var bottom = Math.min(height, Math.ceil((end * ky + 0.5) / scale - 0.5) + 2);
  orvexContext.save();
  orvexContext.beginPath();
  orvexContext.rect(0, top, width, bottom - top);
  orvexContext.clip();
  orvexContext.imageSmoothingEnabled = true;
  orvexContext.imageSmoothingQuality = 'low';
  orvexContext.drawImage(sharp, 0, 0, width, height);
  orvexContext.restore();
}

// Below the picture's own size (on either axis): for each shown column (or row), the source
// columns it covers, each with the share of the shown pixel it fills
// (a flat list of index, share pairs).
var orvexAreaPlan = null;
function orvexAreaTaps(source, shown) {
  var taps = [], step = source / shown;
  for (var o = 0; o < shown; ++o) {
    var from = o * step, to = Math.min(source, (o + 1) * step), list = [];
    for (var s = Math.floor(from); s < to; ++s) {
      var share = (Math.min(to, s + 1) - Math.max(from, s)) / step;
      if (share > 1e-9) list.push(Math.min(s, source - 1), share);
    }
    taps.push(list);
  }
  return taps;
}
function orvexAverage(first, end) {
  var s = orvexShown, width = orvexCanvas.width, height = orvexCanvas.height;
  var key = [s.width, s.height, width, height].join(' ');
  if (!orvexAreaPlan || orvexAreaPlan.key !== key) {
    orvexAreaPlan = { key: key, columns: orvexAreaTaps(s.width, width), rows: orvexAreaTaps(s.height, height),
                      line: new Float32Array(width * 3) };
    first = 0;
    end = s.height;
  }
  var plan = orvexAreaPlan, rgba = HEAPU8.subarray(s.rgba, s.rgba + s.width * s.height * 4);
  var step = s.height / height;
  var top = Math.max(0, Math.floor(first / step) - 1), bottom = Math.min(height, Math.ceil(end / step));
  if (top >= bottom) return;
  var out = orvexContext.createImageData(width, bottom - top), line = plan.line;
  for (var y = top; y < bottom; ++y) {
    line.fill(0);
    var rows = plan.rows[y];
    for (var r = 0; r < rows.length; r += 2) {
      var base = rows[r] * s.width * 4, rowShare = rows[r + 1];
      for (var x = 0; x < width; ++x) {
        var columns = plan.columns[x], red = 0, green = 0, blue = 0;
        for (var c = 0; c < columns.length; c += 2) {
          var i = base + columns[c] * 4, share = columns[c + 1];
          red += rgba[i] * share;
          green += rgba[i + 1] * share;
          blue += rgba[i + 2] * share;
        }
        line[x * 3] += red * rowShare;
        line[x * 3 + 1] += green * rowShare;
        line[x * 3 + 2] += blue * rowShare;
      }
    }
    var at = (y - top) * width * 4;
    for (var x2 = 0; x2 < width; ++x2, at += 4) {
      out.data[at] = line[x2 * 3] + 0.5;
      out.data[at + 1] = line[x2 * 3 + 1] + 0.5;
      out.data[at + 2] = line[x2 * 3 + 2] + 0.5;
      out.data[at + 3] = 255;
    }
  }
  orvexContext.putImageData(out, 0, top);
}

function orvexToggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (orvexStage.requestFullscreen) orvexStage.requestFullscreen().catch(function () {});
}
document.getElementById('fullscreen').addEventListener('click', orvexToggleFullscreen);

// ---- Keys ----------------------------------------------------------------------

function orvexKeyRead(count, byte) {
  orvex.keysRead = count;
  orvex.keyBytes.push(byte);
  orvexKeySaid(byte);
}

// Every key reaches the program as a key press on the canvas, where the
// page host turns it into console bytes: the on-screen keys and the text a
// phone's keyboard commits are pressed there too. Returns whether the
// program took the key.
function orvexPress(init) {
  var event = new KeyboardEvent('keydown', Object.assign({ bubbles: true, cancelable: true }, init));
  return !orvexCanvas.dispatchEvent(event);
}

// Committed text, one key for each character; a line break is Enter.
function orvexTypeText(text) {
  for (var c of text) {
    if (c === '\n' || c === '\r') orvexPress({ key: 'Enter', code: 'Enter' });
    else if (c === '\t') orvexPress({ key: 'Tab', code: 'Tab' });
    else orvexPress({ key: c });
  }
}

// The on-screen keys: a tap leaves the focus where it is (the phone's
// keyboard stays open), and a word still being composed reaches the program
// first.
document.querySelectorAll('[data-code]').forEach(function (button) {
  button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
  button.addEventListener('click', function () {
    if (orvexTyping) orvexCommitTyping();
    orvexPress({ key: button.dataset.key || button.dataset.code, code: button.dataset.code });
  });
});

// The pointer over the picture goes to the program's mouse driver: where it
// is as a share of the picture, and its buttons (a touch is the primary
// one). A page for a program that reads the mouse (data-pointer="mouse")
// keeps the browser's own uses of the pointer off the picture: no menu on
// the secondary button, no scrolling or zooming by touch.
function orvexPointerEvent(e) {
  var box = orvexCanvas.getBoundingClientRect();
  if (box.width <= 0 || box.height <= 0) return;
  var buttons = e.buttons & 7;
  if (e.pointerType !== 'mouse' && e.type !== 'pointerup' && e.type !== 'pointercancel') buttons |= 1;
  Module['_orvex_pointer']((e.clientX - box.left) / box.width, (e.clientY - box.top) / box.height, buttons);
}
['pointermove', 'pointerdown', 'pointerup', 'pointercancel'].forEach(function (type) {
  orvexCanvas.addEventListener(type, orvexPointerEvent);
});
if (orvexSettings.pointer === 'mouse') {
  orvexCanvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  orvexCanvas.style.touchAction = 'none';
}

// Keys go to the program while the picture (or, on a phone, the text field
// behind it) has the focus; it has it from the start, and a click gives it
// back. A tap opens the phone's keyboard or is a key, as the page says.
var orvexPointer = 'mouse';
orvexCanvas.addEventListener('pointerdown', function (e) { orvexPointer = e.pointerType; });
orvexCanvas.addEventListener('mousedown', function () { orvexCanvas.focus(); });
orvexCanvas.addEventListener('click', function () {
  if (orvexPointer === 'mouse') return;
  if (orvexSettings.tap === 'key') {
    orvexPress({ key: 'Enter', code: 'Enter' });
  } else if (orvexTyping) {
    // A field that has the focus already opens no keyboard when focused again.
    orvexTyping.blur();
    orvexTyping.focus({ preventScroll: true });
  }
});

// The phone's keyboard, through a text field kept out of sight. Keys with a
// key code go to the program as on the canvas. Text the keyboard puts in
// the field (typed, corrected, composed, pasted or deleted) stays there, so
// that the keyboard knows the word it works on, and the program is sent the
// difference from what it was sent before: Backspaces for what went, then
// the characters that came. A line break, the keyboard's Go and an
// on-screen key end the word: the field is emptied.
var orvexSent = '';
var orvexComposing = false, orvexCommitted = false;
function orvexSyncTyping() {
  var before = Array.from(orvexSent), after = Array.from(orvexTyping.value);
  var same = 0;
  while (same < before.length && same < after.length && before[same] === after[same]) ++same;
  for (var i = same; i < before.length; ++i) orvexPress({ key: 'Backspace', code: 'Backspace' });
  orvexTypeText(after.slice(same).join(''));
  orvexSent = orvexTyping.value;
}
function orvexClearTyping() {
  orvexTyping.value = '';
  orvexSent = '';
}
// Before an on-screen key or Enter: what the field holds, a word being
// composed too, reaches the program, and the field starts anew (which ends
// the composition).
function orvexCommitTyping() {
  orvexSyncTyping();
  if (orvexComposing) {
    orvexComposing = false;
    orvexCommitted = true;
  }
  orvexClearTyping();
}
if (orvexTyping) {
  orvexTyping.addEventListener('keydown', function (e) {
    if (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' || e.key === 'Process') return;
    // Paste is the browser's: the text comes as input.
    var paste = (e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'v' || e.key === 'V') ||
      e.shiftKey && e.key === 'Insert';
    // Backspace over the field's own text is the field's: the difference
    // goes to the program.
    if (paste || e.key === 'Backspace' && orvexTyping.value !== '') return;
    var init = {};
    for (var name of ['key', 'code', 'location', 'repeat', 'altKey', 'ctrlKey', 'shiftKey', 'metaKey']) init[name] = e[name];
    if (e.key === 'Enter') orvexCommitTyping();
    if (orvexPress(init)) e.preventDefault();
  });
  orvexTyping.addEventListener('beforeinput', function (e) {
    var type = e.inputType;
    if (type === 'insertLineBreak' || type === 'insertParagraph') {
      e.preventDefault();
      orvexCommitTyping();
      orvexTypeText('\n');
    } else if (type === 'insertFromPaste' || type === 'insertFromDrop') {
      // Pasted lines: each line break is Enter.
      var text = e.data !== null && e.data !== undefined ? e.data : e.dataTransfer ? e.dataTransfer.getData('text/plain') : '';
      e.preventDefault();
      orvexSyncTyping();
      var lines = text.replace(/\r\n?/g, '\n').split('\n');
      orvexTyping.setRangeText(lines[0], orvexTyping.selectionStart, orvexTyping.selectionEnd, 'end');
      orvexSyncTyping();
      for (var i = 1; i < lines.length; ++i) {
        orvexCommitTyping();
        orvexTypeText('\n');
        orvexTyping.value = lines[i];
        orvexSyncTyping();
      }
    } else if (type === 'deleteContentBackward' && orvexTyping.selectionStart === 0 && orvexTyping.selectionEnd === 0) {
      // Nothing in the field to take back: the Backspace is the program's.
      e.preventDefault();
      orvexPress({ key: 'Backspace', code: 'Backspace' });
    }
  });
  orvexTyping.addEventListener('input', function (e) {
    if (!e.isComposing && !orvexComposing) orvexSyncTyping();
  });
  orvexTyping.addEventListener('compositionstart', function () {
    orvexComposing = true;
    orvexCommitted = false;
  });
  orvexTyping.addEventListener('compositionend', function (e) {
    orvexComposing = false;
    // A word an on-screen key committed has reached the program already:
    // a keyboard that puts it back in the field at the end is not typing.
    var again = orvexCommitted && e.data && orvexTyping.value.endsWith(e.data);
    orvexCommitted = false;
    if (again) orvexClearTyping();
    else orvexSyncTyping();
  });
  // The keyboard's Enter or Go, when it sends no key.
  orvexTyping.form.addEventListener('submit', function (e) {
    e.preventDefault();
    orvexCommitTyping();
    orvexPress({ key: 'Enter', code: 'Enter' });
  });
}

// ---- Pause ------------------------------------------------------------------------

// The Pause button stops the program's clock (its picture stands, keys
// wait) and Resume starts it again; a program whose picture only moves
// starts paused for a user who asks for reduced motion.
var orvexPause = document.getElementById('pause');
var orvexPaused = false, orvexPauseAsked = false;
function orvexSetPaused(paused) {
  orvexPaused = paused;
  Module['_orvex_set_paused'](paused ? 1 : 0);
  orvexPause.textContent = paused ? 'Resume' : 'Pause';
  orvexPause.setAttribute('aria-pressed', paused ? 'true' : 'false');
  orvexSay(paused ? 'Paused.' : 'Resumed.');
}
orvexPause.addEventListener('pointerdown', function (e) { e.preventDefault(); });
orvexPause.addEventListener('click', function () {
  if (orvex.exitStatus === undefined && !orvex.error) orvexSetPaused(!orvexPaused);
});

function orvexShowFocus() {
  var active = document.activeElement;
  var typing = active === orvexCanvas || (!!orvexTyping && active === orvexTyping);
  document.body.classList.toggle('typing', typing && orvex.exitStatus === undefined && !orvex.error);
}
for (var orvexTarget of [orvexCanvas, orvexTyping]) {
  if (!orvexTarget) continue;
  orvexTarget.addEventListener('focus', orvexShowFocus);
  orvexTarget.addEventListener('blur', orvexShowFocus);
}
orvexCanvas.focus({ preventScroll: true });
orvexShowFocus();

// ---- Words for screen readers ----------------------------------------------

// The live region reads out the text screen's lines as they are typed and,
// in graphics mode, the words the program draws: new texts as they appear,
// the selected menu entry as it changes, the question of the field the
// program waits in with its capacity, keys typed, deleted or refused. The
// questions on the screen are also a list a reader can browse. What a text
// is, the program says through its speech hints (orvex/speech.h).
var orvexSpoken = document.getElementById('spoken');
var orvexLabels = document.getElementById('labels');
function orvexSay(text) {
  text = text.replace(/\s+/g, ' ').trim();
  if (!text) return;
  var line = document.createElement('p');
  line.textContent = text;
  orvexSpoken.appendChild(line);
  while (orvexSpoken.childNodes.length > 40) orvexSpoken.removeChild(orvexSpoken.firstChild);
}

var orvexHints = { question: -1, selected: -1, slot: null, capacities: [], motionOnly: false };
// An answer's place in a question (orvexSlot, orvexSlots everywhere in a
// text), a question that is only one (orvexEmptySlot), and none at all.
var orvexNever = /(?!)/;
var orvexSlot = orvexNever, orvexSlots = /(?!)/g, orvexEmptySlot = orvexNever, orvexOpenBlanks = /(?!)/g;
function orvexEscape(text) { return text.replace(/[\\^$.*+?()[\]{}|\/-]/g, '\\$&'); }
function orvexSpeechHints(hints) {
  orvexHints = hints;
  var slot = hints.slot;
  if (slot) {
    var open = orvexEscape(slot.open), close = orvexEscape(slot.close);
    var blanks = slot.blanks ? '[' + orvexEscape(slot.blanks) + ']*' : '';
    var kept = slot.kept ? '[' + orvexEscape(slot.kept) + ']*' : '';
    orvexSlot = new RegExp(open + blanks + kept + close);
    orvexSlots = new RegExp(open + '(' + blanks + ')(' + kept + ')' + close, 'g');
    orvexEmptySlot = new RegExp('^' + open + blanks + close + '$');
    orvexOpenBlanks = new RegExp(open + '\\s+', 'g');
  }
  // Paused once the first picture shows, so that there is one to see.
  if (hints.motionOnly && !orvexPauseAsked && matchMedia('(prefers-reduced-motion: reduce)').matches)
    orvexPauseAsked = 'at the first picture';

}

// The texts on the screen, one for each place a text began; the texts drawn
// since the last words were said; the question found where the program
// waits for a key, and the last one said; the field being answered (its
// capacity and the characters typed in it); words due for keys.
var orvexTexts = [];
var orvexDrawn = [];
var orvexQuestion = null;
var orvexQuestionSaid = null;
var orvexField = null;
var orvexKeyWords = [];
var orvexWordsDue = false;

// A text's ink: the pixels of its box in its colour once it is drawn, taken
// when the program next draws a text or waits. A text is still on the screen
// while most of its ink is.
var orvexInkDue = null;
function orvexFrame(pixels, width, height) { return HEAPU8.subarray(pixels, pixels + width * height); }
function orvexTakeInk() {
  var t = orvexInkDue;
  if (!t) return;
  orvexInkDue = null;
  var frame = orvexFrame(t.frame.pixels, t.frame.width, t.frame.height);
  var ink = [];
  for (var row = Math.max(0, t.y); row < Math.min(t.frame.height, t.y + t.height); ++row)
    for (var column = Math.max(0, t.x); column < Math.min(t.frame.width, t.x + t.width); ++column)
      if (frame[row * t.frame.width + column] === t.colour) ink.push(row * t.frame.width + column);
  t.ink = ink;
}
function orvexShows(t, frame) {
  var kept = 0;
  for (var i of t.ink) if (frame[i] === t.colour) ++kept;
  return t.ink.length > 0 && kept * 4 >= t.ink.length * 3;
}
function orvexOverlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A text drawn where another began replaces it; it is new unless it is the
// same text again (drawn over itself to change its colour). A text of more
// than one character drawn over others on its line that began elsewhere
// replaces them too, so that they are new when drawn again. Drawn in colour 0, the
// background, it only erases.
function orvexTextDrawn(text, colour, x, y, width, height, pixels, frameWidth, frameHeight) {
  orvexTakeInk();
  var fresh = true;
  var box = { x: x, y: y, width: width, height: height };
  orvexTexts = orvexTexts.filter(function (t) {
    if (t.x !== x || t.y !== y) return text.length < 2 || t.y !== y || !orvexOverlap(t, box);
    if (t.text === text) fresh = false;
    return false;
  });
  if (colour === 0) return;
  var drawn = { text: text, colour: colour, x: x, y: y, width: width, height: height, fresh: fresh, ink: [],
                frame: { pixels: pixels, width: frameWidth, height: frameHeight } };
  orvexTexts.push(drawn);
  orvexDrawn.push(drawn);
  orvexInkDue = drawn;
  orvexWordsSoon();
}

// A question's words: its answer places left out (but for what they keep,
// such as a unit).
function orvexClean(text) {
  return text.replace(orvexSlots, function (slot, blanks, kept) {
    return kept ? slot[0] + kept + slot[slot.length - 1] : ' ';
  }).replace(orvexOpenBlanks, function (m) { return m[0]; });
}

// Texts drawn one after another in one colour that continue each other
// (on the same line, or on the next line of a question that holds no
// answer yet) are one phrase.
function orvexPhrases(texts) {
  var phrases = [], last = null;
  for (var t of texts) {
    var continues = last && t.colour === last.colour &&
      ((t.y === last.y && t.x >= last.x + last.width - 1) ||
       (t.y > last.y && t.y - last.y <= last.height + 8 && !orvexSlot.test(last.text)));
    if (continues) phrases[phrases.length - 1] += (t.y === last.y ? '' : ' ') + t.text;
    else phrases.push(t.text);
    last = t;
  }
  return phrases.map(orvexClean).map(function (p) { return p.replace(/\s+/g, ' ').trim(); })
    .filter(function (p) { return p; });
}

// The questions on the screen, top to bottom, as the list a reader can
// browse; the one being answered is marked.
function orvexQuestions() {
  return orvexTexts.filter(function (t) { return t.colour === orvexHints.question; })
    .sort(function (a, b) { return a.y - b.y || a.x - b.x; });
}
function orvexListLabels(current) {
  if (!orvexLabels) return;
  var phrases = orvexPhrases(orvexQuestions());
  var items = orvexLabels.children;
  var same = items.length === phrases.length && phrases.every(function (p, i) { return items[i].textContent === p; });
  if (!same) {
    orvexLabels.textContent = '';
    for (var p of phrases) {
      var item = document.createElement('li');
      item.textContent = p;
      orvexLabels.appendChild(item);
    }
  }
  for (var i = 0; i < items.length; ++i) {
    if (items[i].textContent === current) items[i].setAttribute('aria-current', 'true');
    else items[i].removeAttribute('aria-current');
  }
}

// The program waits for a key with its pen at (x, y): texts whose ink is
// gone from the frame buffer are forgotten, and the question is the label
// on the pen's line, with the lines before it that lead up to it (and, on a
// further line of a long answer, the question that answer began under).
function orvexWaiting(x, y, pixels, width, height) {
  orvexTakeInk();
  var frame = orvexFrame(pixels, width, height);
  orvexTexts = orvexTexts.filter(function (t) { return orvexShows(t, frame); });
  orvexQuestion = { at: -1, phrase: '', x: x, y: y };
  if (orvexHints.question >= 0) {
    var labels = orvexQuestions();
    var near = function (i) { return i > 0 && labels[i].y - labels[i - 1].y <= labels[i - 1].height + 8; };
    // The last label begun at or above the pen whose box holds it.
    var at = -1;
    labels.forEach(function (t, i) { if (t.x <= x && t.y <= y && y < t.y + t.height) at = i; });
    if (at >= 0) {
      while (orvexEmptySlot.test(labels[at].text.trim()) && near(at) && orvexSlot.test(labels[at - 1].text)) --at;
      var first = at;
      while (near(first) && !orvexSlot.test(labels[first - 1].text)) --first;
      orvexQuestion.at = labels[first].y;
      orvexQuestion.phrase = orvexPhrases(labels.slice(first, at + 1))[0] || '';
    }
  }
  orvexWordsSoon();
}

// Words are said once the program yields to the page, so that a screen's
// texts are said together.
function orvexWordsSoon() {
  if (orvexWordsDue) return;
  orvexWordsDue = true;
  setTimeout(orvexSayWords, 0);
}

function orvexCharacterWord(c) { return c === ' ' ? 'space' : c; }

function orvexSayWords() {
  orvexWordsDue = false;
  var drawn = orvexDrawn;
  orvexDrawn = [];
  var words = orvexKeyWords;
  orvexKeyWords = [];
  // New texts, but for questions, which are said one at a time as the
  // program waits under them (and are in the list); a single character is
  // a key typed into a field, which may fill it.
  var run = [];
  for (var t of drawn.filter(function (t) { return t.fresh && t.colour !== orvexHints.question; })) {
    if (t.text.length === 1) {
      words = words.concat(orvexPhrases(run));
      run = [];
      words.push(orvexCharacterWord(t.text));
      if (orvexField) {
        orvexField.typed.push(t.text);
        if (orvexField.capacity > 1 && orvexField.typed.length === orvexField.capacity) words.push('full');
      }
    } else {
      run.push(t);
    }
  }
  words = words.concat(orvexPhrases(run));
  // The selected entry, as it stands once the screen is drawn.
  var selected = orvexPhrases(drawn.filter(function (t) {
    return t.colour === orvexHints.selected && t.text.length > 1 && orvexTexts.indexOf(t) >= 0;
  }));
  for (var entry of selected) words.push(entry + ', selected');
  // The question, when the program has come to another field, with what
  // the field holds when the pen stands at its start.
  var question = orvexQuestion, said = orvexQuestionSaid;
  orvexQuestion = null;
  if (question && !question.phrase) {
    orvexQuestionSaid = null;
    orvexField = null;
    orvexListLabels(null);
  } else if (question && (!said || question.at !== said.at || question.phrase !== said.phrase)) {
    var capacity = orvexHints.capacities.find(function (c) { return c[0] === question.x && c[1] === question.y; });
    var phrase = question.phrase;
    if (capacity) phrase += ', up to ' + capacity[2] + (capacity[2] === 1 ? ' character' : ' characters');
    if (words[words.length - 1] !== phrase) words.push(phrase);
    orvexQuestionSaid = question;
    orvexField = { capacity: capacity ? capacity[2] : 0, typed: [] };
    // The keyboard's word belongs to the field left.
    if (orvexTyping && !orvexComposing) orvexClearTyping();
    orvexListLabels(question.phrase);
  } else if (question) {
    orvexListLabels(question.phrase);
  }
  orvexSay(words.map(function (w, i) { return i < words.length - 1 && !/[.!?:,]$/.test(w) ? w + '.' : w; }).join(' '));
}

// A key the program read: Backspace in a field says what it took back.
function orvexKeySaid(byte) {
  if (byte !== 8 || !orvexField || orvexField.capacity === 1) return;
  var gone = orvexField.typed.pop();
  orvexKeyWords.push(gone === undefined ? 'Backspace, nothing to delete' : orvexCharacterWord(gone) + ' deleted');
  orvexWordsSoon();
}

// A key the program could not be given: its character is not in the code
// page.
function orvexKeyRefused(key) {
  orvexKeyWords.push(key + ' cannot be typed');
  orvexWordsSoon();
}

// A mode set clears the screen.
function orvexModeChanged() {
  orvexTexts = [];
  orvexInkDue = null;
  orvexQuestionSaid = null;
  orvexField = null;
  orvexListLabels(null);
}

// ---- Standard output -----------------------------------------------------------

// Standard output, one byte at a time as the program writes it, to the text
// screen; whole lines also to the browser's console and the live region.
// Backspace takes back the character before it, a carriage return the line.
var orvexLine = '';
function orvexEndLine() {
  console.log(orvexLine);
  orvexSay(orvexLine);
  orvexLine = '';
}
Module.stdout = function (byte) {
  var character = Module['_orvex_console_byte'](byte);
  if (byte === 10) orvexEndLine();
  else if (byte === 13) orvexLine = '';
  else if (byte === 8) orvexLine = orvexLine.slice(0, -1);
  else if (byte !== 7) orvexLine += String.fromCodePoint(character);
};

// ---- Files -----------------------------------------------------------------------

// A file is complete once it has been renamed to its name (the programs
// write a temporary file and rename it); it is then offered as a download
// at once, and its link stays on the page. The file is read after the
// rename has returned.
function orvexOfferFile(path) {
  var name = path.split('/').pop();
  var data = FS.readFile(path);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
  link.download = name;
  link.textContent = name;
  var item = document.createElement('li');
  item.appendChild(link);
  item.appendChild(document.createTextNode(' (' + data.length + ' bytes)'));
  document.getElementById('files').appendChild(item);
  orvex.files.push(name);
  orvexSay(name + ' is offered as a download; its link is below the picture.');
  link.click();
}

// The names the programs give files are bytes of code page 437, as on the
// PC: the system calls read them so (the byte 0x82 then "Z-VGA.app" is
// "éZ-VGA.app", on the page and in the download) rather than as UTF-8.
function orvexFileName(pointer) {
  var name = '';
  for (var byte; (byte = HEAPU8[pointer]) !== 0; ++pointer)
    name += String.fromCodePoint(Module['_orvex_code_page_character'](byte));
  return name;
}

Module.preRun = (Module.preRun || []).concat(function () {
  SYSCALLS.getStr = orvexFileName;
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    rename.call(FS, oldPath, newPath);
    setTimeout(function () { orvexOfferFile(newPath); }, 0);
  };
});

// ---- The end of a run ------------------------------------------------------------

// The canvas keeps the last screen; the page says so and offers to run the
// program again. Full screen ends, so that the button can be seen.
function orvexEnded(message) {
  if (orvexLine) orvexEndLine();
  orvexSayWords();
  var ended = document.getElementById('ended');
  document.getElementById('ended-text').textContent = message;
  ended.hidden = false;
  document.getElementById('hint').hidden = true;
  document.querySelectorAll('[data-code]').forEach(function (button) { button.disabled = true; });
  orvexPause.disabled = true;
  // The focus goes on to the one thing left to do.
  document.getElementById('again').focus({ preventScroll: true });
  orvexShowFocus();
  if (document.fullscreenElement) document.exitFullscreen();
  orvexSay(message + ' Run again: the button below the picture.');
}
document.getElementById('again').addEventListener('click', function () { location.reload(); });

Module.onExit = function (status) {
  orvex.exitStatus = status;
  orvexEnded('The program has ended' + (status ? ' (status ' + status + ').' : '.'));
};
Module.onAbort = function (reason) {
  orvex.error = String(reason || 'unknown reason');
  orvexEnded('The program stopped: ' + reason);
};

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
// ("type": open the phone's keyboard; "key": a key press), and the colours
// of the lit menu entry and of the questions, if the program has them.
var orvexSettings = document.body.dataset;
var orvexTouch = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
document.body.classList.toggle('touch', orvexTouch);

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
// at a whole device pixel (the window host's rule, scaler.cpp planLayout).
// The canvas's style changes only when its place does.
var orvexPlace = '';
function orvexLayout() {
  var ratio = window.devicePixelRatio || 1;
  var box = orvexScreen.getBoundingClientRect();
  var roomWidth = Math.max(1, Math.floor((box.width - 2 * orvexRing) * ratio));
  var roomHeight = Math.max(1, Math.floor((box.height - 2 * orvexRing) * ratio));
  var width, height;
  if (roomWidth * 3 >= roomHeight * 4) {
    height = roomHeight;
    width = Math.min(roomWidth, Math.floor((roomHeight * 4 + 1) / 3));
  } else {
    width = roomWidth;
    height = Math.min(roomHeight, Math.floor((roomWidth * 3 + 2) / 4));
  }
  var left = Math.round(box.left * ratio + orvexRing * ratio + (roomWidth - width) / 2);
  // On an upright touch screen the picture stands at the top, the keys at
  // the bottom; elsewhere it is centred.
  var upright = orvexTouch && box.height > box.width;
  var top = Math.round(box.top * ratio + orvexRing * ratio + (upright ? 0 : (roomHeight - height) / 2));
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

// Sharp at every size: nearest neighbour up to the largest whole multiple
// of the picture that fits, then linear for the rest; exactly nearest
// neighbour when the shown size is a whole multiple. Only what the source's
// rows first to end (not included) reach is drawn again.
function orvexScale(first, end) {
  var width = orvexCanvas.width, height = orvexCanvas.height;
  var sourceWidth = orvexSource.width, sourceHeight = orvexSource.height;
  var ky = Math.max(1, Math.floor(height / sourceHeight));
  var sharpWidth = Math.max(1, Math.floor(width / sourceWidth)) * sourceWidth, sharpHeight = ky * sourceHeight;
  if (sharpWidth === width && sharpHeight === height) {
    orvexContext.imageSmoothingEnabled = false;
    orvexContext.drawImage(orvexSource, 0, first, sourceWidth, end - first, 0, first * ky, width, (end - first) * ky);
    return;
  }
  var sharp = orvexSource;
  if (sharpWidth !== sourceWidth || sharpHeight !== sourceHeight) {
    sharp = orvexSharp;
    if (sharp.width !== sharpWidth || sharp.height !== sharpHeight) {
      sharp.width = sharpWidth;
      sharp.height = sharpHeight;
      first = 0;
      end = sourceHeight;
    }
    orvexSharpContext.imageSmoothingEnabled = false;
    orvexSharpContext.drawImage(orvexSource, 0, first, sourceWidth, end - first,
                                0, first * ky, sharpWidth, (end - first) * ky);
  }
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

function orvexToggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (orvexStage.requestFullscreen) orvexStage.requestFullscreen().catch(function () {});
}
document.getElementById('fullscreen').addEventListener('click', orvexToggleFullscreen);

// ---- Keys ----------------------------------------------------------------------

function orvexKeyRead(count, byte) {
  orvex.keysRead = count;
  orvex.keyBytes.push(byte);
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
// keyboard stays open).
document.querySelectorAll('[data-code]').forEach(function (button) {
  button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
  button.addEventListener('click', function () {
    orvexPress({ key: button.dataset.key || button.dataset.code, code: button.dataset.code });
  });
});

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
// key code go to the program as on the canvas; text committed without one
// (insertText, the end of a composition) is typed character by character,
// and the field stays empty.
if (orvexTyping) {
  orvexTyping.addEventListener('keydown', function (e) {
    if (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' || e.key === 'Process') return;
    var init = {};
    for (var name of ['key', 'code', 'location', 'repeat', 'altKey', 'ctrlKey', 'shiftKey', 'metaKey']) init[name] = e[name];
    if (orvexPress(init)) e.preventDefault();
  });
  orvexTyping.addEventListener('beforeinput', function (e) {
    if (e.isComposing || !e.cancelable || e.inputType === 'insertCompositionText') return;
    if (e.inputType === 'insertText' || e.inputType === 'insertReplacementText') orvexTypeText(e.data || '');
    else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') orvexTypeText('\n');
    else if (e.inputType === 'deleteContentBackward') orvexPress({ key: 'Backspace', code: 'Backspace' });
    e.preventDefault();
  });
  // Text the browser put in the field all the same.
  orvexTyping.addEventListener('input', function (e) {
    if (e.isComposing || !orvexTyping.value) return;
    orvexTypeText(orvexTyping.value);
    orvexTyping.value = '';
  });
  orvexTyping.addEventListener('compositionend', function (e) {
    orvexTypeText(e.data || '');
    orvexTyping.value = '';
  });
  // The keyboard's Enter or Go, when it sends no key.
  orvexTyping.form.addEventListener('submit', function (e) {
    e.preventDefault();
    orvexPress({ key: 'Enter', code: 'Enter' });
  });
}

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
orvexLayout();

// ---- Words for screen readers ----------------------------------------------

// The live region reads out the text screen's lines as they are typed and,
// in graphics mode, the words the program draws: new texts as they appear,
// the lit menu entry as it changes, and the question of the field the
// program waits in.
var orvexSpoken = document.getElementById('spoken');
function orvexSay(text) {
  text = text.replace(/\s+/g, ' ').trim();
  if (!text) return;
  var line = document.createElement('p');
  line.textContent = text;
  orvexSpoken.appendChild(line);
  while (orvexSpoken.childNodes.length > 40) orvexSpoken.removeChild(orvexSpoken.firstChild);
}

var orvexLitColour = orvexSettings.litColour === undefined ? -1 : Number(orvexSettings.litColour);
var orvexQuestionColour = orvexSettings.questionColour === undefined ? -1 : Number(orvexSettings.questionColour);
// The texts on the screen, one for each place a text began; the texts drawn
// since the last words were said; the question found where the program
// waits for a key, and the last one said.
var orvexTexts = [];
var orvexDrawn = [];
var orvexQuestion = null;
var orvexQuestionSaid = null;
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

// A text drawn where another began replaces it; it is new unless it is the
// same text again (drawn over itself to change its colour). Drawn in colour
// 0, the background, it only erases.
function orvexTextDrawn(text, colour, x, y, width, height, pixels, frameWidth, frameHeight) {
  orvexTakeInk();
  var fresh = true;
  orvexTexts = orvexTexts.filter(function (t) {
    if (t.x !== x || t.y !== y) return true;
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

// The answer brackets of a label, "(     )" or "(    -      )", hold no words.
var orvexAnswer = /\([\s-]*K?\)/;
function orvexClean(text) {
  return text.replace(/\([\s-]*\)/g, ' ').replace(/\(\s+/g, '(');
}

// Texts drawn one after another in one colour that continue each other
// (on the same line, or on the next line of a label that holds no answer
// yet) are one phrase.
function orvexPhrases(texts) {
  var phrases = [], last = null;
  for (var t of texts) {
    var continues = last && t.colour === last.colour &&
      ((t.y === last.y && t.x >= last.x + last.width - 1) ||
       (t.y > last.y && t.y - last.y <= last.height + 8 && !orvexAnswer.test(last.text)));
    if (continues) phrases[phrases.length - 1] += (t.y === last.y ? '' : ' ') + t.text;
    else phrases.push(t.text);
    last = t;
  }
  return phrases.map(orvexClean).map(function (p) { return p.replace(/\s+/g, ' ').trim(); })
    .filter(function (p) { return p; });
}

// The program waits for a key with its pen at (x, y): texts whose ink is
// gone from the frame buffer are forgotten, and the question is the label
// on the pen's line, with the lines before it that lead up to it (and, on a
// further line of a long answer, the question that answer began under).
function orvexWaiting(x, y, pixels, width, height) {
  orvexTakeInk();
  var frame = orvexFrame(pixels, width, height);
  orvexTexts = orvexTexts.filter(function (t) { return orvexShows(t, frame); });
  orvexQuestion = { at: -1, phrase: '' };
  if (orvexQuestionColour >= 0) {
    var labels = orvexTexts.filter(function (t) { return t.colour === orvexQuestionColour; })
      .sort(function (a, b) { return a.y - b.y; });
    var near = function (i) { return i > 0 && labels[i].y - labels[i - 1].y <= labels[i - 1].height + 8; };
    // The last label begun at or above the pen whose box holds it.
    var at = -1;
    labels.forEach(function (t, i) { if (t.x <= x && t.y <= y && y < t.y + t.height) at = i; });
    if (at >= 0) {
      while (/^\([\s-]*\)$/.test(labels[at].text.trim()) && near(at) && orvexAnswer.test(labels[at - 1].text)) --at;
      var first = at;
      while (near(first) && !orvexAnswer.test(labels[first - 1].text)) --first;
      orvexQuestion = { at: labels[first].y, phrase: orvexPhrases(labels.slice(first, at + 1))[0] || '' };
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

function orvexSayWords() {
  orvexWordsDue = false;
  var drawn = orvexDrawn;
  orvexDrawn = [];
  var words = [];
  // New texts; a single character is a key typed into a field.
  var run = [];
  for (var t of drawn.filter(function (t) { return t.fresh; })) {
    if (t.text.length === 1) {
      words = words.concat(orvexPhrases(run));
      run = [];
      words.push(t.text === ' ' ? 'space' : t.text);
    } else {
      run.push(t);
    }
  }
  words = words.concat(orvexPhrases(run));
  // The lit entry, as it stands once the screen is drawn.
  var lit = orvexPhrases(drawn.filter(function (t) {
    return t.colour === orvexLitColour && t.text.length > 1 && orvexTexts.indexOf(t) >= 0;
  }));
  for (var entry of lit) words.push(entry + ', selected');
  // The question, when the program has come to another field.
  var question = orvexQuestion, said = orvexQuestionSaid;
  orvexQuestion = null;
  if (question && !question.phrase) {
    orvexQuestionSaid = null;
  } else if (question && (!said || question.at !== said.at || question.phrase !== said.phrase)) {
    if (words[words.length - 1] !== question.phrase) words.push(question.phrase);
    orvexQuestionSaid = question;
  }
  orvexSay(words.map(function (w, i) { return i < words.length - 1 && !/[.!?:]$/.test(w) ? w + '.' : w; }).join(' '));
}

// A mode set clears the screen.
function orvexModeChanged() {
  orvexTexts = [];
  orvexInkDue = null;
  orvexQuestionSaid = null;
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

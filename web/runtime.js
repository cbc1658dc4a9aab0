// The page's side of the page host (graphics/host_web.cpp), linked in front
// of each program's generated script: the canvas and its 4:3 layout,
// standard output into the text screen, downloads of the files a program
// writes, the end of a run, and window.orvex, the page's face for tests:
//   presents      refreshes presented so far
//   picture()     the last picture: width, height, colours, indices (one
//                 palette index a pixel), dac (colours x 3 components, 0-63)
//   exitStatus    the program's exit status, undefined while it runs
//   error         why the program stopped, if it aborted
//   files         names of the files written, in order
//   keysRead      key bytes the program has read
//   firstPictureAt  performance.now() of the first picture shown
//   onpresent     set by a test: called with the refresh number at each present

var orvex = window.orvex = Object.assign(window.orvex || {}, {
  presents: 0,
  exitStatus: undefined,
  files: [],
  keysRead: 0,
  firstPictureAt: undefined,
  picture: function () {
    if (!orvexShown) return null;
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
var orvexStage = document.getElementById('stage');
var orvexContext = orvexCanvas.getContext('2d', { alpha: false });
var orvexShown = null;

Module.canvas = orvexCanvas;

// The picture at 4:3, as large as the stage allows, in whole device pixels;
// the canvas keeps the mode's own size and the browser scales it by nearest
// neighbour (image-rendering: pixelated in page.css).
function orvexLayout() {
  var ratio = window.devicePixelRatio || 1;
  var width = Math.floor(orvexStage.clientWidth * ratio);
  var height = Math.floor(orvexStage.clientHeight * ratio);
  if (width * 3 > height * 4) width = Math.floor(height * 4 / 3);
  height = Math.floor(width * 3 / 4);
  orvexCanvas.style.width = width / ratio + 'px';
  orvexCanvas.style.height = height / ratio + 'px';
}
// The stage changes size with the window, with full screen and when the
// line below it grows (a download's link).
new ResizeObserver(orvexLayout).observe(orvexStage);
orvexLayout();

function orvexShowPicture(counted, refresh, changed, width, height, rgba, indices, dac, colours) {
  if (changed) {
    if (orvexCanvas.width !== width || orvexCanvas.height !== height) {
      orvexCanvas.width = width;
      orvexCanvas.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    orvexContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    orvexShown = { width: width, height: height, indices: indices, dac: dac, colours: colours };
    if (orvex.firstPictureAt === undefined) orvex.firstPictureAt = performance.now();
  }
  if (counted) {
    orvex.presents++;
    if (orvex.onpresent) orvex.onpresent(refresh);
  }
}

function orvexKeyRead(count) {
  orvex.keysRead = count;
}

function orvexToggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (orvexStage.requestFullscreen) orvexStage.requestFullscreen().catch(function () {});
}

// Keys go to the program only while the canvas has the focus; it has it
// from the start, and a click gives it back.
orvexCanvas.addEventListener('mousedown', function () { orvexCanvas.focus(); });
function orvexShowFocus() {
  document.body.classList.toggle('typing', document.activeElement === orvexCanvas);
}
orvexCanvas.addEventListener('focus', orvexShowFocus);
orvexCanvas.addEventListener('blur', orvexShowFocus);
orvexCanvas.focus({ preventScroll: true });
orvexShowFocus();

// Standard output, one byte at a time as the program writes it, to the text
// screen; whole lines also to the browser's console.
var orvexLine = '';
Module.stdout = function (byte) {
  Module['_orvex_console_byte'](byte);
  if (byte === 10) {
    console.log(orvexLine);
    orvexLine = '';
  } else {
    orvexLine += String.fromCharCode(byte);
  }
};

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
  link.click();
}

Module.preRun = (Module.preRun || []).concat(function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    rename.call(FS, oldPath, newPath);
    setTimeout(function () { orvexOfferFile(newPath); }, 0);
  };
});

// The end of a run: the canvas keeps the last screen; the page offers to
// run the program again.
function orvexEnded(message) {
  var ended = document.getElementById('ended');
  document.getElementById('ended-text').textContent = message;
  ended.hidden = false;
  document.getElementById('hint').hidden = true;
}
document.getElementById('again').addEventListener('click', function () { location.reload(); });

Module.onExit = function (status) {
  orvex.exitStatus = status;
  orvexEnded('The program has ended' + (status ? ' (status ' + status + ').' : '.'));
};
Module.onAbort = function (reason) {
  orvex.error = String(reason);
  orvexEnded('The program stopped: ' + reason);
};

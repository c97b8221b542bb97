// A run: a fresh instance of the module, made before it is needed, its
// null1.dat in the instance's file system, the terminal widget as its
// display and keyboard. The module's host calls come here through
// Module.page (src/host/web/page.cpp). Run is disabled while a run goes:
// Break or Ctrl-C ends it.
const kInterruptKeyPressed = 1;
const kResized = 2;
const runButton = $("run");
const spoken = $("spoken");

let current = null;  // the run that has the terminal
let used = false;  // whether a run has drawn on the terminal
let firstFrameMarked = false;

const channel = new MessageChannel();
const wakers = [];
channel.port1.onmessage = () => resume(wakers.shift());

// A run that waited goes on from here, up to its next wait or its end; its
// exit throws through the frames it went on in (src/host/web/page.cpp).
function resume(wakeUp, value) {
  try {
    wakeUp(value);
  } catch (thrown) {
    if (thrown !== "unwind") throw thrown;
  }
}

function running() {
  return current !== null && !current.ended;
}

// What the run writes while it holds the page goes to the widget in one
// piece once it lets go: the widget parses one write where it would parse
// each of its updates (the first frame's budget, bench/).
function writeOut(run) {
  const pieces = run.outgoing;
  run.outgoing = [];
  const bytes = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  term.write(bytes, () => {
    run.pending--;
    markFirstFrame();
    showEnd(run);
  });
}

function pageFor(run) {
  return {
    write(bytes) {
      if (run.outgoing.length === 0) {
        run.pending++;
        queueMicrotask(() => writeOut(run));
      }
      run.outgoing.push(bytes);
    },
    size: () => ({ columns: term.cols, rows: term.rows }),
    takeEvents() {
      const events = run.events;
      run.events = 0;
      return events;
    },
    // After a task of its own, so that the browser's events run first.
    afterEvents(wakeUp) {
      wakers.push(wakeUp);
      channel.port2.postMessage(0);
    },
    // The run edits the line itself (src/host/web/typed_line.cpp): the page
    // hands over the keys, those typed ahead first.
    readKey(startsLine, resolve) {
      if (startsLine) showStatus(run.typed ? `running: type a line of ${kName}, then Enter` : "running: type a line, then Enter");
      if (run.keys.length > 0) resolve(run.keys.shift());
      else run.reader = resolve;
    },
    lineTaken() {
      showStatus("running");
    },
    discardKeys() {
      run.keys = [];
    },
    isTyped: (name) => run.typed && name === kName,
    ended(code) {
      run.code = code;
      run.exited = true;
      performance.mark("zerodiag-run-end");
      showEnd(run);
      afterTheFrame(() => {
        if (!prepared && !running()) prepare();
      });
    },
  };
}

function markFirstFrame() {
  if (firstFrameMarked) return;
  firstFrameMarked = true;
  requestAnimationFrame(() => performance.mark("zerodiag-first-frame"));
  readScreenForReadersAfterTheFrame();
}

// Once the terminal shows all the run wrote: the status, and from the next
// frame on the finished screen, said once to whoever listens (the tree for
// assistive technology follows the frames likewise).
function showEnd(run) {
  if (!run.exited || run.pending > 0 || run.ended) return;
  finish(run, exitStatusText(run.code));
  afterTheFrame(() => {
    if (current === run) sayScreen();
  });
}

function sayScreen() {
  spoken.replaceChildren(...screenLines().filter(Boolean).map((line) => {
    const said = document.createElement("p");
    said.textContent = line;
    if (kCyrillic.test(line)) said.lang = "ru";
    return said;
  }));
}

function finish(run, words) {
  run.ended = true;
  runButton.disabled = false;
  showStatus(words);
}

// ---- Keys: the interrupt key at once, the rest as the widget sends them
// (UTF-8), for the run's line read, in order.
const utf8 = new TextEncoder();

function interrupt() {
  const run = current;
  if (!running()) return;
  run.events |= kInterruptKeyPressed;
  // As a terminal flushes what was typed and not yet read at the key.
  run.keys = [];
  wakeReader(run, -1);
}

function wakeReader(run, key) {
  const reader = run.reader;
  run.reader = null;
  if (reader) resume(reader, key);
}

function typeKeys(data) {
  const run = current;
  run.keys.push(...utf8.encode(data));
  if (run.reader) wakeReader(run, run.keys.shift());
}

// The terminal follows the page's size; during a run that is a resize.
term.onResize(() => {
  if (running()) current.events |= kResized;
});

// ---- A run: a fresh instance of the module
function requestRun() {
  if (running()) {
    showNotice("A run is going: Break or Ctrl-C in the terminal ends it.");
    return;
  }
  startRun();
}

async function startRun() {
  const source = chosenSource();
  const run = {
    events: 0, pending: 0, outgoing: [], keys: [], reader: null, exited: false, ended: false, code: 0,
    typed: source === "typed",
  };
  // The keys are the run's from the press of Run on, while a large file is
  // read in too; the last run's screen goes at once.
  current = run;
  runButton.disabled = true;
  spoken.replaceChildren();
  if (used) term.reset();
  used = false;
  focusTerminal();
  showStatus(source === "file" ? `reading ${openedFile.name}…` : "starting");
  let bytes;
  let module;
  try {
    bytes = await sourceBytes(source);
    module = await (prepared ?? prepare());
  } catch (error) {
    finish(run, error.message);
    prepared = null;
    return;
  }
  prepared = null;
  used = true;
  showStatus("running");
  module.page = pageFor(run);
  if (bytes) module.FS.writeFile(kName, bytes);
  performance.mark("zerodiag-run-start");
  module.callMain([]);
}

// The page around the program: null1.dat from the text area, an opened file,
// the address or the terminal; one fresh instance of the module a run, made
// before it is needed; the
// terminal widget as its display and keyboard. The module's host calls come
// here through Module.page (src/host/web/page.cpp).
"use strict";
(() => {
  const kInterruptKeyPressed = 1;
  const kResized = 2;
  const kName = "null1.dat";
  const kCarriageReturn = 13;
  const kLineFeed = 10;
  const kEnd = "\r\n";

  // The PC's sixteen colours, as the program's screen had them.
  const theme = {
    background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa", cursorAccent: "#000000",
    black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
    blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
    brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55",
    brightYellow: "#ffff55", brightBlue: "#5555ff", brightMagenta: "#ff55ff",
    brightCyan: "#55ffff", brightWhite: "#ffffff",
  };

  const $ = (id) => document.getElementById(id);
  const status = $("status");
  const text = $("text");
  const upload = $("upload");
  const fileChoice = document.querySelector('input[name=source][value=file]');

  const term = new Terminal({
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    theme,
    scrollback: 2000,
    cursorBlink: false,
  });
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open($("terminal"));
  // The page's handle for whoever drives it from outside (its tests, its
  // benchmark; doc/architecture.md): the widget, whose buffer is the screen.
  window.zerodiag = { terminal: term };

  let current = null;  // the run that has the terminal
  let openedFile = null;
  let addressBytes = null;  // the address's file, byte for byte, until the text is edited
  let firstFrameMarked = false;
  let used = false;  // whether a run has drawn on the terminal

  // ---- The run's side of the module's host calls
  const channel = new MessageChannel();
  const wakers = [];
  channel.port1.onmessage = () => wakers.shift()();

  function pageFor(run) {
    return {
      write(bytes) {
        if (run !== current) return;
        run.pending++;
        term.write(bytes, () => {
          run.pending--;
          markFirstFrame();
          showEnd(run);
        });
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
      readLine(capacity, resolve) {
        run.line = { bytes: [], capacity, resolve };
        showStatus(run.typed ? `running: type a line of ${kName}, then Enter` : "running: type a line, then Enter");
        const typed = run.typeAhead;
        run.typeAhead = "";
        for (const key of typed) edit(run, key);
      },
      discardKeys() {
        run.typeAhead = "";
      },
      isTyped: (name) => run.typed && name === kName,
      ended(code) {
        run.code = code;
        run.ended = true;
        performance.mark("zerodiag-run-end");
        showEnd(run);
        if (!prepared) prepare();
      },
    };
  }

  function markFirstFrame() {
    if (firstFrameMarked) return;
    firstFrameMarked = true;
    requestAnimationFrame(() => performance.mark("zerodiag-first-frame"));
  }

  function showStatus(words) {
    status.textContent = words;
  }

  // Once the terminal shows all the run wrote.
  function showEnd(run) {
    if (run !== current || !run.ended || run.pending > 0) return;
    showStatus(`exit status ${run.code}`);
  }

  // ---- Keys: the interrupt key at once, the rest for a line read
  function interrupt() {
    const run = current;
    if (!run || run.ended) return;
    run.events |= kInterruptKeyPressed;
    if (run.line) {
      const line = run.line;
      run.line = null;
      line.resolve(null);
    }
  }

  // The line editing of a terminal: printable characters, Backspace, Enter.
  function edit(run, key) {
    const line = run.line;
    if (!line) {
      run.typeAhead += key;
      return;
    }
    if (key === "\r") {
      term.write(kEnd);
      run.line = null;
      showStatus("running");
      line.resolve(Uint8Array.from([...line.bytes, kCarriageReturn, kLineFeed]));
    } else if (key === "\x7f" || key === "\b") {
      if (line.bytes.length > 0) {
        line.bytes.pop();
        term.write("\b \b");
      }
    } else if (key >= " " && line.bytes.length + kEnd.length < line.capacity) {
      const code = key.codePointAt(0);
      line.bytes.push(code < 0x100 ? code : "?".charCodeAt(0));
      term.write(key);
    }
  }

  term.onData((data) => {
    for (const key of data) {
      if (key === "\x03") interrupt();
      else if (current && !current.ended) edit(current, key);
    }
  });
  // Ctrl-Break is the break key as Ctrl-C is. Tab is the page's: it leaves
  // the terminal, which a keyboard alone could not otherwise.
  term.attachCustomKeyEventHandler((event) => {
    if (event.type === "keydown" && event.ctrlKey && (event.key === "Pause" || event.key === "Cancel")) {
      interrupt();
      return false;
    }
    return event.key !== "Tab";
  });
  $("break").addEventListener("click", () => {
    interrupt();
    term.focus();
  });

  // ---- The terminal follows the page's size; during a run that is a resize
  term.onResize(() => {
    if (current && !current.ended) current.events |= kResized;
  });
  new ResizeObserver(() => fit.fit()).observe($("terminal"));

  // ---- null1.dat
  function chosenSource() {
    return document.querySelector("input[name=source]:checked").value;
  }

  function choose(source) {
    document.querySelector(`input[name=source][value=${source}]`).checked = true;
  }

  // As a form sends a text area: every line end CR LF, the text in UTF-8.
  function textBytes() {
    return new TextEncoder().encode(text.value.replace(/\r\n|\r|\n/g, kEnd));
  }

  async function fileBytes(source) {
    if (source === "text") return addressBytes ?? textBytes();
    if (source === "file") return new Uint8Array(await openedFile.arrayBuffer());
    return null;
  }

  text.addEventListener("input", () => {
    addressBytes = null;
    choose("text");
  });
  $("open").addEventListener("click", () => upload.click());
  upload.addEventListener("change", () => {
    if (upload.files.length === 0) return;
    openedFile = upload.files[0];
    $("file-name").textContent = `${openedFile.name} (${openedFile.size} bytes)`;
    fileChoice.disabled = false;
    choose("file");
  });

  // ---- A run: a fresh instance of the module
  async function startRun() {
    const source = chosenSource();
    const run = {
      events: 0, pending: 0, line: null, typeAhead: "", ended: false, code: 0,
      typed: source === "typed",
    };
    // The keys are the run's from the press of Run on, while a large file is read in too.
    current = run;
    term.focus();
    const bytes = await fileBytes(source);
    if (run !== current) return;
    const module = await (prepared ?? prepare());
    prepared = null;
    if (run !== current) return;
    // A run starts on a terminal as fresh as its instance; the widget keeps
    // its fit to the page by itself.
    if (used) term.reset();
    used = true;
    term.focus();
    showStatus("running");
    module.page = pageFor(run);
    if (bytes) module.FS.writeFile(kName, bytes);
    performance.mark("zerodiag-run-start");
    module.callMain([]);
  }

  // The next run's instance, made while nothing runs: compiling and
  // instantiating the module is most of a run's start.
  let prepared = null;
  function prepare() {
    prepared = createZerodiag({ noInitialRun: true, print: () => {}, printErr: () => {} });
    return prepared;
  }
  prepare();

  $("controls").addEventListener("submit", (event) => {
    event.preventDefault();
    startRun();
  });

  // ---- The address: ?file=<percent-encoded bytes>, ?missing, ?typed, &run
  // Percent-encoded as a form encodes its fields: %XX a byte, + a blank.
  function decodeBytes(encoded) {
    const bytes = [];
    for (let i = 0; i < encoded.length; i++) {
      const hex = encoded.slice(i + 1, i + 3);
      if (encoded[i] === "%" && /^[0-9a-fA-F]{2}$/.test(hex)) {
        bytes.push(parseInt(hex, 16));
        i += 2;
      } else {
        bytes.push(encoded[i] === "+" ? 0x20 : encoded.charCodeAt(i) & 0xff);
      }
    }
    return Uint8Array.from(bytes);
  }

  let runAtOnce = false;
  for (const field of location.search.slice(1).split("&")) {
    const [key, ...value] = field.split("=");
    if (key === "file") {
      addressBytes = decodeBytes(value.join("="));
      text.value = new TextDecoder().decode(addressBytes).replace(/\r\n/g, "\n");
      choose("text");
    } else if (key === "missing" || key === "typed") {
      choose(key);
    } else if (key === "run") {
      runAtOnce = true;
    }
  }

  document.fonts.ready.then(() => {
    fit.fit();
    if (runAtOnce) startRun();
  });
})();

// The terminal widget: xterm.js in the PC's sixteen colours, its screen in
// the accessibility tree (the widget's screen-reader mode, always on once
// the page has shown: a page cannot tell whether a screen reader listens),
// never fewer rows than the PC's screen, and the keys that the page takes
// before the widget does.
const kLeastRows = 25;
const kCyrillic = /[\u0400-\u04ff]/;

const theme = {
  background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa", cursorAccent: "#000000",
  black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
  blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
  brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55",
  brightYellow: "#ffff55", brightBlue: "#5555ff", brightMagenta: "#ff55ff",
  brightCyan: "#55ffff", brightWhite: "#ffffff",
};

const terminalBox = $("terminal");
const term = new Terminal({
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 16,
  theme,
  scrollback: 2000,
  cursorBlink: false,
});
const fit = new FitAddon.FitAddon();
term.loadAddon(fit);
// The page's handle for whoever drives it from outside (its tests, its
// benchmark; doc/architecture.md): the widget, whose buffer is the screen.
window.zerodiag = { terminal: term };

// The widget's rows for assistive technology, from the frame after the
// page's first on (after the run's, for a run the page starts at once): the screen-reader mode's tree costs the first frame a
// layout of every row, and the tree follows the screen a second late
// anyway. The program's Russian headings are marked as such, so that they
// are read as Russian; the widget's live region, which would read out every
// character as it is drawn, the cursor's moves between them lost, is kept
// quiet: the page says the finished screen once instead (run.js).
function markLanguages(rows) {
  for (const row of rows.children) {
    if (kCyrillic.test(row.textContent)) row.lang = "ru";
    else row.removeAttribute("lang");
  }
}
function readScreenForReaders() {
  if (term.options.screenReaderMode) return;
  term.options.screenReaderMode = true;
  terminalBox.querySelector(".live-region").setAttribute("aria-live", "off");
  const rows = terminalBox.querySelector(".xterm-accessibility-tree");
  new MutationObserver(() => markLanguages(rows)).observe(rows, { childList: true, subtree: true, characterData: true });
}

// Never fewer rows than the PC's screen: the box is kept at least as tall
// as they are, once the cell's height is known, and the page scrolls.
function fitToPage() {
  fit.fit();
  const screen = terminalBox.querySelector(".xterm-screen").getBoundingClientRect();
  if (screen.height === 0) return;
  const least = `${Math.ceil((screen.height / term.rows) * kLeastRows)}px`;
  if (terminalBox.style.getPropertyValue("--least-height") !== least) {
    terminalBox.style.setProperty("--least-height", least);
    fit.fit();
  }
}

// What waits for the next frame to be drawn: what the first frame does not
// show stays off its way (the first frame's budget, bench/).
function afterTheFrame(then) {
  requestAnimationFrame(() => setTimeout(then));
}

// The widget in the page, following the page's size from the frame after
// the first on: watching the box, and asking for the fonts (which lays out
// the page anew), can wait until the first frame is drawn; the watch then
// fits the widget to the box as it is.
function openTerminal() {
  term.open(terminalBox);
  afterTheFrame(() => {
    new ResizeObserver(() => fitToPage()).observe(terminalBox);
    document.fonts.ready.then(() => fitToPage());
  });
}

// The tree for assistive technology, once the frame it follows is drawn.
function readScreenForReadersAfterTheFrame() {
  afterTheFrame(readScreenForReaders);
}

// Brings the terminal into view with the keys in it: its top at the top of
// the window when it is taller than the window.
function focusTerminal() {
  term.focus();
  terminalBox.scrollIntoView({ block: "nearest" });
}

// The screen's lines, blanks at their ends trimmed, as the user sees them.
function screenLines() {
  const buffer = term.buffer.active;
  const lines = [];
  for (let y = buffer.baseY; y < buffer.length; y++) {
    lines.push(buffer.getLine(y).translateToString(true).replace(/ +$/, ""));
  }
  while (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
  return lines;
}

// The user's system's line end, for the text the page gives away.
const kSystemLineEnd = /Win/.test(navigator.userAgentData?.platform ?? navigator.platform) ? "\r\n" : "\n";

// Ctrl-Break is the break key as Ctrl-C is; Ctrl+C over a selection while no
// run is going copies it, as terminals do. Tab is the page's: it leaves the
// terminal, which a keyboard alone could not otherwise.
term.attachCustomKeyEventHandler((event) => {
  if (event.type !== "keydown") return event.key !== "Tab";
  if (event.ctrlKey && (event.key === "Pause" || event.key === "Cancel")) {
    interrupt();
    return false;
  }
  const plainCtrl = event.ctrlKey && !event.shiftKey && !event.altKey && !event.metaKey;
  if (plainCtrl && event.key.toLowerCase() === "c" && term.hasSelection() && !running()) {
    event.preventDefault();
    copyText(term.getSelection().replace(/\r?\n/g, kSystemLineEnd), "the selection");
    return false;
  }
  return event.key !== "Tab";
});
term.onData((data) => {
  for (const part of data.split(/(\x03)/)) {
    if (part === "\x03") interrupt();
    else if (part && running()) typeKeys(part);
  }
});
$("break").addEventListener("click", () => {
  interrupt();
  term.focus();
});

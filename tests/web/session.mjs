// One run of the page in headless Chromium, for the end-to-end tables
// (tests/e2e/web_lib.sh), as tmux is one for a terminal program:
//   node session.mjs PAGE COLUMNS ROWS FOLDER RUN
// FOLDER/null1.dat goes to the page as a user would give it: in the address
// (?file=, up to a size a link carries, and run at once), through "Open
// file" (larger; the key word Run starts the run), as
// typed in the terminal (a link to a terminal device), or not at all
// (?missing). The session then keeps RUN/ up to date with what the page
// shows: screen, all (scrollback and screen), cursor, history, state (the
// status line), and RUN/status and RUN/done once the run has ended; it
// performs RUN/keys.N (tmux send-keys words, one a line) in order, writing
// RUN/keys.N.done after each; SIGTERM ends it.
import { existsSync, lstatSync, readFileSync, readlinkSync, renameSync, writeFileSync, appendFileSync } from "node:fs";
import { join } from "node:path";
import { exitStatusIn, fileQuery, launch, pageUrl, readTerminal, sizeTerminal, statusOf } from "./browser.mjs";

const [pagePath, columnsText, rowsText, folder, run] = process.argv.slice(2);
const columns = Number(columnsText);
const rows = Number(rowsText);
const kLongestAddressFile = 16384;
const kPollMilliseconds = 20;

function put(name, text) {
  writeFileSync(join(run, name + ".new"), text);
  renameSync(join(run, name + ".new"), join(run, name));
}

function complain(text) {
  appendFileSync(join(run, "stderr"), text + "\n");
}

// How the page gets null1.dat: query, and a file to open before Run.
function sourceOf(file) {
  if (!existsSync(file) && !isLink(file)) return { query: "missing&run" };
  if (isLink(file) && /^\/dev\/(tty|stdin)$/.test(readlinkSync(file))) return { query: "typed&run" };
  const bytes = readFileSync(file);
  if (bytes.length <= kLongestAddressFile) return { query: fileQuery(bytes) + "&run" };
  return { query: "", upload: file };
}

function isLink(file) {
  try {
    return lstatSync(file).isSymbolicLink();
  } catch {
    return false;
  }
}

// tmux's names of the keys that are no text, and the browser's.
const kNamedKeys = {
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Home: "Home", End: "End",
  PPage: "PageUp", NPage: "PageDown", IC: "Insert", DC: "Delete",
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, `F${i + 1}`])),
};

// tmux's key names, as the tables send them.
async function sendKeys(page, words) {
  if (words[0] === "-l") {
    await page.keyboard.type(words.slice(1).join(" "));
    return;
  }
  // The page's window made to give the terminal this size, as a user drags it.
  if (words[0] === "resize") {
    await sizeTerminal(page, Number(words[1]), Number(words[2]));
    return;
  }
  for (const word of words) {
    // The page's Run button as a keyboard user presses it.
    if (word === "Run") {
      await page.focus("#run");
      await page.keyboard.press("Enter");
    }
    else if (word === "Enter") await page.keyboard.press("Enter");
    else if (word === "BSpace") await page.keyboard.press("Backspace");
    else if (kNamedKeys[word]) await page.keyboard.press(kNamedKeys[word]);
    else if (/^C-.$/.test(word)) {
      await page.keyboard.down("Control");
      await page.keyboard.press(word[2]);
      await page.keyboard.up("Control");
    } else throw new Error(`no such key: ${word}`);
  }
}

// The writes the widget has parsed from here on: the run has drawn.
function countWrites(page) {
  return page.evaluate(() => {
    window.zerodiagWrites = 0;
    window.zerodiag.terminal.onWriteParsed(() => window.zerodiagWrites++);
  });
}

const session = await launch();
let ending = false;
let shownPage = null;
async function end(code) {
  if (ending) return;
  ending = true;
  // A run that never ended leaves a picture of the page, for whoever looks into it.
  if (shownPage && !existsSync(join(run, "done"))) {
    await shownPage.screenshot({ path: join(run, "unfinished.png") }).catch(() => {});
  }
  await session.close().catch(() => {});
  process.exit(code);
}
process.on("SIGTERM", () => end(0));

try {
  // The browser's own first tab: the keys go to the tab in front.
  const [page] = await session.browser.pages();
  await page.bringToFront();
  shownPage = page;
  page.on("pageerror", (error) => complain(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") complain(`console: ${message.text()}`);
  });
  await page.setViewport({ width: 1024, height: 768 });
  const source = sourceOf(join(folder, "null1.dat"));
  // The size first, the run after it: a page opened with &run runs at once.
  await page.goto(pageUrl(pagePath, ""));
  await sizeTerminal(page, columns, rows);
  if (source.query) {
    await page.goto(pageUrl(pagePath, source.query));
    await sizeTerminal(page, columns, rows);
  } else {
    await countWrites(page);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
    await chooser.accept([source.upload]);
    await page.waitForFunction(() => !document.querySelector("input[value=file]").disabled);
  }
  if (source.query) await countWrites(page);
  put("started", "");
  let keys = 0;
  for (;;) {
    const next = join(run, `keys.${keys}`);
    const pressed = existsSync(next);
    if (pressed) {
      for (const line of readFileSync(next, "utf8").split("\n").filter(Boolean)) {
        await sendKeys(page, line.split(" "));
      }
    }
    const state = await statusOf(page);
    const shown = await readTerminal(page);
    put("screen", shown.screen.join("\n") + "\n");
    put("all", shown.lines.join("\n") + "\n");
    put("cursor", shown.cursor.join(" ") + "\n");
    put("history", `${shown.history}\n`);
    put("size", `${columns} ${rows}\n`);
    put("writes", `${await page.evaluate(() => window.zerodiagWrites ?? 0)}\n`);
    put("state", state + "\n");
    if (pressed) {
      put(`keys.${keys}.done`, "");
      keys++;
    }
    const ended = exitStatusIn(state);
    if (ended !== null && !existsSync(join(run, "done"))) {
      put("status", ended + "\n");
      put("done", "");
    }
    await new Promise((resolve) => setTimeout(resolve, kPollMilliseconds));
  }
} catch (error) {
  if (!ending) {
    complain(`session: ${error.stack}`);
    put("failed", "");
    await end(1);
  }
}

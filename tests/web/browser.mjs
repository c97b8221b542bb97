// Headless Chromium, as the system has it (never a downloaded one), driven by
// puppeteer-core: the page opened from file://, its terminal read back from
// the widget's buffer.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

// ZERODIAG_CHROMIUM, or chromium on the PATH.
export function chromiumPath() {
  if (process.env.ZERODIAG_CHROMIUM) return process.env.ZERODIAG_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // the next name
    }
  }
  throw new Error("no chromium on the PATH: tools/deps.sh installs Debian's, or set ZERODIAG_CHROMIUM");
}

// A browser with a profile of its own, which close() removes.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "zerodiag-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    defaultViewport: null, pipe: true,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// ?file=<the bytes, every one percent-encoded>, as a link carries them.
export function fileQuery(bytes) {
  return "file=" + [...bytes].map((b) => "%" + b.toString(16).padStart(2, "0")).join("");
}

export function pageUrl(pagePath, query) {
  return pathToFileURL(pagePath).href + (query ? "?" + query : "");
}

// The page never gives its terminal fewer rows than the PC's screen: a small
// window or a zoom scrolls the page instead. A table's smaller terminal
// lifts that floor with a style of its own, from each document's start on,
// as a user's style sheet could.
export const kLeastRows = 25;
const lifted = new WeakSet();
async function liftRowFloor(page) {
  if (lifted.has(page)) return;
  lifted.add(page);
  const style = "#terminal { min-height: 50vh !important; }";
  await page.evaluateOnNewDocument((css) => {
    document.addEventListener("DOMContentLoaded", () => {
      const sheet = document.createElement("style");
      sheet.textContent = css;
      document.head.append(sheet);
    });
  }, style);
  await page.addStyleTag({ content: style });
}

// Brings the terminal to columns x rows by the page's own size: the widget
// fits its box, so the window is grown or shrunk by the cells missing.
export async function sizeTerminal(page, columns, rows) {
  if (rows < kLeastRows) await liftRowFloor(page);
  for (let tries = 0; tries < 16; tries++) {
    const now = await page.evaluate(() => {
      const term = window.zerodiag.terminal;
      const box = document.getElementById("terminal").getBoundingClientRect();
      return {
        columns: term.cols, rows: term.rows, width: box.width, height: box.height,
        windowWidth: window.innerWidth, windowHeight: window.innerHeight,
      };
    });
    if (now.columns === columns && now.rows === rows) return;
    const cell = await page.evaluate(() => {
      const screen = document.querySelector("#terminal .xterm-screen").getBoundingClientRect();
      const term = window.zerodiag.terminal;
      return { width: screen.width / term.cols, height: screen.height / term.rows };
    });
    const width = Math.round(now.windowWidth + (columns - now.columns) * cell.width + (columns > now.columns ? 1 : 0));
    const height = Math.round(now.windowHeight + (rows - now.rows) * cell.height + (rows > now.rows ? 1 : 0));
    await page.setViewport({ width: Math.max(width, 100), height: Math.max(height, 10) });
    await page.waitForFunction(
      (c, r) => window.zerodiag.terminal.cols !== c || window.zerodiag.terminal.rows !== r,
      { timeout: 2000 }, now.columns, now.rows).catch(() => {});
  }
  throw new Error(`the terminal could not be brought to ${columns}x${rows}`);
}

// What the widget holds: the scrollback's and the screen's lines, the lines
// in the scrollback, the cursor.
export function readTerminal(page) {
  return page.evaluate(() => {
    const buffer = window.zerodiag.terminal.buffer.active;
    const lines = [];
    // Blanks at a line's end trimmed, written or erased, as tmux's capture-pane trims them.
    for (let y = 0; y < buffer.length; y++) {
      lines.push(buffer.getLine(y).translateToString(true).replace(/ +$/, ""));
    }
    return {
      lines, history: buffer.baseY, cursor: [buffer.cursorX, buffer.cursorY],
      screen: lines.slice(buffer.baseY),
    };
  });
}

export function statusOf(page) {
  return page.$eval("#status", (element) => element.textContent);
}

// The exit status in the page's status line ("exit status N" and the words
// for N), or null.
export function exitStatusIn(words) {
  const found = /^exit status (\d+)(?::|$)/.exec(words);
  return found ? Number(found[1]) : null;
}

// The run's exit status once the page shows it; null when it did not within the time.
export async function waitForExit(page, milliseconds = 20000) {
  try {
    await page.waitForFunction(
      () => /^exit status \d+/.test(document.getElementById("status").textContent),
      { timeout: milliseconds, polling: 10 });
  } catch {
    return null;
  }
  return exitStatusIn(await statusOf(page));
}

// The page's own tables in headless Chromium (ctest's label web), each row
// named, each failure said with its row, as lib.sh says them for the
// end-to-end tables; and what their rows share: a tab at a given screen, a
// run pressed from the keyboard, the worked example's screen, axe-core.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { isDeepStrictEqual } from "node:util";
import { launch, pageUrl, readTerminal, waitForExit } from "./browser.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
export const pagePath = process.argv[2];
export const example = readFileSync(join(root, "examples/null1.dat"));
// The worked example's screen, its 13 lines.
export const exampleScreen = readFileSync(join(root, "tests/e2e/expected/worked_example_80x25.txt"), "utf8")
  .split("\n").slice(0, 13);

// The screens the page is tried at: a zoom is the window's CSS size with the
// device's pixels scaled, as the browser's zoom gives it.
export const screens = {
  desktop: { width: 1280, height: 800 },
  small: { width: 1024, height: 640 },
  zoom200: { width: 640, height: 400, deviceScaleFactor: 2 },
  zoom400: { width: 320, height: 200, deviceScaleFactor: 4 },
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  narrowPhone: { width: 320, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

let failures = 0;
function fail(what) {
  failures++;
  console.log(`FAIL: ${what}`);
}

export function expect(name, expected, actual) {
  if (isDeepStrictEqual(expected, actual)) return true;
  fail(`${name}\n  expected: ${JSON.stringify(expected)}\n  actual:   ${JSON.stringify(actual)}`);
  return false;
}

export function check(name, holds, detail = "") {
  if (!holds) fail(`${name}${detail ? `: ${detail}` : ""}`);
  return holds;
}

const session = await launch();
// Copy's text read back as another program would read the clipboard.
await session.browser.defaultBrowserContext().overridePermissions("file://", ["clipboard-read", "clipboard-sanitized-write"]);

// One row: a tab of its own at the screen given, closed after; whatever it
// throws is the row's failure.
export async function row(name, screen, body) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.setViewport(screen);
    await body(page);
  } catch (error) {
    fail(`${name}: ${error.stack}`);
  } finally {
    check(`${name}: no error in the page`, errors.length === 0, errors.join("; "));
    await page.close();
  }
}

export function open(page, query = "") {
  return page.goto(pageUrl(pagePath, query));
}

// Run as a keyboard user presses it; the exit status once the page says it.
export async function runFromKeyboard(page) {
  await page.focus("#run");
  await page.keyboard.press("Enter");
  return waitForExit(page);
}

export async function screenOf(page) {
  const shown = await readTerminal(page);
  const lines = [...shown.screen];
  while (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
  return { lines, history: shown.history };
}

export const noticeOf = (page) => page.$eval("#notice", (element) => element.textContent);

const axeSource = readFileSync(join(root, "node_modules/axe-core/axe.min.js"), "utf8");
// axe-core's violations on the page as it stands, each rule with the nodes it names.
export async function axeViolations(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ["violations"] }));
  return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
}

export async function finish() {
  await session.close();
  if (failures > 0) {
    console.log(`${failures} check(s) failed`);
    process.exit(1);
  }
}

// node tools/page_screenshot.mjs PAGE OUTPUT.png: the page opened from
// file:// in headless Chromium with the worked example in its address and
// run at once, the terminal 80 x 25, the whole page captured once the run has
// ended.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { fileQuery, launch, pageUrl, sizeTerminal, waitForExit } from "../tests/web/browser.mjs";

const [pagePath, output] = process.argv.slice(2);
const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const session = await launch();
try {
  const [page] = await session.browser.pages();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(pageUrl(pagePath, ""));
  await sizeTerminal(page, 80, 25);
  await page.goto(pageUrl(pagePath, fileQuery(readFileSync(join(root, "examples/null1.dat"))) + "&run"));
  if ((await waitForExit(page)) !== 0) throw new Error("the run did not end with exit status 0");
  // The widget draws on the next frame.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: output, fullPage: true });
} finally {
  await session.close();
}

// The page of a release as its user opens it: from disk in headless
// Chromium, at a terminal of COLUMNS x ROWS, Run pressed on the worked
// example that the text area holds:
//   node release_page.mjs PAGE COLUMNS ROWS FOLDER
// puts what the user then sees into FOLDER: version and about (the version
// and the line about the page it shows), status (the exit status), screen
// (its lines, trailing blanks trimmed) and cursor ("column row").
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launch, pageUrl, readTerminal, sizeTerminal, waitForExit } from "./browser.mjs";

const [pagePath, columns, rows, folder] = process.argv.slice(2);
const put = (name, text) => writeFileSync(join(folder, name), text + "\n");
const session = await launch();
let failed = false;
try {
  const [page] = await session.browser.pages();
  page.on("pageerror", (error) => {
    console.error(`page error: ${error.message}`);
    failed = true;
  });
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(pageUrl(pagePath, ""));
  await sizeTerminal(page, Number(columns), Number(rows));
  put("version", await page.$eval("#version", (element) => element.textContent));
  put("about", await page.$eval("#about", (element) => element.textContent));
  await page.click("#run");
  put("status", `${await waitForExit(page)}`);
  const shown = await readTerminal(page);
  put("screen", shown.screen.join("\n"));
  put("cursor", shown.cursor.join(" "));
} finally {
  await session.close();
}
process.exit(failed ? 1 : 0);

// The page's figures, for bench/run: node bench/web.mjs PAGE MODULE_JS RAW
// side by side with a bare page that holds the same widget and writes the
// bytes the run wrote, in one run: the time from navigation to the first
// frame and to the frame with the whole screen, the run's own time (the
// module's start to its exit), the .wasm's size and the page's. Leaves
// RAW/web.json and prints the table's section in Markdown.
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { fileQuery, launch, pageUrl, sizeTerminal, waitForExit } from "../tests/web/browser.mjs";

const [pagePath, modulePath, raw] = process.argv.slice(2);
const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const rounds = Number(process.env.WEB_ROUNDS ?? 15);
const kColumns = 80;
const kRows = 25;
const budgets = { firstFrameRatio: 1.2, runMilliseconds: 10, wasmBytes: 64 * 1024 };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The .wasm as SINGLE_FILE carries it, in base64 inside the module's script.
function wasmBytes() {
  const script = readFileSync(modulePath, "utf8");
  const found = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(script);
  if (!found) throw new Error("no .wasm inside " + modulePath);
  return Buffer.from(found[1], "base64");
}

// The same widget, as the page sets it up, writing the given bytes at once.
function barePage(bytes) {
  const modules = join(root, "node_modules/@xterm");
  const script = (path) => readFileSync(path, "utf8").replace(/<\/script/g, "<\\/script");
  return `<!doctype html><html><head><meta charset="utf-8"><style>
${readFileSync(join(modules, "xterm/css/xterm.css"), "utf8")}
html, body { height: 100%; margin: 0; background: #000; }
#terminal { height: 100%; }
</style></head><body><div id="terminal"></div>
<script>${script(join(modules, "xterm/lib/xterm.js"))}</script>
<script>${script(join(modules, "addon-fit/lib/addon-fit.js"))}</script>
<script>
const term = new Terminal({ fontFamily: '"DejaVu Sans Mono", monospace', fontSize: 16, scrollback: 2000 });
const fit = new FitAddon.FitAddon();
term.loadAddon(fit);
term.open(document.getElementById("terminal"));
window.zerodiag = { terminal: term };
const bytes = Uint8Array.from(atob("${Buffer.from(bytes).toString("base64")}"), (c) => c.charCodeAt(0));
document.fonts.ready.then(() => {
  fit.fit();
  term.write(bytes, () => requestAnimationFrame(() => {
    performance.mark("zerodiag-first-frame");
    performance.mark("zerodiag-whole-screen");
  }));
});
</script></body></html>`;
}

const mark = (page, name) =>
  page.evaluate((n) => performance.getEntriesByName(n)[0]?.startTime ?? null, name);

async function waitForMark(page, name) {
  await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, { polling: 5, timeout: 10000 }, name);
  return mark(page, name);
}

const session = await launch();
try {
  const [page] = await session.browser.pages();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(pageUrl(pagePath, ""));
  await sizeTerminal(page, kColumns, kRows);
  const example = readFileSync(join(root, "examples/null1.dat"));
  const query = fileQuery(example) + "&run";

  // The bytes a run writes to the widget.
  const written = await page.evaluate(() => new Promise((resolve) => {
    const term = window.zerodiag.terminal;
    const write = term.write.bind(term);
    const bytes = [];
    term.write = (data, callback) => {
      if (data instanceof Uint8Array) bytes.push(...data);
      write(data, callback);
    };
    document.getElementById("run").click();
    const watch = setInterval(() => {
      if (/^exit status/.test(document.getElementById("status").textContent)) {
        clearInterval(watch);
        resolve(bytes);
      }
    }, 5);
  }));
  const bare = join(raw, "bare_page.html");
  writeFileSync(bare, barePage(written));

  // Turn about, the page and the bare page, each a fresh navigation.
  const figures = { page: { first: [], whole: [], run: [] }, bare: { first: [], whole: [] } };
  for (let round = 0; round < rounds; round++) {
    await page.goto(pageUrl(pagePath, query));
    if ((await waitForExit(page)) !== 0) throw new Error("the page's run did not end with 0");
    figures.page.first.push(await waitForMark(page, "zerodiag-first-frame"));
    const end = await mark(page, "zerodiag-run-end");
    figures.page.run.push(end - (await mark(page, "zerodiag-run-start")));
    figures.page.whole.push(await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => resolve(performance.now())))) - 0);
    await page.goto(pageUrl(bare, ""));
    figures.bare.first.push(await waitForMark(page, "zerodiag-first-frame"));
    figures.bare.whole.push(await waitForMark(page, "zerodiag-whole-screen"));
  }
  const wasm = wasmBytes();
  const html = readFileSync(pagePath);
  const result = {
    rounds, columns: kColumns, rows: kRows, bytesWritten: written.length,
    firstFrame: { page: median(figures.page.first), bare: median(figures.bare.first) },
    run: median(figures.page.run),
    wasm: { bytes: wasm.length, gzipped: gzipSync(wasm).length },
    page: { bytes: html.length, gzipped: gzipSync(html).length },
    raw: figures,
  };
  writeFileSync(join(raw, "web.json"), JSON.stringify(result, null, 2));

  const ratio = result.firstFrame.page / result.firstFrame.bare;
  const met = (ok) => (ok ? "met" : "**missed**");
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
  console.log(`
## In a browser (headless Chromium, ${kColumns} x ${kRows}, ${rounds} rounds, medians)

| Measure | Page | Bare page | Figure | Budget | |
|---|---|---|---|---|---|
| First frame after navigation | ${result.firstFrame.page.toFixed(0)} ms | ${result.firstFrame.bare.toFixed(0)} ms | ${ratio.toFixed(2)} x | <= ${budgets.firstFrameRatio} x | ${met(ratio <= budgets.firstFrameRatio)} |
| The run (module's start to exit) | ${result.run.toFixed(1)} ms | | | <= ${budgets.runMilliseconds} ms | ${met(result.run <= budgets.runMilliseconds)} |
| .wasm | ${kb(wasm.length)} (${kb(result.wasm.gzipped)} gzipped) | | | <= ${kb(budgets.wasmBytes)} | ${met(wasm.length <= budgets.wasmBytes)} |
| Page, all inline | ${kb(html.length)} (${kb(result.page.gzipped)} gzipped) | | | | |
| Bytes the run writes to the widget | ${written.length} | ${written.length} | | | |`);
} finally {
  await session.close();
}

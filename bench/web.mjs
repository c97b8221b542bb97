// The page's figures, for bench/run: node bench/web.mjs PAGE WASM RAW
// side by side with a bare page that holds the same widget and writes the
// bytes the run wrote, in one run, the two taking turns: the time from
// navigation to the first frame of the run's screen and to the frame that
// shows the run's end, the run's own time (the module's start to its exit),
// the .wasm's size and the page's. Each round gives the two ratios of the
// page to the bare page; the table gives their median and interquartile
// range. Leaves RAW/web.json and prints the table's section in Markdown.
//   WEB_ROUNDS=N   rounds (40)
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { widgetScripts } from "../cmake/web_widget.mjs";
import { fileQuery, launch, pageUrl, sizeTerminal, waitForExit } from "../tests/web/browser.mjs";

const [pagePath, wasmPath, raw] = process.argv.slice(2);
const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const rounds = Number(process.env.WEB_ROUNDS ?? 40);
const kColumns = 80;
const kRows = 25;
const budgets = { firstFrameRatio: 1.15, endFrameRatio: 1.2, runMilliseconds: 10, wasmBytes: 64 * 1024 };

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q;
  const below = Math.floor(at);
  return sorted[below] + (sorted[Math.min(below + 1, sorted.length - 1)] - sorted[below]) * (at - below);
}
const median = (values) => quantile(values, 0.5);


// The same widget, as the page sets it up (opened, then fitted to its box in
// the system's fonts), writing the given bytes at once.
function barePage(bytes) {
  const widget = widgetScripts(join(root, "node_modules"));
  const script = (code) => code.replace(/<\/script/g, "<\\/script");
  return `<!doctype html><html><head><meta charset="utf-8"><style>
${readFileSync(join(root, "node_modules/@xterm/xterm/css/xterm.css"), "utf8")}
html, body { height: 100%; margin: 0; background: #000; }
#terminal { height: 100%; }
</style></head><body><div id="terminal"></div>
<script>${script(widget.terminal)}</script>
<script>${script(widget.fit)}</script>
<script>
const term = new Terminal({ fontFamily: '"DejaVu Sans Mono", monospace', fontSize: 16, scrollback: 2000 });
const fit = new FitAddon.FitAddon();
term.loadAddon(fit);
term.open(document.getElementById("terminal"));
window.zerodiag = { terminal: term };
const bytes = Uint8Array.from(atob("${Buffer.from(bytes).toString("base64")}"), (c) => c.charCodeAt(0));
fit.fit();
term.write(bytes, () => requestAnimationFrame(() => {
  performance.mark("zerodiag-first-frame");
  performance.mark("bench-end-frame");
}));
</script></body></html>`;
}

// The frame after the page's status first says the exit status: the run's
// end as the user sees it. Watched from outside the page, the same for any
// version of it.
function watchForTheEnd() {
  const watch = () => {
    const status = document.getElementById("status");
    if (!status) return;
    new MutationObserver((changes, observer) => {
      if (!/^exit status/.test(status.textContent)) return;
      observer.disconnect();
      requestAnimationFrame(() => performance.mark("bench-end-frame"));
    }).observe(status, { childList: true, characterData: true, subtree: true });
  };
  document.addEventListener("DOMContentLoaded", watch);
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
  await page.evaluateOnNewDocument(watchForTheEnd);

  async function measurePage() {
    await page.goto(pageUrl(pagePath, query));
    if ((await waitForExit(page)) !== 0) throw new Error("the page's run did not end with 0");
    const end = await waitForMark(page, "bench-end-frame");
    return {
      first: await waitForMark(page, "zerodiag-first-frame"), end,
      run: (await mark(page, "zerodiag-run-end")) - (await mark(page, "zerodiag-run-start")),
    };
  }
  async function measureBare() {
    await page.goto(pageUrl(bare, ""));
    return { first: await waitForMark(page, "zerodiag-first-frame"), end: await waitForMark(page, "bench-end-frame") };
  }

  // Turn about, each a fresh navigation, the one first in one round and the other in the next.
  const figures = { page: { first: [], end: [], run: [] }, bare: { first: [], end: [] }, ratio: { first: [], end: [] } };
  for (let round = 0; round < rounds; round++) {
    const [ours, theirs] = round % 2
      ? await measureBare().then(async (b) => [await measurePage(), b])
      : await measurePage().then(async (p) => [p, await measureBare()]);
    for (const key of ["first", "end"]) {
      figures.page[key].push(ours[key]);
      figures.bare[key].push(theirs[key]);
      figures.ratio[key].push(ours[key] / theirs[key]);
    }
    figures.page.run.push(ours.run);
  }
  const spread = (values) => ({ median: median(values), q1: quantile(values, 0.25), q3: quantile(values, 0.75) });
  const wasm = readFileSync(wasmPath);
  const html = readFileSync(pagePath);
  const result = {
    rounds, columns: kColumns, rows: kRows, bytesWritten: written.length,
    firstFrame: { page: median(figures.page.first), bare: median(figures.bare.first), ratio: spread(figures.ratio.first) },
    endFrame: { page: median(figures.page.end), bare: median(figures.bare.end), ratio: spread(figures.ratio.end) },
    run: spread(figures.page.run),
    wasm: { bytes: wasm.length, gzipped: gzipSync(wasm).length },
    page: { bytes: html.length, gzipped: gzipSync(html).length },
    raw: figures,
  };
  writeFileSync(join(raw, "web.json"), JSON.stringify(result, null, 2));

  const met = (ok) => (ok ? "met" : "**missed**");
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
  const ratioCell = (r) => `${r.median.toFixed(2)} x (IQR ${r.q1.toFixed(2)}–${r.q3.toFixed(2)})`;
  const { firstFrame: first, endFrame: end } = result;
  console.log(`
## In a browser (headless Chromium, ${kColumns} x ${kRows}, ${rounds} rounds taken in turn, medians)

| Measure | Page | Bare page | Figure | Budget | |
|---|---|---|---|---|---|
| First frame of the run's screen after navigation | ${first.page.toFixed(0)} ms | ${first.bare.toFixed(0)} ms | ${ratioCell(first.ratio)} | <= ${budgets.firstFrameRatio} x | ${met(first.ratio.median <= budgets.firstFrameRatio)} |
| Frame that shows the run's end | ${end.page.toFixed(0)} ms | ${end.bare.toFixed(0)} ms | ${ratioCell(end.ratio)} | <= ${budgets.endFrameRatio} x | ${met(end.ratio.median <= budgets.endFrameRatio)} |
| The run (module's start to exit) | ${result.run.median.toFixed(1)} ms (IQR ${result.run.q1.toFixed(1)}–${result.run.q3.toFixed(1)}) | | | <= ${budgets.runMilliseconds} ms | ${met(result.run.median <= budgets.runMilliseconds)} |
| .wasm | ${kb(wasm.length)} (${kb(result.wasm.gzipped)} gzipped) | | | <= ${kb(budgets.wasmBytes)} | ${met(wasm.length <= budgets.wasmBytes)} |
| Page, all inline | ${kb(html.length)} (${kb(result.page.gzipped)} gzipped) | | | | |
| Bytes the run writes to the widget | ${written.length} | ${written.length} | | | |`);
} finally {
  await session.close();
}

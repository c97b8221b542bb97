// node tools/lighthouse.mjs PAGE: Lighthouse's four scores for the page,
// on a desktop and on a phone (Lighthouse's own settings for each), the
// page served over http from 127.0.0.1, gzipped as a web server sends it
// (Lighthouse refuses file://), in headless Chromium as the system has it.
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { gzipSync } from "node:zlib";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import { launch } from "../tests/web/browser.mjs";

const [pagePath] = process.argv.slice(2);
const page = gzipSync(readFileSync(pagePath));
const server = createServer((request, response) => {
  if (request.url.replace(/\?.*/, "") === "/zerodiag.html") {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Content-Encoding": "gzip" });
    response.end(page);
  } else {
    response.writeHead(404, { "Content-Type": "text/plain" });
    response.end("not found\n");
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/zerodiag.html`;

const categories = ["performance", "accessibility", "best-practices", "seo"];
const session = await launch();
const scores = {};
try {
  for (const [device, config] of [["desktop", desktopConfig], ["mobile", undefined]]) {
    const tab = await session.browser.newPage();
    const { lhr } = await lighthouse(address, { output: "json", logLevel: "error", onlyCategories: categories }, config, tab);
    scores[device] = Object.fromEntries(categories.map((c) => [c, Math.round(lhr.categories[c].score * 100)]));
    // What took points off, each audit once.
    const lost = Object.values(lhr.audits)
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual")
      .map((a) => `${a.id} ${a.displayValue ?? ""}`.trim());
    const timings = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift", "speed-index"]
      .map((id) => `${id} ${lhr.audits[id].displayValue}`);
    scores[device].details = { timings, lost };
    if (process.env.LIGHTHOUSE_DETAILS) {
      for (const id of ["long-tasks", "mainthread-work-breakdown", "bootup-time"]) {
        console.log(device, id, JSON.stringify(lhr.audits[id].details?.items?.slice(0, 12)));
      }
    }
    await tab.close();
  }
} finally {
  await session.close();
  server.close();
}
console.log("| Device | Performance | Accessibility | Best practices | SEO |");
console.log("|---|---|---|---|---|");
for (const [device, s] of Object.entries(scores)) {
  console.log(`| ${device} | ${s.performance} | ${s.accessibility} | ${s["best-practices"]} | ${s.seo} |`);
}
for (const [device, s] of Object.entries(scores)) {
  console.log(`\n${device}: ${s.details.timings.join(", ")}`);
  if (s.details.lost.length) console.log(`${device}, below full marks: ${s.details.lost.join("; ")}`);
}

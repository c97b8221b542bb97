// The page served over http from 127.0.0.1, as a web server serves it: it
// asks for nothing but itself, an icon included, while it loads and runs;
// its head describes it; with JavaScript off it says what it needs.
//   node served_test.mjs PAGE
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { fileQuery, waitForExit } from "./browser.mjs";
import { check, example, expect, finish, pagePath, row, screens } from "./check.mjs";

const html = readFileSync(pagePath);
const asked = [];
const server = createServer((request, response) => {
  asked.push(request.url.replace(/\?.*/, ""));
  if (request.url.startsWith("/zerodiag.html")) {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(html);
  } else {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/zerodiag.html`;

await row("nothing asked for but the page", screens.desktop, async (page) => {
  await page.goto(`${address}?${fileQuery(example)}&run`);
  expect("the run", 0, await waitForExit(page));
  // Whatever the page would ask for after its load has had its time too.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  expect("the requests", ["/zerodiag.html"], asked);
});

await row("the head", screens.desktop, async (page) => {
  await page.goto(address);
  const head = await page.evaluate(() => ({
    description: document.querySelector('meta[name="description"]')?.content ?? "",
    icon: document.querySelector('link[rel="icon"]')?.href ?? "",
    language: document.documentElement.lang,
  }));
  check("a description", head.description.length > 50, head.description);
  check("an icon of its own, asked of nobody", head.icon.startsWith("data:image/"), head.icon.slice(0, 40));
  expect("the language", "en", head.language);
});

await row("JavaScript off", screens.desktop, async (page) => {
  await page.setJavaScriptEnabled(false);
  await page.goto(address);
  const said = await page.$eval("main", (main) => main.innerText);
  check("the page says it needs JavaScript", said.includes("JavaScript, which is off"), said.slice(0, 200));
});

server.close();
await finish();

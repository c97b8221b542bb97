// The terminal widget's scripts as the page holds them: xterm.js and its fit
// addon in their ES module builds (esbuild's, smaller than the UMD ones and
// quicker to parse and start: the first frame's budget, bench/), each made a
// classic script that defines the name the module exports. Shared by the page's
// build (web_page_make.mjs) and the benchmark's bare page (bench/web.mjs).
import { readFileSync } from "node:fs";
import { join } from "node:path";

// A module's code, its one export statement made the value of an expression.
function asClassicScript(path, exported) {
  const code = readFileSync(path, "utf8").replace(/\n\/\/# sourceMappingURL=[^\n]*/g, "");
  const found = new RegExp(`export\\{(\\w+) as ${exported}\\};?\\s*$`).exec(code);
  if (!found || /\bimport\b\s*[({"'\w]|\bimport\.meta\b|\bexport\b/.test(code.slice(0, found.index))) {
    throw new Error(`${path}: not a module with the one export ${exported} at its end`);
  }
  return `(() => {\n${code.slice(0, found.index)}\nreturn ${found[1]};\n})()`;
}

export function widgetScripts(nodeModules) {
  return {
    terminal: `var Terminal = ${asClassicScript(join(nodeModules, "@xterm/xterm/lib/xterm.mjs"), "Terminal")};`,
    fit: `var FitAddon = { FitAddon: ${asClassicScript(join(nodeModules, "@xterm/addon-fit/lib/addon-fit.mjs"), "FitAddon")} };`,
  };
}

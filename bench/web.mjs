// The browser version against a plain page of four fields that copy one into
// the other three by script (bench/web_plain), load by load in turn, each in
// a new browser context (cold), in headless Chromium. Medians of
//   (a) navigation until a field takes a key: the page's "interactive" mark
//       (its fields wired, the first focused) and then its next frame drawn
//       (the plain page lays out only there; Tavrino has done so already),
//   (b) navigation until the first key, pressed as soon as a field takes it,
//       shows its result in the other three fields,
//   (c) a key's event to the end of the work it causes (the page's task for
//       the key, the fields updated), keys given to the two pages in turn,
// and the download as a static host serves it compressed. Beside them, (a)
// of the window alone: the converter's window as the site writes it, with
// the page's style and the dialog unit that Tavrino measured, the first field
// focused by a line of script and nothing else (no program, no page script),
// which tells what showing the window costs before any of Tavrino's work.
//
// (a) and (b) are taken twice. Marked by the page: a script the browser runs
// in the page before its own logs each moment to the console, and the key is
// pressed when that says the field takes it, so that the client evaluates
// nothing in the page while it loads. Watched by the client: the client asks
// the page at every frame, as a test would, which runs script in the page
// before its first frame whenever parsing it takes long (more so for a
// larger page).
//
//   node bench/web.mjs build/web/site [RUNS] [SLOWDOWN]
//
// SLOWDOWN (say 4) runs each page's main thread that many times slower, as
// on a slow machine (the browser's other processes keep their pace).
import { rmSync } from "node:fs";
import { mkdtemp, readFile, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { join, resolve } from "node:path";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { serve } from "../tests/web/serve.mjs";

const [site, runsArgument, slowdownArgument] = process.argv.slice(2);
const runs = Number(runsArgument ?? 21);
const slowdown = Number(slowdownArgument ?? 1);
async function slowed(page) {
  if (slowdown > 1)
    await (await page.context().newCDPSession(page)).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  return page;
}
const plain = new URL("web_plain", import.meta.url).pathname;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function download(root, files) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const file of files) {
    const data = await readFile(join(root, file));
    raw += data.length;
    gzip += gzipSync(data, { level: 9 }).length;
    brotli += brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return { raw, gzip, brotli };
}

const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
// The end of the frame after the "interactive" mark: a message posted from
// the frame's animation callback arrives once the frame is drawn.
const afterNextFrame = () => {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    if (name === "interactive") requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { window.takesKeys = performance.now(); };
      channel.port2.postMessage(0);
    });
    return mark(name, ...rest);
  };
};
// The page's own marks: "takesKeys" at the end of the frame after the
// "interactive" mark, and "shown" at the first frame after a key at which
// the other three fields show its result.
const marksToConsole = () => {
  const log = (name) => console.debug(`tavrino-bench ${name} ${performance.now()}`);
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    if (name === "interactive") requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => log("takesKeys");
      channel.port2.postMessage(0);
    });
    return mark(name, ...rest);
  };
  addEventListener("keydown", () => {
    const check = () => {
      const fields = [...document.querySelectorAll("input")];
      if (fields.length > 1 && fields.slice(1).every((field) => field.value !== "")) log("shown");
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  }, { capture: true, once: true });
};
const tavrino = await serve(site);

// The window alone, written from the site's page and Tavrino's own measure.
async function windowAlone() {
  const page = await browser.newPage();
  await page.goto(tavrino.url);
  await page.waitForSelector("section.window[data-ready]");
  const unit = await page.evaluate(() => document.querySelector("section.window .client").style.cssText);
  await page.close();
  const html = await readFile(join(site, "index.html"), "utf8");
  const style = /<style>[^]*?<\/style>/.exec(html)[0];
  const window = /<template id="dialog-\d+" data-first>([^]*?)<\/template>/.exec(html)[1]
    .replace(/(<div class="client[^"]*")/, `$1 style="${unit}"`);
  const root = await mkdtemp(join(tmpdir(), "tavrino-window-"));
  await symlink(resolve(site, "icons"), join(root, "icons"));
  await writeFile(join(root, "index.html"), `<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>The window alone</title>
${style}
</head>
<body>
<main id="desktop">${window}</main>
<script>
document.querySelector("input").focus();
performance.mark("interactive");
</script>
</body>
</html>
`);
  return root;
}

const windowRoot = await windowAlone();
process.on("exit", () => rmSync(windowRoot, { recursive: true, force: true }));  // a failed run too
const targets = [
  { name: "Tavrino", ...tavrino, interactive: [], result: [], marked: { interactive: [], result: [] } },
  { name: "plain", ...(await serve(plain)), interactive: [], result: [], marked: { interactive: [], result: [] } },
  { name: "window", ...(await serve(windowRoot)), interactive: [], result: null, marked: { interactive: [], result: null } },
];

// One cold load marked by the page: (a) and (b), nothing evaluated in it.
async function loadMarked(target) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  await context.addInitScript(marksToConsole);
  const page = await slowed(await context.newPage());
  const marks = {};
  let reached = () => {};
  page.on("console", (message) => {
    const [tag, name, time] = message.text().split(" ");
    if (tag !== "tavrino-bench") return;
    marks[name] = Number(time);
    if (name === "takesKeys" && target.result) page.keyboard.press("7").catch(() => {});
    reached();
  });
  const until = (name) => new Promise((resolve) => {
    const check = () => { if (name in marks) resolve(); };
    reached = check;
    check();
  });
  await page.goto(target.url, { waitUntil: "commit" });
  await until(target.result ? "shown" : "takesKeys");
  target.marked.interactive.push(marks.takesKeys);
  if (target.result) target.marked.result.push(marks.shown);
  await context.close();
}

// One cold load: (a) and (b).
async function load(target) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  await context.addInitScript(afterNextFrame);
  const page = await slowed(await context.newPage());
  await page.goto(target.url, { waitUntil: "commit" });
  await page.waitForFunction(() => performance.getEntriesByName("interactive").length > 0, null, { polling: "raf" });
  if (!target.result) {  // no program to answer a key
    await page.waitForFunction(() => window.takesKeys, null, { polling: "raf" });
    target.interactive.push(await page.evaluate(() => window.takesKeys));
    await context.close();
    return;
  }
  await page.keyboard.press("7");
  const shown = await page.waitForFunction(() => {
    const fields = [...document.querySelectorAll("input")];
    return fields.slice(1).every((field) => field.value !== "") && performance.now();
  }, null, { polling: "raf" });
  target.result.push(await shown.jsonValue());
  target.interactive.push(await page.evaluate(() => window.takesKeys));
  await context.close();
}

// A pause after each load, so that the closed context's processes are gone
// before the next one starts.
const settle = () => new Promise((resolve) => setTimeout(resolve, 150));
for (let i = 0; i < runs; i++)
  for (const target of i % 2 === 0 ? targets : [...targets].reverse()) {
    await loadMarked(target);
    await settle();
    await load(target);
    await settle();
  }
const programs = targets.filter((target) => target.result);

// (c): a digit and Backspace in turn in the first field, the pages in turn.
const pages = [];
for (const target of programs) {
  const page = await slowed(await browser.newPage());
  await page.goto(target.url);
  await page.waitForSelector("section.window[data-ready], body[data-ready]");
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", (event) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.keyTimes.push(performance.now() - event.timeStamp);
      channel.port2.postMessage(0);
    }, true);
  });
  pages.push(page);
}
for (let i = 0; i < runs * 10; i++)
  for (const page of pages) {
    await page.bringToFront();
    await page.keyboard.press(i % 2 === 0 ? "7" : "Backspace");
  }
const keys = await Promise.all(pages.map((page) => page.evaluate(() => window.keyTimes)));
await browser.close();
for (const target of targets) target.server.close();

const tavrinoFiles = await download(site, ["index.html", "tavrino.js", "tavrino.wasm"]);
const plainFiles = await download(plain, ["index.html"]);
const kib = (n) => (n / 1024).toFixed(1) + " KiB";
const against = (label, a, b, digits = 1) =>
  console.log(`${label}: ${a.toFixed(digits)} ms against ${b.toFixed(digits)} ms (${(a / b).toFixed(2)}x)`);
console.log(`download (page, script, module): ${kib(tavrinoFiles.raw)}, ${kib(tavrinoFiles.gzip)} gzip, ${kib(tavrinoFiles.brotli)} brotli; the plain page ${kib(plainFiles.raw)}, ${kib(plainFiles.gzip)} gzip`);
if (slowdown > 1) console.log(`main threads ${slowdown} times slower`);
console.log(`medians of ${runs} cold loads each, in turn, and of ${keys[0].length} keys each:`);
console.log("marked by the page:");
against("(a) navigation until a field takes a key", median(targets[0].marked.interactive), median(targets[1].marked.interactive));
against("    the window alone, no script but the focus", median(targets[2].marked.interactive), median(targets[1].marked.interactive));
against("    Tavrino against the window alone", median(targets[0].marked.interactive), median(targets[2].marked.interactive));
against("(b) navigation until the first key shows in the other fields", median(targets[0].marked.result), median(targets[1].marked.result));
console.log("watched by the client:");
against("(a) navigation until a field takes a key", median(targets[0].interactive), median(targets[1].interactive));
against("    the window alone, no script but the focus", median(targets[2].interactive), median(targets[1].interactive));
against("(b) navigation until the first key shows in the other fields", median(targets[0].result), median(targets[1].result));
against("(c) key to updated fields", median(keys[0]), median(keys[1]), 2);

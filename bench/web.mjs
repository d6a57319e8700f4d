// The browser version against a plain page of four fields that copy one into
// the other three by script (bench/web_plain): the download as a static host
// serves it compressed, the time from navigation until the fields take input
// (cold: a new browser context each time), and the time from a key's event
// to the end of the work it causes (the page's task for the key, the fields
// updated). Medians in headless Chromium.
//
//   node bench/web.mjs build/web/site [RUNS]
import { readFile } from "node:fs/promises";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { join } from "node:path";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { serve } from "../tests/web/serve.mjs";

const [site, runsArgument] = process.argv.slice(2);
const runs = Number(runsArgument ?? 21);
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

async function measure(root, ready) {
  const { server, url } = await serve(root);
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
  const starts = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ serviceWorkers: "block" });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector(ready);
    starts.push(await page.evaluate(() => {
      const mark = performance.getEntriesByName("ready")[0];
      return mark ? mark.startTime : NaN;
    }));
    await context.close();
  }
  // Keys: a digit and Backspace in turn in the first field.
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector(ready);
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", (event) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.keyTimes.push(performance.now() - event.timeStamp);
      channel.port2.postMessage(0);
    }, true);
  });
  for (let i = 0; i < runs * 10; i++) await page.keyboard.press(i % 2 === 0 ? "7" : "Backspace");
  const keys = await page.evaluate(() => window.keyTimes);
  const values = await page.$$eval("input", (inputs) => inputs.map((input) => input.value));
  await browser.close();
  server.close();
  return { start: median(starts), key: median(keys), keys: keys.length, values };
}

const tavrinoFiles = await download(site, ["index.html", "shell.js", "tavrino.css", "tavrino.js", "tavrino.wasm"]);
const plainFiles = await download(plain, ["index.html"]);
const tavrino = await measure(site, "section.window[data-ready]");
const yardstick = await measure(plain, "body[data-ready]");
const kib = (n) => (n / 1024).toFixed(1) + " KiB";
console.log(`download (page, script, style, module): ${kib(tavrinoFiles.raw)}, ${kib(tavrinoFiles.gzip)} gzip, ${kib(tavrinoFiles.brotli)} brotli; the plain page ${kib(plainFiles.raw)}, ${kib(plainFiles.gzip)} gzip`);
console.log(`navigation to input: ${tavrino.start.toFixed(1)} ms against ${yardstick.start.toFixed(1)} ms (${(tavrino.start / yardstick.start).toFixed(2)}x), medians of ${runs}`);
console.log(`key to updated fields: ${tavrino.key.toFixed(2)} ms against ${yardstick.key.toFixed(2)} ms (${(tavrino.key / yardstick.key).toFixed(2)}x), medians of ${tavrino.keys} keys`);

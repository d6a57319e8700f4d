// After one visit the page starts with its server gone: the service worker
// answers from its cache, which holds the site's own files and nothing else.
// The page keeps no cookies and nothing in storage.
import { Tally, field, start } from "./harness.mjs";

const [site] = process.argv.slice(2);
const session = await start(site, { serviceWorkers: "allow" });
const { page, server, url } = session;
const tally = new Tally("web offline");

await session.open();
await page.evaluate(() => navigator.serviceWorker.ready);
await page.reload();
await page.waitForSelector("section.window[data-ready]");
tally.check(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the service worker controls the page");
const cached = await page.evaluate(async () => {
  const names = await caches.keys();
  const urls = [];
  for (const name of names) for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  return { names, urls };
});
tally.equal(cached.names.length, 1, "one cache");
const origin = new URL(url).origin;
tally.check(cached.urls.length > 0 && cached.urls.every((u) => new URL(u).origin === origin),
            `the cache holds the site's own files: ${cached.urls.length} of them`);
for (const file of ["", "tavrino.js", "tavrino.wasm", "manifest.webmanifest"])
  tally.check(cached.urls.includes(url + file), `the cache holds ${file || "the page"}`);

// The server goes away.
server.closeAllConnections();
await new Promise((done) => server.close(done));
await page.reload();
await page.waitForSelector("section.window[data-ready]", { timeout: 10000 });
await field(page, 0).focus();
await page.keyboard.type("255");
tally.equal(await field(page, 1).inputValue(), "FF", "with no server, the page starts and converts");

tally.equal(await session.context.cookies(), [], "cookies");
tally.equal(await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]), ["", 0, 0],
            "nothing kept in the page's storage");
const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
tally.equal([manifest.lang, manifest.display, manifest.icons.some((i) => i.sizes === "256x256")], ["ja", "standalone", true],
            "the manifest lets it install as a Japanese app with its icon");
tally.equal(session.errors, [], "errors on the page");
await session.browser.close();
tally.finish();

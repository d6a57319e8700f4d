// A returning visitor gets a new release: served over the first by a host
// that lets the browser keep its files fresh for an hour, the new release
// shows by the second reload at the latest, and the page on screen offers the
// reload once the new release has taken over (it does not reload by itself).
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Tally, start } from "./harness.mjs";

const [built] = process.argv.slice(2);
const site = mkdtempSync(join(tmpdir(), "tavrino-release-"));
cpSync(built, site, { recursive: true });
const session = await start(site, { serviceWorkers: "allow", maxAge: 3600 });
const { page } = session;
const tally = new Tally("web update");
const release = () => page.evaluate(() => document.querySelector("meta[name=release]")?.content ?? "first");

await session.open();
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 }).catch(() => {});
tally.check(!(await page.isVisible("#update")), "no notice on the first visit, whose worker keeps the release on screen");
await page.reload();
await page.waitForSelector("section.window[data-ready]");
tally.equal(await release(), "first", "the first release, kept by the service worker");
tally.check(!(await page.isVisible("#update")), "no notice while the release on screen is the newest");

// The next release: another page and another cache name.
const index = join(site, "index.html"), worker = join(site, "sw.js");
writeFileSync(index, readFileSync(index, "utf8").replace("<head>", '<head>\n<meta name="release" content="second">'));
writeFileSync(worker, readFileSync(worker, "utf8").replace(/const CACHE = "([^"]*)";/, 'const CACHE = "$1-second";'));

await page.reload();
await page.waitForSelector("section.window[data-ready]");
await page.waitForSelector("#update:not([hidden])", { timeout: 15000 }).catch(() => {});
const offered = await page.isVisible("#update");
const stillFirst = await release();
if (offered) {
  // The notice's button reloads the page, which then shows the new release.
  await page.keyboard.type("12");
  await Promise.all([page.waitForEvent("load"), page.getByRole("button", { name: "読み込み直す" }).click()]);
} else {
  await page.reload();
}
await page.waitForSelector("section.window[data-ready]");
tally.equal(await release(), "second", "the second release shows by the second reload, or by the notice's button");
tally.check(offered || stillFirst === "second", `the page that still showed the old release offered the reload (${stillFirst})`);
tally.check(!(await page.isVisible("#update")), "the new release shows no notice");
tally.equal(session.errors, [], "errors on the page");
await session.close();
rmSync(site, { recursive: true, force: true });
tally.finish();

// What the browser tests share: the site served on 127.0.0.1, Debian's
// Chromium started headless by playwright-core, a page on the site with a
// DevTools session for the input method, Debian's Firefox ESR started
// headless by puppeteer-core (over WebDriver BiDi), and the tally each test
// prints.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

export const CHROMIUM = process.env.TAVRINO_CHROMIUM ?? "/usr/bin/chromium";
export const FIREFOX = process.env.TAVRINO_FIREFOX ?? "/usr/bin/firefox-esr";
// The program's address as the build names it (host and path); empty for none.
export const HOMEPAGE = process.env.TAVRINO_HOMEPAGE ?? "";

// A page on the site in either engine: its errors collected, the converter
// opened (at an address), and everything closed at the end.
function session(parts) {
  const { server, url, browser, page } = parts;
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return {
    ...parts, errors,
    async open(hash = "") {
      await page.goto(url + hash);
      await page.waitForSelector("section.window[data-ready]");
    },
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Firefox ESR on the site, headless, in Japanese, with `prefs` besides (a
// reader's font settings). Its clipboard is the headless one of the process,
// open to the page's script as a test profile has it; there is no input
// method to drive (no DevTools protocol).
export async function startFirefox(site, prefs = {}, viewport = { width: 640, height: 480 }) {
  const { server, url } = await serve(site, 0);
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: FIREFOX, headless: true,
    extraPrefsFirefox: { "intl.accept_languages": "ja-JP", "dom.serviceWorkers.enabled": false,
                         "dom.events.testing.asyncClipboard": true, ...prefs },
  });
  const page = await browser.newPage();
  await page.setViewport(viewport);
  return session({ server, url, browser, page, cdp: null });
}

// A key with its modifiers ("Control+Shift+Z"), as both clients take it.
export async function press(page, combo) {
  const keys = combo.split("+");
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

// The four fields, by the captions of their group boxes, in the order of
// the model's notations; the shift buttons by their names.
export const FIELDS = ["10進数", "16進数", "2進数", "テキスト(SJIS)"];
export const SHIFTS = { left1: "左へ1ビットshift", left2: "左へ2ビットshift", right1: "右へ1ビットshift", right2: "右へ2ビットshift" };

// The converter in headless Chromium, in a browser set to `locale`: the
// Japanese of the interface unless a test asks for another.
export async function start(site, { serviceWorkers = "block", maxAge = 0, locale = "ja-JP" } = {}) {
  const { server, url } = await serve(site, 0, { maxAge });
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--no-sandbox"] });
  const context = await browser.newContext({ locale, serviceWorkers, viewport: { width: 640, height: 480 } });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  const page = await context.newPage();
  return session({ server, url, browser, context, page, cdp: await context.newCDPSession(page) });
}

// The converter open in a browser set as a reader may have it: a minimum
// font size (Chromium's own setting, in a profile of its own), a viewport,
// a touch screen.
export async function openWith(site, { minimumFontSize = 0, viewport = { width: 640, height: 480 }, touch = false } = {}) {
  const { server, url } = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), "tavrino-profile-"));
  mkdirSync(join(profile, "Default"));
  writeFileSync(join(profile, "Default", "Preferences"),
                JSON.stringify({ webkit: { webprefs: { minimum_font_size: minimumFontSize, minimum_logical_font_size: minimumFontSize } } }));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, args: ["--no-sandbox"], locale: "ja-JP", serviceWorkers: "block", viewport,
    hasTouch: touch, isMobile: touch,
  });
  const page = context.pages()[0] ?? await context.newPage();
  await page.goto(url);
  await page.waitForSelector("section.window[data-ready]");
  return {
    page,
    async close() {
      await context.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export function field(page, index) {
  return page.getByRole("textbox", { name: FIELDS[index], exact: true });
}

// Checks, counted; each failure printed with its case.
export class Tally {
  constructor(suite) {
    this.suite = suite;
    this.passed = 0;
    this.failed = 0;
  }
  check(ok, what) {
    if (ok) this.passed++;
    else {
      this.failed++;
      console.log(`FAIL ${what}`);
    }
    return ok;
  }
  equal(actual, expected, what) {
    const same = JSON.stringify(actual) === JSON.stringify(expected);
    return this.check(same, `${what}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
  finish(extra = "") {
    console.log(`${this.suite}: ${this.passed} passed, ${this.failed} failed${extra}`);
    process.exitCode = this.failed === 0 && this.passed > 0 ? 0 : 1;
  }
}

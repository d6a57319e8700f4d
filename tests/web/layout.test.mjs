// The page as readers set their browsers: with a minimum font size of 16 px
// nothing is cut or overflows its box; at 320 CSS px every control of the
// converter and of the About box can be reached; with a touch screen every
// button is a target of 24 CSS px at least, and the desktop layout is the
// template's.
import { HOMEPAGE, Tally, openWith } from "./harness.mjs";

const [site] = process.argv.slice(2);
const tally = new Tally("web layout");
const CONTROLS = ".window input, .window button, .window .legend, .window .static";

// The controls whose text does not fit their box.
const overflowing = (page) => page.evaluate((selector) => [...document.querySelectorAll(selector)]
  .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)
  .map((e) => `${e.className} "${e.textContent || e.value}" ${e.scrollWidth}x${e.scrollHeight} in ${e.clientWidth}x${e.clientHeight}`), CONTROLS);

// The controls of the window on top that the user cannot bring into view and point at.
const unreachable = (page) => page.evaluate(() => {
  const top = [...document.querySelectorAll("section.window")].pop();
  return [...top.querySelectorAll("input, button")].filter((e) => {
    e.scrollIntoView({ block: "center", inline: "center" });
    const box = e.getBoundingClientRect();
    const x = box.left + box.width / 2, y = box.top + box.height / 2;
    const inside = x >= 0 && y >= 0 && x <= innerWidth && y <= innerHeight;
    return !inside || !e.contains(document.elementFromPoint(x, y));
  }).map((e) => e.getAttribute("aria-label") ?? (e.textContent || e.value));
});

{
  const { page, close } = await openWith(site, { minimumFontSize: 16 });
  await page.keyboard.type("4294967295");
  tally.equal(await overflowing(page), [], "with a 16 px minimum font size nothing overflows the converter");
  await page.getByRole("button", { name: "ﾊﾞｰｼﾞｮﾝ情報" }).click();
  await page.waitForSelector(".modal-layer section.window[data-ready]");
  tally.equal(await overflowing(page), [], "nor the About box");
  await close();
}

{
  const { page, close } = await openWith(site, { minimumFontSize: 16, viewport: { width: 320, height: 480 } });
  tally.equal(await unreachable(page), [], "at 320 CSS px every control of the converter can be reached");
  await page.evaluate(() => scrollTo(0, 0));
  await page.getByRole("button", { name: "ﾊﾞｰｼﾞｮﾝ情報" }).click();
  await page.waitForSelector(".modal-layer section.window[data-ready]");
  tally.equal(await unreachable(page), [], "and of the About box");
  await close();
}

{
  const targets = (page) => page.evaluate(() => [...document.querySelectorAll(".window button")]
    .map((b) => b.getBoundingClientRect()).map((r) => Math.min(Math.round(r.width), Math.round(r.height))));
  const desktop = await openWith(site);
  const before = await targets(desktop.page);
  await desktop.close();
  const phone = await openWith(site, { viewport: { width: 360, height: 640 }, touch: true });
  const after = await targets(phone.page);
  await phone.close();
  tally.check(after.every((size) => size >= 24), `on a touch screen every button is 24 CSS px or more: ${after}`);
  tally.check(before.some((size) => size < 24), `the desktop layout keeps the template's sizes: ${before}`);
}

// Controls sit where the dialog manager puts them: dialog units of the
// measured font, halves rounded up (the hex field is at 67,13 and 40x14 in
// the template, the binary field at 6,44 and 157x14).
for (const minimumFontSize of [0, 16]) {
  const { page, close } = await openWith(site, { minimumFontSize });
  const placed = await page.evaluate(() => {
    const client = document.querySelector(".client");
    const style = getComputedStyle(client), alphabet = parseFloat(style.getPropertyValue("--alphabet"));
    const baseX = Math.floor((Math.floor(alphabet / 26) + 1) / 2), baseY = parseFloat(style.getPropertyValue("--line"));
    const x = (u) => Math.floor((u * baseX + 2) / 4), y = (u) => Math.floor((u * baseY + 4) / 8);
    const box = (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight];
    const [, hex, binary] = document.querySelectorAll("input");
    return {
      placed: [box(hex), box(binary)],
      expected: [[x(67), y(13), x(107) - x(67), y(27) - y(13)], [x(6), y(44), x(163) - x(6), y(58) - y(44)]],
      baseX,
      measured: client.style.cssText,
    };
  });
  tally.equal(placed.placed, placed.expected, `the fields in dialog units of the font (base ${placed.baseX}, minimum ${minimumFontSize} px)`);
  // The unit the page is written with is the one its own face gives here;
  // a larger minimum font size gives another, set once the window is drawn.
  tally.equal(placed.measured === "", minimumFontSize === 0, `the window keeps the unit it was written with only where it agrees: "${placed.measured}"`);
  await close();
}

// The title bar grows with its caption: at a 24 px minimum font size the
// caption is whole, as every control is.
{
  const { page, close } = await openWith(site, { minimumFontSize: 24 });
  const bar = await page.evaluate(() => {
    const title = document.querySelector(".window .title-bar"), caption = title.querySelector(".caption");
    return [title.scrollHeight <= title.clientHeight, caption.scrollWidth <= caption.clientWidth, caption.scrollHeight <= caption.clientHeight];
  });
  tally.equal(bar, [true, true, true], "with a 24 px minimum font size the title bar holds its caption");
  tally.equal(await overflowing(page), [], "and nothing overflows the converter");
  await close();
}

// No scroll bar where the window fits: the page is as large as the viewport.
for (const viewport of [{ width: 1280, height: 800 }, { width: 800, height: 600 }, { width: 640, height: 480 }, { width: 360, height: 640 }]) {
  const { page, close } = await openWith(site, { viewport });
  const size = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  tally.equal(size, [viewport.width, viewport.height], `no scroll bar at ${viewport.width}x${viewport.height}`);
  await close();
}

// Tab reaches every control of the About box, its link (when the build names
// an address) included, both ways.
{
  const { page, close } = await openWith(site);
  await page.getByRole("button", { name: "ﾊﾞｰｼﾞｮﾝ情報" }).click();
  await page.waitForSelector(".modal-layer section.window[data-ready]");
  const focused = () => page.evaluate(() => document.activeElement.tagName + " " + document.activeElement.textContent.trim());
  const round = async (key) => {
    const seen = [];
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press(key);
      seen.push(await focused());
    }
    return seen;
  };
  const both = (seen) => seen.some((f) => f.startsWith("A ")) === (HOMEPAGE !== "") && seen.every((f) => f.startsWith("BUTTON") || f.startsWith("A "));
  const forward = await round("Tab"), backward = await round("Shift+Tab");
  tally.check(both(forward), `Tab reaches the link and the button: ${forward}`);
  tally.check(both(backward), `so does Shift+Tab: ${backward}`);
  await close();
}

// Forced colours (high contrast) keep the close box's cross, as a glyph.
{
  const { page, close } = await openWith(site);
  const cross = () => page.evaluate(() => getComputedStyle(document.querySelector(".close-box"), "::before").content);
  const plain = await cross();
  await page.emulateMedia({ forcedColors: "active" });
  tally.equal([plain, await cross()], ["none", '"×"'], "the close box's cross is a glyph in forced colours");
  await close();
}

// The dark scheme follows the system's, with text as legible as in the light
// one: 7:1 at least on the window's face and in the fields.
{
  const { page, close } = await openWith(site);
  const contrast = () => page.evaluate(() => {
    const rgb = (color) => color.match(/\d+/g).slice(0, 3).map(Number);
    const luminance = (color) => {
      const [r, g, b] = rgb(color).map((v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4));
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);
    const window = getComputedStyle(document.querySelector(".window")), field = getComputedStyle(document.querySelector("input"));
    return [ratio(window.color, window.backgroundColor), ratio(field.color, field.backgroundColor), window.backgroundColor];
  });
  const light = await contrast();
  await page.emulateMedia({ colorScheme: "dark" });
  const dark = await contrast();
  tally.check(light[2] !== dark[2], `the dark scheme has its own face: ${light[2]}, ${dark[2]}`);
  for (const [name, [face, field]] of [["light", light], ["dark", dark]])
    tally.check(face >= 7 && field >= 7, `${name}: text ${face.toFixed(1)}:1 on the face, ${field.toFixed(1)}:1 in the fields`);
  await close();
}

tally.finish();

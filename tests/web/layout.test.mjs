// The page as readers set their browsers: with a minimum font size of 16 px
// nothing is cut or overflows its box; at 320 CSS px every control of the
// converter and of the About box can be reached; with a touch screen every
// button is a target of 24 CSS px at least, and the desktop layout is the
// template's.
import { Tally, openWith } from "./harness.mjs";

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
    const alphabet = parseFloat(client.style.getPropertyValue("--alphabet"));
    const baseX = Math.floor((Math.floor(alphabet / 26) + 1) / 2), baseY = parseFloat(client.style.getPropertyValue("--line"));
    const x = (u) => Math.floor((u * baseX + 2) / 4), y = (u) => Math.floor((u * baseY + 4) / 8);
    const box = (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight];
    const [, hex, binary] = document.querySelectorAll("input");
    return {
      placed: [box(hex), box(binary)],
      expected: [[x(67), y(13), x(107) - x(67), y(27) - y(13)], [x(6), y(44), x(163) - x(6), y(58) - y(44)]],
      baseX,
    };
  });
  tally.equal(placed.placed, placed.expected, `the fields in dialog units of the font (base ${placed.baseX}, minimum ${minimumFontSize} px)`);
  await close();
}

tally.finish();

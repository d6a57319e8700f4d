// Every text inside its box and every box inside its group and its window,
// measured from the rendered rectangles (the text's own client rects, not
// the boxes' scroll sizes, which a caption sized to its text always fills),
// in Chromium and in Firefox: with the page's fonts, with the browser's own
// fonts forced (Firefox's "allow pages to choose their own fonts" off), and
// at minimum font sizes of 16 and 24 px; the converter and the About box.
import { Tally, openWith, startFirefox } from "./harness.mjs";

const [site] = process.argv.slice(2);
const tally = new Tally("web containment");

// What spills, in the window on top (run in the page).
function spills() {
  const slack = 0.5;  // subpixel text edges
  const inside = (a, b) => a.left >= b.left - slack && a.right <= b.right + slack && a.top >= b.top - slack && a.bottom <= b.bottom + slack;
  const name = (e) => `${e.className.split(" ")[0]} "${(e.textContent || e.value || e.getAttribute("aria-label") || "").trim()}"`;
  const texts = (e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    return [...range.getClientRects()].filter((r) => r.width > 0);
  };
  const top = [...document.querySelectorAll("section.window")].pop();
  const window = top.getBoundingClientRect();
  const found = [];
  const controls = [...top.querySelectorAll(".title-bar .caption, .legend, .static, .button, .edit, .icon, .group")];
  for (const e of controls) {
    const box = e.getBoundingClientRect();
    if (!inside(box, window)) found.push(`${name(e)} leaves the window`);
    if (!(e instanceof HTMLInputElement) && !e.classList.contains("group"))
      for (const text of texts(e)) if (!inside(text, box)) found.push(`${name(e)}: its text leaves its box`);
  }
  // A control that starts inside a group ends inside it; so does its caption.
  for (const group of top.querySelectorAll(".group")) {
    const frame = group.getBoundingClientRect();
    for (const e of controls) {
      if (e === group) continue;
      const box = e.getBoundingClientRect();
      const starts = box.left >= frame.left && box.left < frame.right && box.top >= frame.top && box.top < frame.bottom;
      if ((starts || group.contains(e)) && !inside(box, frame)) found.push(`${name(e)} leaves group ${name(group)}`);
    }
  }
  return found;
}

async function checkBoth(engine, how, page, openAbout) {
  await page.waitForSelector("section.window[data-ready]");
  tally.equal(await page.evaluate(spills), [], `${engine}, ${how}: the converter`);
  await openAbout();
  await page.waitForSelector(".modal-layer section.window[data-ready]");
  tally.equal(await page.evaluate(spills), [], `${engine}, ${how}: the About box`);
}

const ABOUT = "ﾊﾞｰｼﾞｮﾝ情報";

for (const minimumFontSize of [0, 16, 24]) {
  const { page, close } = await openWith(site, { minimumFontSize, viewport: { width: 1024, height: 768 } });
  await checkBoth("Chromium", `minimum ${minimumFontSize} px`, page, () => page.getByRole("button", { name: ABOUT }).click());
  await close();
}

for (const [how, prefs] of [
  ["the page's fonts", {}],
  ["the browser's fonts", { "browser.display.use_document_fonts": 0 }],
  ["minimum 16 px", { "font.minimum-size.ja": 16, "font.minimum-size.x-western": 16 }],
  ["minimum 24 px", { "font.minimum-size.ja": 24, "font.minimum-size.x-western": 24 }],
  ["the browser's fonts, minimum 24 px", { "browser.display.use_document_fonts": 0, "font.minimum-size.ja": 24, "font.minimum-size.x-western": 24 }],
]) {
  const firefox = await startFirefox(site, prefs, { width: 1024, height: 768 });
  await firefox.page.goto(firefox.url);
  await checkBoth("Firefox", how, firefox.page, () => firefox.page.click(`button::-p-text(${ABOUT})`));
  await firefox.close();
}
tally.finish();

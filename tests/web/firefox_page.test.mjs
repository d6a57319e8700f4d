// The page's conventions in Firefox, through the keys and clicks its user
// has: the title and language, the focus and Tab order round the window and
// back, the four fields in step, the address, the shift buttons by Space and
// Enter, undo, the About box (its link a tab stop, Escape closes it), and no
// error on the page. (The accessibility tree, the input method and the
// DevTools protocol's throttling are Chromium's suite.)
import { FIELDS, HOMEPAGE, SHIFTS, Tally, press, startFirefox } from "./harness.mjs";

const [site] = process.argv.slice(2);
const tally = new Tally("web page in Firefox");
const session = await startFirefox(site);
const { page } = session;

const focusedName = () => page.evaluate(() => {
  const e = document.activeElement;
  const label = e.getAttribute("aria-labelledby");
  return e.getAttribute("aria-label") ?? (label ? document.getElementById(label).textContent : e.textContent.trim());
});
const values = () => page.evaluate(() => [...document.querySelectorAll("section.window input")].slice(0, 4).map((e) => e.value));

await session.open();
tally.check(/^Tavrino v\d+\.\d+$/.test(await page.title()), "the page's title is the caption");
tally.equal(await page.evaluate(() => document.documentElement.lang), "ja", "the page's language");

const order = [await focusedName()];
for (let i = 0; i < 10; i++) {
  await press(page, "Tab");
  order.push(await focusedName());
}
tally.equal(order, [...FIELDS, SHIFTS.left2, SHIFTS.left1, SHIFTS.right1, SHIFTS.right2, "終了", "ﾊﾞｰｼﾞｮﾝ情報", FIELDS[0]],
            "the focus starts in the first field and Tab follows the template round the window");
await press(page, "Shift+Tab");
tally.equal(await focusedName(), "ﾊﾞｰｼﾞｮﾝ情報", "Shift+Tab goes back");

await page.focus("section.window input");
await page.keyboard.type("65");
tally.equal(await values(), ["65", "41", "00000000 00000000 00000000 01000001", "A"], "a key puts all four fields in step");
tally.equal(await page.evaluate(() => location.hash), "#65", "the address follows the value");
await press(page, "Control+Z");
tally.equal((await values())[0], "6", "Ctrl+Z takes back a key");

await page.focus(`button[aria-label="${SHIFTS.left1}"]`);
await press(page, "Space");
tally.equal((await values())[0], "12", "Space on a shift button shifts");
await press(page, "Enter");
tally.equal((await values())[0], "24", "so does Enter");

// A new page each time, not a move within this one.
const fresh = async (address) => {
  await page.goto("about:blank");
  await session.open(address);
};
await fresh("#0x41");
tally.equal((await values())[0], "65", "the address gives the value");
for (const address of ["#%", "#%E0%A4%A", "#%zz", "#4294967296"]) {
  await fresh(address);
  await page.focus("section.window input");
  await page.keyboard.type("7");
  tally.equal((await values())[0], "7", `after ${address} the program works`);
}

await page.click("button::-p-text(ﾊﾞｰｼﾞｮﾝ情報)");
await page.waitForSelector(".modal-layer section.window[data-ready]");
const stops = [];
for (let i = 0; i < 4; i++) {
  await press(page, "Tab");
  stops.push(await page.evaluate(() => document.activeElement.tagName));
}
tally.check(stops.includes("A") === (HOMEPAGE !== "") && stops.includes("BUTTON"), `Tab reaches the About box's link (if any) and its button: ${stops}`);
await press(page, "Escape");
await page.waitForFunction(() => !document.querySelector(".modal-layer"), { timeout: 5000 }).catch(() => {});
tally.equal(await page.evaluate(() => document.querySelectorAll("section.window").length), 1, "Escape closes the About box");
tally.equal(session.errors, [], "errors on the page");
await session.close();
tally.finish();

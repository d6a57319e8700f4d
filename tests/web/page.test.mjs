// The page around the fields: accessible names from the accessibility tree,
// the tab order (Tab selecting a field's text), Enter and Escape keeping the
// converter, the close box and 終了 ending it, the About box (modal,
// centred, the converter inert), ending and starting again, the fields' own
// undo and redo, the beep, drops and the input method at the caret, keys
// typed before the module runs, and that no request leaves for another host.
import { FIELDS, HOMEPAGE, SHIFTS, Tally, field, start } from "./harness.mjs";

const [site] = process.argv.slice(2);
const session = await start(site);
const { page, cdp, url } = session;
const tally = new Tally("web page");
const requests = [];
page.on("request", (request) => requests.push(request.url()));

const values = () => Promise.all(FIELDS.map((_, i) => field(page, i).inputValue()));
const focusedName = () => page.evaluate(() => {
  const e = document.activeElement;
  const label = e.getAttribute("aria-labelledby");
  return e.getAttribute("aria-label") ?? (label ? document.getElementById(label).textContent : e.textContent);
});

// The accessibility tree: the names of the text boxes, buttons and dialogs.
async function accessible() {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const named = (role) => nodes.filter((n) => !n.ignored && n.role?.value === role).map((n) => n.name?.value ?? "");
  return { textboxes: named("textbox"), buttons: named("button"), dialogs: named("dialog"), nodes };
}

await session.open();
const caption = await page.title();
tally.check(/^Tavrino v\d+\.\d+$/.test(caption), `the page's title is the caption: ${caption}`);
const served = await (await fetch(url)).text();
tally.equal(served.match(/<title>([^<]*)<\/title>/)?.[1], caption, "the HTML as it arrives has that title");
tally.equal(await page.evaluate(() => document.documentElement.lang), "ja", "the page's language");
let tree = await accessible();
tally.equal(tree.textboxes, FIELDS, "the fields are named after their groups");
tally.equal(tree.buttons, ["閉じる", SHIFTS.left2, SHIFTS.left1, SHIFTS.right1, SHIFTS.right2, "終了", "ﾊﾞｰｼﾞｮﾝ情報"],
            "the buttons' names");
tally.equal(tree.dialogs, [caption], "the window is a dialog named by its caption");

// The text field says what its stand-ins are.
await page.keyboard.type("130");
const description = await page.evaluate(() => {
  const text = [...document.querySelectorAll("input")][3];
  return document.getElementById(text.getAttribute("aria-describedby")).textContent;
});
tally.check(description.includes("バイト 82"), `the text field's description spells out its byte: "${description}"`);
tree = await accessible();
const textNode = tree.nodes.find((n) => n.role?.value === "textbox" && n.name?.value === FIELDS[3]);
tally.check((textNode?.description?.value ?? "").includes("バイト 82"), "the description reaches the accessibility tree");

// The group of shift buttons is named too; a stand-in's description is read
// as the field's description only, not again as page text.
tally.check(tree.nodes.some((n) => n.role?.value === "group" && n.name?.value === "BitShift"), "the BitShift group is named");
const repeated = tree.nodes.filter((n) => !n.ignored && n.role?.value === "StaticText" && (n.name?.value ?? "").includes("バイト 82"));
tally.equal(repeated.length, 0, "the stand-in's description is not page text as well");

// The fields where only digits go in ask for a digit keyboard; the others
// for letters, capitals first in the hex field.
tally.equal(await Promise.all(FIELDS.map(async (_, i) => `${await field(page, i).getAttribute("inputmode")}/${await field(page, i).getAttribute("autocapitalize")}`)),
            ["numeric/off", "text/characters", "numeric/off", "text/off"], "the fields' keyboards");

// A refused edit is said to a screen reader, politely.
await field(page, 0).focus();
await page.keyboard.type("x");
const announce = await page.evaluate(() => {
  const region = document.getElementById("announce");
  return [region.getAttribute("aria-live"), region.textContent];
});
tally.check(announce[0] === "polite" && announce[1].length > 0, `a refused key is announced: ${announce}`);

// The focus in a field shows with at least 3:1 against what is around it.
const contrast = await field(page, 0).evaluate((input) => {
  const rgb = (color) => color.match(/[\d.]+/g).slice(0, 3).map(Number);
  const luminance = (color) => {
    const [r, g, b] = rgb(color).map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);
  const style = getComputedStyle(input);
  const face = getComputedStyle(input.closest(".window")).backgroundColor;
  return Math.min(ratio(style.outlineColor, style.backgroundColor), ratio(style.outlineColor, face)) *
         (style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 ? 1 : 0);
});
tally.check(contrast >= 3, `the focus indicator's contrast: ${contrast.toFixed(2)}:1`);

// Until the module runs the page says it is loading; the manifest names the app.
const html = await page.evaluate(() => fetch("index.html").then((r) => r.text()));
tally.check(html.includes("読み込み中…"), "the page says it is loading until the module runs");
tally.check(await page.locator("#loading").isHidden(), "and no longer once it runs");
const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
tally.equal(manifest.id, "./", "the manifest's id");

// Tab order: the template's, from the first field, round the window; Shift+Tab goes back.
await session.open();
const order = [await focusedName()];
for (let i = 0; i < 10; i++) {
  await page.keyboard.press("Tab");
  order.push(await focusedName());
}
tally.equal(order, [...FIELDS, SHIFTS.left2, SHIFTS.left1, SHIFTS.right1, SHIFTS.right2, "終了", "ﾊﾞｰｼﾞｮﾝ情報", FIELDS[0]],
            "the focus starts in the first field and Tab follows the template round the window");
await page.keyboard.press("Shift+Tab");
tally.equal(await focusedName(), "ﾊﾞｰｼﾞｮﾝ情報", "Shift+Tab goes back");
await page.mouse.click(5, 5);  // beside the window
await page.keyboard.press("Shift+Tab");
tally.equal(await focusedName(), "終了", "a click beside the window leaves the focus in it");

// The shift buttons answer Space and Enter as well as a click.
await field(page, 0).focus();
await page.keyboard.type("3");
await page.getByRole("button", { name: SHIFTS.left1, exact: true }).focus();
await page.keyboard.press("Space");
await page.keyboard.press("Enter");
tally.equal((await values())[0], "12", "Space and Enter on a shift button shift");
tally.check(await page.isVisible("section.window"), "Enter on a button does not end the dialog");

// The About box: modal over the converter, centred on it, Escape and OK close it.
await page.getByRole("button", { name: "ﾊﾞｰｼﾞｮﾝ情報", exact: true }).click();
await page.waitForSelector(".modal-layer section.window[data-ready]");
tree = await accessible();
tally.equal(tree.dialogs.includes("ﾊﾞｰｼﾞｮﾝ情報"), true, "the About box is a dialog named by its caption");
tally.equal(await focusedName(), "OK", "the About box opens with OK focused");
const [converter, about] = await page.$$eval("section.window", (windows) => windows.map((w) => {
  const r = w.getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
}));
tally.check(Math.abs(converter[0] - about[0]) <= 1 && Math.abs(converter[1] - about[1]) <= 1,
            `the About box is centred over the converter: ${converter} and ${about}`);
tally.equal(await page.evaluate(() => document.querySelector("#desktop > section.window").inert), true,
            "the converter is inert under it");
await page.mouse.click(converter[0] - 150, converter[1] - 80);  // where the decimal field is, under the box's edge
await page.keyboard.type("9");
tally.equal((await values())[0], "12", "typing while the About box is open reaches no field");
const link = await page.locator(".modal-layer a").evaluateAll((links) => links.map((a) => a.href));
tally.equal(link, HOMEPAGE ? [`https://${HOMEPAGE}`] : [], "the About box links the program's address, when the build names one");
if (HOMEPAGE) {
  // It opens in a tab of its own, so that the converter and its value stay.
  const opens = await page.locator(".modal-layer a").evaluate((a) => [a.target, a.rel]);
  tally.equal(opens, ["_blank", "noopener"], "the link opens in a new tab, without a way back to this page");
}
const aboutText = await page.locator(".modal-layer section.window").textContent();
tally.equal(aboutText.includes("最新版はここにあります。"), HOMEPAGE !== "", "and only then says where the latest version is");
await page.keyboard.press("Escape");
tally.equal(await page.locator(".modal-layer").count(), 0, "Escape closes the About box");
tally.equal(await focusedName(), "ﾊﾞｰｼﾞｮﾝ情報", "the focus goes back to the button that opened it");
await page.keyboard.press("Enter");  // opens it again
await page.waitForSelector(".modal-layer section.window[data-ready]");
await page.keyboard.press("Enter");  // OK
tally.equal(await page.locator(".modal-layer").count(), 0, "Enter on OK closes the About box");
tally.check(await page.isVisible("#desktop > section.window"), "the converter goes on after the About box");

// Undo and redo are the field's own, and keep the four fields in step; a
// program's write to a field empties its history.
await session.open();
await page.keyboard.type("12");
await page.keyboard.press("Control+Z");
tally.equal(await values(), ["1", "1", "00000000 00000000 00000000 00000001", "\u2801"], "Ctrl+Z takes back a key");
await page.keyboard.press("Control+Y");
tally.equal(await values(), ["12", "C", "00000000 00000000 00000000 00001100", "\u280c"], "Ctrl+Y puts it back");
await page.keyboard.press("Control+Z");
await page.keyboard.press("Control+Shift+Z");
tally.equal((await values())[0], "12", "Ctrl+Shift+Z redoes too");
await field(page, 1).focus();
await page.keyboard.press("End");
await page.keyboard.type("F");
await field(page, 0).focus();
await page.keyboard.press("Control+Z");
tally.equal((await values()).slice(0, 2), ["207", "CF"], "nothing to undo in a field the program rewrote");

// A refused key beeps once, as the system's edit control does; a refused
// paste is silent.
await session.open();
await page.evaluate(() => { window.beeps = 0; window.Tavrino.beep = () => { window.beeps += 1; }; });
const beeps = () => page.evaluate(() => window.beeps);
await page.keyboard.type("1x");
tally.equal(await beeps(), 1, "a refused key beeps once");
await page.evaluate((text) => navigator.clipboard.writeText(text), "x");
await page.keyboard.press("Control+V");
await field(page, 3).focus();
await page.evaluate((text) => navigator.clipboard.writeText(text), "\u20ac");
await page.keyboard.press("Control+V");
tally.equal(await beeps(), 1, "a refused paste is silent");
tally.equal((await values())[0], "1", "and changes nothing");

// A copy carries the bytes the field holds now, also where new bytes show
// as the old text (FA 5C and ED 40 are both 纊).
await session.open();
await page.keyboard.type("64092");
await page.keyboard.press("Control+A");
await page.evaluate((text) => navigator.clipboard.writeText(text), "60736");
await page.keyboard.press("Control+V");  // FA 5C to ED 40 at once
await field(page, 3).focus();
await page.keyboard.press("Control+A");
await page.keyboard.press("Control+X");
await page.keyboard.press("Control+V");
tally.equal((await values()).slice(0, 2), ["60736", "ED40"], "a copy of 纊 pastes back as the bytes it had");

// Text dragged in from another program goes in at the drop point, through
// the rules; a drop the converter reads as no number changes nothing.
async function drop(index, text) {
  const box = await field(page, index).boundingBox();
  const data = { items: [{ mimeType: "text/plain", data: text }], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"])
    await cdp.send("Input.dispatchDragEvent", { type, x: box.x + 3, y: box.y + box.height / 2, data });
}
await session.open();
await page.keyboard.type("255");
await drop(1, "a");
tally.equal(await values(), ["2815", "AFF", "00000000 00000000 00001010 11111111", "\u280a\u28ff"],
            "a drop at the start of the hex field, in capitals");
await drop(0, "x1");
tally.equal((await values()).slice(0, 2), ["2815", "AFF"], "a drop that is no decimal is undone");

// An input method at the caret: its composition is no edit, its commit is
// one, and typing goes on after it; Enter that ends a composition is the
// input method's, not OK.
await session.open();
await field(page, 3).focus();
await page.keyboard.type("A");
await cdp.send("Input.imeSetComposition", { text: "か", selectionStart: 1, selectionEnd: 1 });
tally.equal((await values())[0], "65", "a composition changes no value");
await cdp.send("Input.imeSetComposition", { text: "漢", selectionStart: 1, selectionEnd: 1 });
await cdp.send("Input.insertText", { text: "漢" });
await page.keyboard.type("B");
tally.equal(await values(), ["1099611970", "418ABF42", "01000001 10001010 10111111 01000010", "A漢B"],
            "the commit goes in at the caret and typing follows it");
tally.equal(await field(page, 3).evaluate((e) => [e.selectionStart, e.selectionEnd]), [3, 3], "the caret after the typed key");

// The value in the address: #65 and #0x41 open with that value, and the
// address follows the value as it is edited, in place of the history's step.
for (const hash of ["#65", "#0x41"]) {
  await page.goto("about:blank");
  await session.open(hash);
  tally.equal(await values(), ["65", "41", "00000000 00000000 00000000 01000001", "A"], `the page opened at ${hash}`);
}
const steps = await page.evaluate(() => history.length);
await page.keyboard.press("End");
await page.keyboard.type("6");
tally.equal(await page.evaluate(() => location.hash), "#656", "the address follows the value");
tally.equal(await page.evaluate(() => history.length), steps, "without a step in the history");
await page.keyboard.press("Control+A");
await page.keyboard.press("Backspace");
tally.equal(await page.evaluate(() => location.hash), "", "an empty value leaves no value in the address");
await page.evaluate(() => { location.hash = "#0x2A"; });
await page.waitForFunction(() => document.querySelector("input").value === "42");
tally.equal((await values())[1], "2A", "a value typed into the address goes in");
// An address the program cannot take is put back to the fields' value, in place.
const stepsNow = await page.evaluate(() => history.length);
for (const [hash, expected] of [["#4294967296", "#42"], ["#%20%2042", "#42"], ["#0x", "#42"], ["#abc", "#42"], ["#0x2a", "#42"]]) {
  await page.evaluate((hash) => { location.hash = hash; }, hash);
  await page.waitForFunction((expected) => location.hash === expected, expected, { timeout: 2000 }).catch(() => {});
  tally.equal([await page.evaluate(() => location.hash), (await values())[0]], [expected, "42"], `the address ${hash} put back`);
}
// (Each change of the address is a step of its own; the put-back adds none.)
tally.equal(await page.evaluate(() => history.length), stepsNow + 5, "putting it back takes no step in the history");
// Every form the address takes: hex of one to eight digits, either case,
// and decimal of one to ten; a ninth hex digit or a value past 32 bits is
// put back.
const forms = [];
for (let n = 1; n <= 8; n++) forms.push([`#0x${"1A2b3C4d".slice(0, n)}`, String(parseInt("1A2b3C4d".slice(0, n), 16))]);
for (let n = 1; n <= 10; n++) forms.push([`#${"4294967295".slice(0, n)}`, String(Number("4294967295".slice(0, n)))]);
forms.push(["#0X00000007", "7"], ["#0x1A2b3C4d5", "7"], ["#4294967296", "7"]);
for (const [hash, expected] of forms) {
  await page.evaluate((hash) => { location.hash = hash; }, hash);
  await page.waitForFunction((expected) => document.querySelector("input").value === expected, expected, { timeout: 2000 }).catch(() => {});
  tally.equal((await values())[0], expected, `the address ${hash}`);
}
await page.goto("about:blank");
await session.open("#4294967296");
tally.equal(await values(), ["", "", "", ""], "a value past 32 bits in the address opens nothing");
tally.equal(await page.evaluate(() => location.hash), "", "and leaves no value in the address");

// Any address opens the program, a malformed one as no value; after each, it works.
for (const [hash, expected] of [["#%", ""], ["#%E0%A4%A", ""], ["#%zz", ""], ["#0x", ""], ["#4294967296", ""], ["#65", "65"]]) {
  await page.goto("about:blank");
  await session.open(hash);
  const opened = (await values())[0];
  await page.keyboard.press("Control+A");
  await page.keyboard.type("7");
  tally.equal([opened, (await values())[1]], [expected, "7"], `the page opened at ${hash} and takes keys`);
}

// A malformed or foreign payload of our clipboard format is ignored for the
// text beside it; the module lives on.
for (const payload of ["zz", "%%", "ED40", "ED40.00000000", "A".repeat(70000) + ".00000000", "\u0000"]) {
  await field(page, 1).evaluate((input, payload) => {
    input.focus();
    input.select();
    const data = new DataTransfer();
    data.setData("text/plain", "1f");
    data.setData("application/x-tavrino-bytes", payload);
    input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, payload);
  await page.waitForFunction(() => document.querySelectorAll("input")[0].value === "31");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("2");
  tally.equal((await values())[0], "2", `after the payload ${payload.slice(0, 12)} the program works`);
}

// A fault the program cannot go on from: the page says so and offers a reload.
await page.evaluate(() => { Promise.reject(new WebAssembly.RuntimeError("Aborted(simulated)")); });
await page.waitForSelector("#ended:not([hidden])");
tally.check(await page.isVisible("#ended button") && !(await page.isVisible("section.window")),
            `a stopped program is told in place of the window: ${await page.textContent("#ended p")}`);
await page.click("#ended button");
await page.waitForSelector("section.window[data-ready]");
tally.check(!(await page.isVisible("#ended")), "the reload starts the program again");
session.errors.splice(0, session.errors.length, ...session.errors.filter((e) => !e.includes("simulated")));  // the fault made here
// So does a module that cannot be had (a host that lost it).
await page.route("**/tavrino.wasm", (route) => route.fulfill({ status: 404, body: "gone" }));
await page.goto("about:blank");
await page.goto(url, { waitUntil: "commit" });
await page.waitForSelector("#ended:not([hidden])", { timeout: 10000 }).catch(() => {});
tally.check(await page.isVisible("#ended button"), "a module that cannot be had is told in place of the window");
await page.unroute("**/tavrino.wasm");
session.errors.splice(0, session.errors.length, ...session.errors.filter((e) => !e.includes("did not start")));

// Tab selects a field's text, so the next key replaces it.
await session.open();
await page.keyboard.type("42");
await page.keyboard.press("Tab");
tally.equal(await field(page, 1).evaluate((e) => [e.selectionStart, e.selectionEnd]), [0, 2], "Tab selects the next field's text");
await page.keyboard.type("F");
tally.equal((await values()).slice(0, 2), ["15", "F"], "a key after Tab replaces the field's text");

// Enter and Escape in the converter keep it and its value (a page has
// nothing to return to).
for (const key of ["Enter", "Escape"]) {
  await page.keyboard.press(key);
  tally.check(await page.isVisible("section.window") && !(await page.isVisible("#ended")), `${key} keeps the converter`);
}
tally.equal((await values())[0], "15", "and its value");

// The close box and 終了 end the dialog; the page offers to start again.
for (const [how, end] of [
  ["the close box", () => page.getByRole("button", { name: "閉じる" }).click()],
  ["終了", () => page.getByRole("button", { name: "終了", exact: true }).click()],
]) {
  await session.open();
  await page.keyboard.type("7");
  await end();
  const ended = await page.isVisible("#ended") && (await page.locator("section.window").count()) === 0;
  tally.check(ended, `${how} ends Tavrino and the page says so`);
  await page.getByRole("button", { name: "もう一度起動する" }).click();
  await page.waitForSelector("section.window[data-ready]");
  tally.equal([await values(), await focusedName()], [["", "", "", ""], FIELDS[0]],
              `after ${how}, starting again opens an empty converter`);
}

// Before the module has run, the page shows the converter and takes keys; they
// go through the field's rules in order once it runs (held back here until
// then): a refused letter, Backspace, Tab selecting a field whose text is not
// yet there, and the value the address brought.
async function beforeTheModule(hash, keys, clipboard = null) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route("**/tavrino.js", async (route) => { await held; await route.continue(); });
  await page.goto("about:blank");  // a new page, not a move within this one
  await page.goto(url + hash, { waitUntil: "commit" });
  await page.waitForFunction(() => performance.getEntriesByName("interactive").length > 0);
  await page.evaluate(() => { window.beeps = 0; window.Tavrino.beep = () => { window.beeps += 1; }; });
  const early = { focused: await focusedName(), shown: await values() };
  if (clipboard !== null) await page.evaluate((text) => navigator.clipboard.writeText(text), clipboard);
  for (const key of keys) await page.keyboard.press(key);
  early.typed = await values();
  early.running = await page.evaluate(() => "running" in document.body.dataset);
  release();
  await page.waitForSelector("section.window[data-ready]");
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  await page.unroute("**/tavrino.js");
  return { ...early, values: await values(), beeps: await page.evaluate(() => window.beeps), address: await page.evaluate(() => location.hash),
           focusedAfter: await focusedName() };
}
const early = await beforeTheModule("", ["4", "2", "9", "Backspace", "x", "Tab", "f", "f"]);
tally.equal(early.focusedAfter, FIELDS[1], "the focus stays where Tab took it before the program took the window over");
tally.equal([early.focused, early.shown, early.running], [FIELDS[0], ["", "", "", ""], false],
            "before the module runs, the converter shows with the focus in its first field");
tally.equal([early.values.slice(0, 3), early.beeps], [["255", "FF", "00000000 00000000 00000000 11111111"], 1],
            "keys typed before the module runs arrive in order, through the rules");
// The caret moves and selects before the module runs as after, on a slow
// machine (the CPU six times slower): each row the keys, then the decimal
// field as shown at once, once the module ran, and with the same keys typed
// into a running program.
async function afterTheModule(keys, clipboard = null) {
  await page.goto("about:blank");
  await session.open();
  if (clipboard !== null) await page.evaluate((text) => navigator.clipboard.writeText(text), clipboard);
  for (const key of keys) await page.keyboard.press(key);
  return values();
}
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
for (const [keys, shown] of [
  [["1", "2", "3", "4", "Home", "9"], "91234"],
  [["1", "2", "3", "4", "ArrowLeft", "ArrowLeft", "9"], "12934"],
  [["1", "2", "3", "4", "Shift+Home", "9"], "9"],
  [["1", "2", "3", "4", "Shift+ArrowLeft", "Delete"], "123"],
  [["1", "2", "3", "Control+a", "7"], "7"],
  [["1", "2", "3", "Home", "Delete", "End", "Backspace"], "2"],
  [["4", "2", "Tab", "f", "Shift+Tab", "End", "1"], "421"],  // shown before the other fields are
]) {
  const run = await beforeTheModule("", keys);
  const later = await afterTheModule(keys);
  tally.equal([run.typed[0], run.values], [shown, later], `${keys.join(" ")} before the module as after`);
}
// A paste before the module runs, then keys: each key lands after what the
// paste put in, as once the program runs.
for (const [keys, clipboard] of [
  [["Control+v", "3"], "12"],
  [["4", "5", "Shift+Home", "Control+v", "9"], "12"],
  [["4", "5", "ArrowLeft", "Control+v", "9"], "12"],
]) {
  const run = await beforeTheModule("", keys, clipboard);
  const later = await afterTheModule(keys, clipboard);
  tally.equal(run.values, later, `${keys.join(" ")} (pasting ${clipboard}) before the module as after`);
}
await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
const addressed = await beforeTheModule("#65", ["1", "Backspace", "2"]);
tally.equal([addressed.shown[0], addressed.values.slice(0, 2), addressed.address], ["65", ["652", "28C"], "#652"],
            "the address's value shows at once, and keys before the module edit it");

// Everything the page asked for came from its own host.
const foreign = requests.filter((r) => new URL(r).origin !== new URL(url).origin);
tally.equal(foreign, [], "requests to other hosts");
tally.check(requests.length > 0, "the page's requests were seen");
tally.equal(session.errors, [], "errors on the page");
await session.close();
tally.finish();

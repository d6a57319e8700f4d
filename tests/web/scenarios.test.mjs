// The shared scenario table and the seeded random scripts, played on the page
// as its user would: real keys, the clipboard, the input method through the
// DevTools protocol, clicks. After each check the four fields and the edited
// field's selection must be what the C++ model showed (cases.json, written
// by export_cases from the same table and scripts as the other drivers).
// In Chromium (the default) or in Firefox (a fourth argument, firefox),
// where the rows with an input method's composition cannot run: they are
// counted and printed.
import { readFile } from "node:fs/promises";
import { FIELDS, SHIFTS, Tally, press, start, startFirefox } from "./harness.mjs";

const [site, casesFile, part, engine = "chromium"] = process.argv.slice(2);
const cases = JSON.parse(await readFile(casesFile, "utf8"));
const session = engine === "firefox" ? await startFirefox(site) : await start(site);
const { page, cdp } = session;
const COMPOSING = new Set(["compose", "commit", "cancelCompose"]);

const KEYS = {
  backspace: "Backspace", delete: "Delete", cut: "Control+X", home: "Home", end: "End", left: "ArrowLeft",
  right: "ArrowRight", extendLeft: "Shift+ArrowLeft", extendRight: "Shift+ArrowRight",
  deleteWordBack: "Control+Backspace", deleteWordForward: "Control+Delete",
  undo: "Control+Z", redo: "Control+Y", copy: "Control+C", pasteCopied: "Control+V",
};

let selectors = [];    // the four fields, found once per page by their names
let composing = null;  // {field, start, length}: the preedit shown in a field

// Focuses a field (keeping its selection) and, for a selection step, selects;
// the field's selection start.
function focus(step) {
  return page.evaluate(([selector, select]) => {
    const input = document.querySelector(selector);
    if (document.activeElement !== input) input.focus();
    if (select) input.setSelectionRange(Math.min(...select), Math.max(...select), select[0] > select[1] ? "backward" : "forward");
    return input.selectionStart;
  }, [selectors[step.field], step.play === "select" ? [step.anchor, step.position] : null]);
}

async function play(step) {
  if (step.play === "shift") {
    await page.click(`button[aria-label="${SHIFTS[step.direction + step.count]}"]`);
    return;
  }
  const at = await focus(step);
  switch (step.play) {
    case "type":
      // Keys for ASCII; anything else comes from the input method.
      // (Firefox takes any character as a key.)
      for (const run of step.text.match(/[\x00-\x7f]+|[^\x00-\x7f]/gu)) {
        if (run.codePointAt(0) < 0x80 || !cdp) await page.keyboard.type(run);
        else await cdp.send("Input.insertText", { text: run });
      }
      break;
    case "paste":
      await page.evaluate((text) => navigator.clipboard.writeText(text), step.text);
      await press(page, "Control+V");
      break;
    case "select":
      break;
    case "compose":
      await cdp.send("Input.imeSetComposition", { text: step.text, selectionStart: step.text.length, selectionEnd: step.text.length });
      composing = { field: step.field, start: at, length: step.text.length };
      break;
    case "commit":
      await cdp.send("Input.insertText", { text: step.text });
      composing = null;
      break;
    case "cancelCompose":
      await cdp.send("Input.imeSetComposition", { text: "", selectionStart: 0, selectionEnd: 0 });
      composing = null;
      break;
    default:
      await press(page, KEYS[step.play]);
  }
}

// The fields' texts and selections; a field's preedit is not part of its text.
async function shown() {
  const fields = await page.evaluate((all) => all.map((selector) => {
    const input = document.querySelector(selector);
    return [input.value, input.selectionStart, input.selectionEnd];
  }), selectors);
  if (composing) {
    const v = fields[composing.field][0];
    fields[composing.field][0] = v.slice(0, composing.start) + v.slice(composing.start + composing.length);
  }
  return fields;
}

// What this engine's clipboard keeps, asked once: a copy's own format beside
// its text, and a zero character in a text (a headless Firefox keeps text
// only, and no zero character).
async function clipboardKeeps() {
  await session.open();
  await page.evaluate(() => {
    window.probe = { own: "", text: "" };
    const first = document.querySelector("input");
    first.addEventListener("copy", (e) => { e.stopImmediatePropagation(); e.preventDefault(); e.clipboardData.setData("text/plain", "x"); e.clipboardData.setData("application/x-tavrino-probe", "kept"); }, { capture: true, once: true });
    first.addEventListener("paste", (e) => { e.stopImmediatePropagation(); e.preventDefault(); window.probe.own = e.clipboardData.getData("application/x-tavrino-probe"); }, { capture: true, once: true });
    first.focus();
  });
  await press(page, "Control+C");
  await press(page, "Control+V");
  const own = await page.evaluate(() => window.probe.own === "kept");
  const zero = await page.evaluate(async () => {
    await navigator.clipboard.writeText("a\0b");
    return (await navigator.clipboard.readText()) === "a\0b";
  });
  return { own, zero };
}
const keeps = await clipboardKeeps();

const unplayable = new Map();  // why this engine cannot play a run: how many
function beyondThisEngine(entries) {
  if (!cdp && entries.some((entry) => COMPOSING.has(entry.play))) return "no input method to drive";
  if (!keeps.own && entries.some((entry) => entry.play === "pasteCopied")) return "a clipboard that keeps only text";
  if (!keeps.zero && entries.some((entry) => entry.play === "paste" && entry.text.includes("\0"))) return "no zero character in clipboard text";
  return null;
}
async function run(name, entries, tally) {
  const beyond = beyondThisEngine(entries);
  if (beyond) {
    unplayable.set(beyond, (unplayable.get(beyond) ?? 0) + 1);
    return;
  }
  await session.open();
  selectors = await page.evaluate((names) => names.map((name) => {
    const legend = [...document.querySelectorAll(".legend")].find((l) => l.textContent === name);
    return `input[aria-labelledby="${legend.id}"]`;
  }), FIELDS);
  composing = null;
  let seen = null;  // what the page shows, read once after each run of steps
  for (const [i, entry] of entries.entries()) {
    if (entry.play) {
      await play(entry);
      seen = null;
      continue;
    }
    seen = seen ?? await shown();
    if (entry.fields) {
      if (!tally.equal(seen.map((f) => f[0]), entry.fields, `${name}, at ${i}: the fields`)) return;
    } else {
      const selection = seen[entry.caret].slice(1);
      if (!tally.equal(selection, [entry.start, entry.end], `${name}, at ${i}: the selection in ${FIELDS[entry.caret]}`)) return;
    }
  }
}

const tally = new Tally(`web ${part === "table" ? "scenario table" : "random scripts"}${engine === "firefox" ? " in Firefox" : ""}`);
if (part === "table") {
  for (const scenario of cases.scenarios) await run(scenario.name, scenario.steps, tally);
} else {
  for (const [i, script] of cases.scripts.entries()) await run(`random script ${i}`, script, tally);
}
tally.check(session.errors.length === 0, `errors on the page: ${session.errors.join("; ")}`);
await session.close();
const left = [...unplayable.values()].reduce((a, b) => a + b, 0);
const beyond = [...unplayable].map(([why, count]) => `, ${count} left out (headless ${engine}: ${why})`).join("");
tally.finish(part === "table"
  ? `; ${cases.scenarios.length - left} rows played, ${cases.skipped} left out (Alt with a letter types nothing in a browser)${beyond}`
  : `; ${cases.scripts.length - left} scripts played${beyond}`);

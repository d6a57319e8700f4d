// Build step: the page as one file that shows the converter and takes keys at
// once. The dialogs (written from the program's tables), the style and the
// page's script go into index.html inline; the content security policy
// allows exactly those (their hashes) beside the files of the site itself.
//
//   node make_index.mjs PAGE SCRIPT STYLE DIALOGS.html DIALOGS.css OUTPUT
import { readFile, writeFile } from "node:fs/promises";
import { createHash } from "node:crypto";

const [pagePath, scriptPath, stylePath, dialogsPath, placementPath, output] = process.argv.slice(2);
const read = (path) => readFile(path, "utf8");
const [page, script, style, dialogs, placement] = await Promise.all(
  [pagePath, scriptPath, stylePath, dialogsPath, placementPath].map(read));

const css = style + placement;
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const fill = (text, marker, value) => {
  if (!text.includes(marker)) throw new Error(`${pagePath} has no ${marker}`);
  return text.replace(marker, () => value);
};
let html = page;
html = fill(html, "{{script-hash}}", hash(script));
html = fill(html, "{{style-hash}}", hash(css));
html = fill(html, "<!-- style -->", `<style>${css}</style>`);
html = fill(html, "<!-- dialogs -->", dialogs);
html = fill(html, "<!-- script -->", `<script>${script}</script>`);
await writeFile(output, html);

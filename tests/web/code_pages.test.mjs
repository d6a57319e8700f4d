// The page in browsers set to other languages: the text field goes by the
// code page Windows gives the language. A character of that code page that
// 932 lacks is entered as its bytes there, one that 932 has and it lacks is
// refused, Home, Right and Backspace step over its characters whole, and the
// page fetches the tables of that code page alone, where it does not carry
// them.
import { Tally, field, start } from "./harness.mjs";

const [site] = process.argv.slice(2);
const tally = new Tally("web code pages");

const cases = [
  // language, a character of its code page and its bytes, one it lacks, the tables fetched
  { locale: "en-US", own: "é", hex: "E9", lacks: "あ", fetched: [] },
  { locale: "ru-RU", own: "Ґ", hex: "A5", lacks: "あ", fetched: [] },
  { locale: "th-TH", own: "ก", hex: "A1", lacks: "é", fetched: [] },
  { locale: "zh-CN", own: "中", hex: "D6D0", lacks: "ア", fetched: ["cp936.bin"] },
  { locale: "zh-TW", own: "說", hex: "BBA1", lacks: "한", fetched: ["cp950.bin"] },
  { locale: "ko-KR", own: "한", hex: "C7D1", lacks: "說", fetched: ["cp949.bin"] },
  { locale: "ja-JP", own: "あ", hex: "82A0", lacks: "한", fetched: [] },
];

for (const { locale, own, hex, lacks, fetched } of cases) {
  const session = await start(site, { locale });
  const { page } = session;
  const requests = [];
  page.on("request", (request) => requests.push(new URL(request.url()).pathname.slice(1)));
  await session.open();
  const text = field(page, 3), hexField = field(page, 1);
  await text.click();
  await page.keyboard.insertText(own);
  await page.keyboard.insertText("A");
  tally.equal(await hexField.inputValue(), hex + "41", `${locale}: ${own} A are entered as their bytes`);
  await page.keyboard.insertText(lacks);
  tally.equal(await hexField.inputValue(), hex + "41", `${locale}: ${lacks}, which the code page lacks, is refused`);
  await page.keyboard.press("Home");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Backspace");
  tally.equal([await text.inputValue(), await hexField.inputValue()], ["A", "41"],
              `${locale}: Home, Right and Backspace take ${own} whole`);
  tally.equal(requests.filter((path) => path.endsWith(".bin")), fetched, `${locale}: the code page tables fetched`);
  await session.close();
}
tally.finish();

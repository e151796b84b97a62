// Drives the club's board in Debian's chromium for the end-to-end test: one
// command a line on standard input, one answer a line on standard output
// ("ok ..." or "fail ...").
//   open NAME URL         a browser of its own (a fresh context) on the page
//   expect NAME MS JSON   waits up to MS ms until the page shows what JSON
//                         wants; answers with the milliseconds it took
//   injected NAME TEXT    the text is shown as characters in the heading,
//                         the last contacts or the positions' last contacts,
//                         no element came of it and no dialog opened
//   chart NAME HOURS      the contacts-per-hour chart has one bar per hour
//   quit
import puppeteer from "puppeteer-core";
import readline from "node:readline";

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
});
const pages = new Map();
const dialogs = [];

// What the page shows, read from its elements.
function shown() {
  const text = (selector) => document.querySelector(selector)?.textContent ?? "";
  const positions = {};
  for (const tr of document.querySelectorAll("#positions tbody tr")) {
    const cell = (c) => tr.querySelector(`td.${c}`).textContent;
    positions[cell("name")] = { contacts: Number(cell("contacts")), last: cell("last"),
                                last10: Number(cell("last10")), last60: Number(cell("last60")) };
  }
  return {
    status: document.getElementById("status").className.replace("status ", ""),
    statusText: text("#status"),
    contest: text("#contest"),
    contacts: Number(text("#contacts")),
    skipped: Number(document.getElementById("skipped").dataset.skipped ?? 0),
    fieldDay: !document.getElementById("field-day").hidden,
    points: Number(text("#points")),
    claimed: Number(text("#claimed")),
    positions,
    recent: [...document.querySelectorAll("#recent td.call")].map((td) => td.textContent),
    hours: document.querySelectorAll("#hours svg g.hour").length,
  };
}

// Whether `seen` holds all that `wanted` names: objects field by field, an
// array as the start of the one seen, "recentHas" a call anywhere in the
// last contacts, the rest exactly.
function holds(seen, wanted) {
  if (Array.isArray(wanted)) {
    return Array.isArray(seen) && wanted.every((w, i) => holds(seen[i], w));
  }
  if (wanted !== null && typeof wanted === "object" && "recentHas" in wanted) {
    const { recentHas, ...rest } = wanted;
    return seen.recent.includes(recentHas) && holds(seen, rest);
  }
  if (wanted !== null && typeof wanted === "object" && !Array.isArray(wanted)) {
    return seen !== null && typeof seen === "object" && Object.keys(wanted).every((k) => holds(seen[k], wanted[k]));
  }
  return JSON.stringify(seen) === JSON.stringify(wanted);
}

async function run(line) {
  const [op, name, ...rest] = line.split(" ");
  if (op === "quit") {
    await browser.close();
    process.stdout.write("ok\n", () => process.exit(0));
    return null;
  }
  if (op === "open") {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on("dialog", async (dialog) => {
      dialogs.push(dialog.message());
      await dialog.dismiss();
    });
    await page.goto(rest[0]);
    pages.set(name, page);
    return "ok";
  }
  const page = pages.get(name);
  if (!page) return `fail no page ${name}`;
  if (op === "expect") {
    const limit = Number(rest[0]);
    const wanted = JSON.parse(rest.slice(1).join(" "));
    const start = Date.now();
    let seen = null;
    for (;;) {
      seen = await page.evaluate(shown);
      if (holds(seen, wanted)) return `ok ${Date.now() - start}`;
      if (Date.now() - start > limit) return `fail after ${limit} ms the page shows ${JSON.stringify(seen)}`;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  }
  if (op === "injected") {
    const call = rest.join(" ");
    const found = await page.evaluate((c) => ({
      asText: [...document.querySelectorAll("h1, #recent td, #positions td.last")].some((e) => e.textContent.includes(c)),
      elements: document.querySelectorAll("img, header svg, table svg, table img, script:not([src])").length,
    }), call);
    if (!found.asText) return `fail ${call} is not shown as text`;
    if (found.elements !== 0) return `fail ${found.elements} elements came of the stream's texts`;
    if (dialogs.length !== 0) return `fail dialogs opened: ${dialogs.join("; ")}`;
    return "ok";
  }
  if (op === "chart") {
    const bars = await page.evaluate(() => [...document.querySelectorAll("#hours svg g.hour")].map((g) => ({
      hour: g.dataset.hour, total: Number(g.dataset.total), rects: g.querySelectorAll("rect").length })));
    const hours = Number(rest[0]);
    if (bars.length !== hours) return `fail ${bars.length} bars for ${hours} hours: ${JSON.stringify(bars)}`;
    const distinct = new Set(bars.map((b) => b.hour));
    if (distinct.size !== bars.length) return `fail an hour has two bars: ${JSON.stringify(bars)}`;
    return `ok ${bars.map((b) => b.total).join(",")}`;
  }
  return `fail unknown command ${op}`;
}

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  let answer;
  try {
    answer = await run(line.trim());
    if (answer === null) break;
  } catch (error) {
    answer = `fail ${String(error.message || error).split("\n")[0]}`;
  }
  process.stdout.write(answer + "\n");
}
await browser.close();

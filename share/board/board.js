// The club's board: the state the board pushes as server-sent events, drawn
// into the page. Every text from the stream goes in as text (textContent),
// never as markup.
"use strict";

const SVG = "http://www.w3.org/2000/svg";
const COLOURS = ["#4e9bff", "#ffb347", "#5cd65c", "#ff6b6b", "#c58aff", "#4dd9d9", "#ffd24a", "#ff8fd0",
                 "#a0a0a0", "#9bd94e", "#ff9a4e", "#4e6bff", "#d94e9b", "#4effb0", "#b0764e", "#e0e0ff",
                 "#7a4eff", "#4eb0ff", "#ffe04e", "#4eff4e"];

function el(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined && text !== null) node.textContent = String(text);
  if (className) node.className = className;
  return node;
}

function row(cells) {
  const tr = document.createElement("tr");
  for (const [text, className] of cells) tr.appendChild(el("td", text, className));
  return tr;
}

function clock(ms) {
  if (!ms) return "";
  const d = new Date(ms);
  const two = (n) => String(n).padStart(2, "0");
  return `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}Z`;
}

function ago(ms, now) {
  if (!ms) return "never";
  const seconds = Math.max(0, Math.round((now - ms) / 1000));
  if (seconds < 60) return `${seconds} s ago`;
  if (seconds < 3600) return `${Math.floor(seconds / 60)} min ago`;
  return `${Math.floor(seconds / 3600)} h ${Math.floor((seconds % 3600) / 60)} min ago`;
}

function colourOf(names, name) {
  return COLOURS[names.indexOf(name) % COLOURS.length];
}

function drawPositions(state) {
  const body = document.querySelector("#positions tbody");
  body.replaceChildren();
  for (const p of state.positions) {
    const last = p.last ? `${p.last.time} ${p.last.call} ${p.last.band} ${p.last.mode}` : "";
    const tr = row([[p.name, "text name"], [p.contacts, "contacts"], [last, "text last"],
                    [p.last10, "last10"], [p.last60, "last60"], [ago(p.heard, state.now), "text heard"]]);
    tr.dataset.position = p.name;
    body.appendChild(tr);
  }
}

function drawChart(state) {
  const head = document.querySelector("#chart thead");
  const body = document.querySelector("#chart tbody");
  const top = document.createElement("tr");
  top.appendChild(el("th", "Band", "text"));
  for (const mode of state.chart.modes) top.appendChild(el("th", mode));
  head.replaceChildren(top);
  body.replaceChildren();
  for (const band of state.chart.bands) {
    const tr = document.createElement("tr");
    tr.appendChild(el("th", band.label, "text"));
    band.cells.forEach((n) => tr.appendChild(el("td", n, n === 0 ? "zero" : "")));
    body.appendChild(tr);
  }
}

function drawRecent(state) {
  const body = document.querySelector("#recent tbody");
  body.replaceChildren();
  for (const c of state.recent) {
    body.appendChild(row([[c.date, "text"], [c.time, "text"], [c.call, "text call"], [c.band, "text"],
                          [c.mode, "text"], [c.station, "text"]]));
  }
}

// One stacked bar a hour, a colour a position.
function drawHours(state) {
  const box = document.getElementById("hours");
  const names = state.positions.map((p) => p.name);
  const width = 1400, height = 320, left = 50, bottom = 40, top = 20;
  const svg = document.createElementNS(SVG, "svg");
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  svg.setAttribute("role", "img");
  svg.setAttribute("aria-label", "Contacts per hour by position");
  const totals = state.hours.map((h) => Object.values(h.counts).reduce((a, b) => a + b, 0));
  const most = Math.max(1, ...totals);
  const slot = (width - left - 10) / Math.max(1, state.hours.length);
  const scale = (height - bottom - top) / most;
  const text = (x, y, words, anchor) => {
    const t = document.createElementNS(SVG, "text");
    t.setAttribute("x", x);
    t.setAttribute("y", y);
    t.setAttribute("text-anchor", anchor || "middle");
    t.textContent = words;
    svg.appendChild(t);
  };
  text(left - 8, top + 5, String(most), "end");
  text(left - 8, height - bottom, "0", "end");
  state.hours.forEach((hour, i) => {
    const g = document.createElementNS(SVG, "g");
    g.setAttribute("class", "hour");
    const date = new Date(hour.minute * 60000);
    g.dataset.hour = date.toISOString().slice(0, 13);
    g.dataset.total = totals[i];
    let y = height - bottom;
    for (const name of names) {
      const n = hour.counts[name] || 0;
      if (n === 0) continue;
      const r = document.createElementNS(SVG, "rect");
      r.setAttribute("x", left + i * slot + slot * 0.1);
      r.setAttribute("width", slot * 0.8);
      r.setAttribute("y", y - n * scale);
      r.setAttribute("height", n * scale);
      r.setAttribute("fill", colourOf(names, name));
      r.dataset.position = name;
      r.dataset.count = n;
      const title = document.createElementNS(SVG, "title");
      title.textContent = `${name}: ${n}`;
      r.appendChild(title);
      g.appendChild(r);
      y -= n * scale;
    }
    svg.appendChild(g);
    const label = String(date.getUTCHours()).padStart(2, "0") + "Z";
    text(left + (i + 0.5) * slot, height - bottom + 22, label);
    if (totals[i] > 0) text(left + (i + 0.5) * slot, y - 4, String(totals[i]));
  });
  const legend = el("div", null, "legend");
  for (const name of names) {
    const item = el("span", name);
    item.style.setProperty("--colour", colourOf(names, name));
    legend.appendChild(item);
  }
  box.replaceChildren(svg, legend);
}

function drawStatus(state, connected) {
  const status = document.getElementById("status");
  if (!connected) {
    status.className = "status board-lost";
    status.textContent = "The connection to the board is lost; trying again\u2026";
    return;
  }
  const link = state.link;
  status.className = `status ${link.state}`;
  if (link.state === "up") {
    status.textContent = "Live";
  } else if (link.state === "lost") {
    status.textContent = `The board has lost the contest since ${clock(link.since)}` +
                         (link.reason ? ` (${link.reason})` : "") +
                         (link.whole ? "; the figures are those of then"
                                     : "; the figures are those of the entries read before, not the whole contest");
  } else if (link.state === "catching-up") {
    const read = Number(link.read).toLocaleString("en-US");
    status.textContent = link.whole
      ? `Reading the contest again (${read} entries so far); the figures are those of before`
      : `Reading the contest: ${read} entries so far; the figures are not yet the whole contest`;
  } else {
    status.textContent = "Connecting to the contest\u2026";
  }
}

let latest = null;

function draw(state) {
  latest = state;
  document.getElementById("contest").textContent = state.contest || "Shared contest";
  document.getElementById("call").textContent = state.call;
  document.getElementById("contacts").textContent = state.contacts;
  const fd = document.getElementById("field-day");
  fd.hidden = !state.fieldDay;
  document.getElementById("points").textContent = state.points;
  document.getElementById("multiplier").textContent = state.multiplier;
  document.getElementById("claimed").textContent = state.claimed;
  const skipped = document.getElementById("skipped");
  skipped.hidden = state.skipped === 0 && state.notHeld === 0;
  skipped.dataset.skipped = state.skipped;
  skipped.textContent = `${state.skipped} entries of the stream are no records of the contest and are left out` +
                        (state.notHeld ? `; ${state.notHeld} records beyond what the board holds are not counted` : "");
  drawStatus(state, true);
  drawPositions(state);
  drawChart(state);
  drawHours(state);
  drawRecent(state);
}

function connect() {
  const events = new EventSource("events");
  events.onmessage = (message) => draw(JSON.parse(message.data));
  events.onerror = () => {
    drawStatus(latest, false);
    // The browser tries again on its own while the stream stays open; one
    // that gave up is opened anew.
    if (events.readyState === EventSource.CLOSED) setTimeout(connect, 1000);
  };
}

connect();

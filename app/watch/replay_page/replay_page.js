"use strict";
window.onerror = function (message, source, line) {
  document.documentElement.dataset.state = "error";
  document.getElementById("status").textContent = "script error: " + message + " (line " + line + ")";
};
const RUN = JSON.parse(document.getElementById("run").textContent);
const NS = "http://www.w3.org/2000/svg";
const view = document.getElementById("view");
const box = RUN.box;
view.setAttribute("viewBox", box.join(" "));
const font = Math.max(box[2], box[3]) / 70;
const PANEL_WIDTH = 360;  // pixels, as the style gives #panel
const frames = RUN.frames;
const lastTime = frames.length ? frames[frames.length - 1].t : 0;
const slider = document.getElementById("slider");
slider.max = lastTime;
slider.step = RUN.step;
document.getElementById("frameName").textContent = RUN.frame ? "seen from above " + RUN.frame : "";

function make(tag, attributes, parent, text) {
  const node = document.createElementNS(NS, tag);
  for (const name in attributes) node.setAttribute(name, attributes[name]);
  if (text !== undefined) node.textContent = text;
  if (parent) parent.appendChild(node);
  return node;
}
function pathOf(points) {
  return points.map(function (p, i) { return (i ? "L" : "M") + p[0] + "," + p[1]; }).join("") + "Z";
}
function look(state) { return state === 1 ? "open" : state >= 2 ? "moving" : "closed"; }
function stateName(state) {
  return state === 1 ? "open" : state === 2 ? "closing" : state >= 3 ? "opening" : "closed";
}
function place(pose, p) {
  const a = pose[3] * Math.PI / 180;
  return [pose[1] + p[0] * Math.cos(a) - p[1] * Math.sin(a),
          pose[2] + p[0] * Math.sin(a) + p[1] * Math.cos(a)];
}

// The world at a frame: the frames' changes applied one after the other.
let state = null, applied = -1;
function reset() { state = { v: [], o: {}, d: {}, c: {}, a: [] }; applied = -1; }
function apply(frame) {
  state.t = frame.t;
  state.v = frame.v;
  for (const key of ["o", "d", "c"])
    if (frame[key]) for (const id in frame[key]) state[key][id] = frame[key][id];
  if (frame.a) state.a = frame.a;
}
function frameIndex(t) {
  let low = 0, high = frames.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (frames[middle].t <= t + 1e-9) low = middle; else high = middle - 1;
  }
  return low;
}
function seek(t) {
  const index = frameIndex(t);
  if (state === null || index < applied) reset();
  while (applied < index) apply(frames[++applied]);
}

function drawVessel(id, pose, layers, probe) {
  const vessel = RUN.vessels[id];
  const transform = "translate(" + pose[1] + "," + pose[2] + ") rotate(" + pose[3] + ")";
  if (vessel.walker) {
    make("circle", { class: "walker", cx: pose[1], cy: pose[2], r: font * 0.5,
                     "data-name": vessel.name }, layers.walkers);
    make("text", { x: pose[1] + font * 0.8, y: pose[2] + font * 0.35, "font-size": font,
                   "font-weight": "bold", class: "label" }, layers.labels, vessel.name);
    probe.walkers[vessel.name] = [pose[1], pose[2]];
    return;
  }
  const offsets = {};
  for (const o of state.o[id] || []) offsets[o[0]] = [o[1], o[2]];
  const doors = {};
  for (const d of state.d[id] || []) doors[d[0]] = d;
  const outline = make("g", { transform: transform }, layers.outline);
  const parts = make("g", { transform: transform }, layers.parts);
  const doorLayer = make("g", { transform: transform }, layers.doors);
  const centres = {};
  vessel.groups.forEach(function (group, index) {
    if (group.h.length < 3) return;
    if (index === vessel.outline) {
      make("path", { class: "outline", d: pathOf(group.h) }, outline);
      return;
    }
    const door = group.k ? doors[group.k] : undefined;
    if (!door) { make("path", { class: "part", d: pathOf(group.h) }, parts); return; }
    const shift = offsets[index] || [0, 0];
    make("path", { class: "door " + look(door[1]), "data-door": group.k, d: pathOf(group.h),
                   transform: "translate(" + shift[0] + "," + shift[1] + ")" }, doorLayer);
    let x = 0, y = 0;
    for (const p of group.h) { x += p[0] + shift[0]; y += p[1] + shift[1]; }
    const centre = place(pose, [x / group.h.length, y / group.h.length]);
    (centres[group.k] = centres[group.k] || []).push(centre);
  });
  if (vessel.airlock) {
    const a = vessel.airlock;
    make("path", { class: "airlock", d: pathOf([[a[0], -a[2]], [a[1], -a[2]], [a[1], -a[3]],
                                                [a[0], -a[3]]]) }, parts);
  }
  for (const key in centres) {
    const list = centres[key];
    let x = 0, y = 0;
    for (const c of list) { x += c[0]; y += c[1]; }
    const name = vessel.doorNames[key] ? " " + vessel.doorNames[key] : "";
    make("text", { x: x / list.length, y: y / list.length - font * 0.6, "font-size": font,
                   "text-anchor": "middle", class: "label" }, layers.labels,
         key + name + ": " + stateName(doors[key][1]));
    probe.leaves[vessel.name + " " + key] = list;
  }
  make("text", { x: pose[1], y: pose[2] + font * 0.35, "font-size": font, "text-anchor": "middle",
                 "font-weight": "bold", fill: "#1f4e79", class: "label" }, layers.labels,
       vessel.name);
}

function drawView(probe) {
  while (view.firstChild) view.removeChild(view.firstChild);
  make("rect", { x: box[0], y: box[1], width: box[2], height: box[3], fill: "#fff" }, view);
  const layers = {};
  for (const name of ["outline", "parts", "doors", "areas", "walkers", "labels"])
    layers[name] = make("g", { class: "layer-" + name }, view);
  for (const pose of state.v) drawVessel(pose[0], pose, layers, probe);
  for (const area of state.a) {
    make("circle", { class: "area", cx: area[2], cy: area[3], r: Math.max(area[4], 1) },
         layers.areas);
    make("text", { x: area[2], y: area[3] + font * 0.35, "font-size": font, fill: "#6a1b9a",
                   "text-anchor": "middle" }, layers.areas, String(area[1]));
  }
}

function lastText(kind, t) {
  let text = "";
  for (const e of RUN.events) {
    if (e[0] > t + 1e-9) break;
    if (e[1] === kind) text = e.length > 3 ? e[3] : e[2];
  }
  return text;
}

function drawPanel(t) {
  document.getElementById("time").textContent = t.toFixed(3) + " s";
  document.getElementById("hud").textContent = lastText("HUD", t);
  document.getElementById("debug").textContent = lastText("DEBUG", t);
  const doors = document.getElementById("doors");
  doors.textContent = "";
  for (const id in state.d) {
    if (!state.v.some(function (pose) { return String(pose[0]) === id; })) continue;
    const vessel = RUN.vessels[id];
    for (const d of state.d[id]) {
      const line = document.createElement("div");
      const swatch = document.createElement("span");
      swatch.className = "swatch " + look(d[1]);
      line.appendChild(swatch);
      const name = vessel.doorNames[d[0]] ? " " + vessel.doorNames[d[0]] : "";
      line.appendChild(document.createTextNode(vessel.name + " " + d[0] + name + ": " +
                                               stateName(d[1]) + " " + d[2].toFixed(2)));
      doors.appendChild(line);
    }
  }
  const crew = document.getElementById("crew");
  crew.textContent = "";
  for (const id in state.c) {
    if (!state.v.some(function (pose) { return String(pose[0]) === id; })) continue;
    const c = state.c[id];
    const line = document.createElement("div");
    line.textContent = RUN.vessels[id].name + ": " + c.n + " aboard" +
                       (c.s === null ? "" : ", " + c.s + " seats free") +
                       (c.a.length ? " (" + c.a.join(", ") + ")" : "");
    crew.appendChild(line);
  }
  const events = document.getElementById("events");
  events.textContent = "";
  const shown = [];
  for (const e of RUN.events) {
    if (e[0] > t + 1e-9) break;
    shown.push(e);
  }
  for (const e of shown.slice(-16)) {
    const line = document.createElement("div");
    line.textContent = e[0].toFixed(3).padStart(10) + " " + e[1] + (e[2] ? " " + e[2] : "");
    line.title = line.textContent;
    if (t - e[0] < 2) line.className = "recent";
    events.appendChild(line);
  }
}

// Where the probed things are, in the view's own coordinates (metres, those of "box"), for
// whoever checks the page from outside.
function writeProbe(probe, t) {
  const out = { t: t, box: box, panel: PANEL_WIDTH, leaves: probe.leaves, walkers: probe.walkers };
  document.getElementById("probe").textContent = JSON.stringify(out);
}

function show(t) {
  t = Math.max(0, Math.min(lastTime, t));
  seek(t);
  const probe = { leaves: {}, walkers: {} };
  drawView(probe);
  drawPanel(t);
  slider.value = t;
  writeProbe(probe, t);
  current = t;
}

let current = 0, playing = false, lastTick = 0;
const playButton = document.getElementById("play");
function tick(now) {
  if (!playing) return;
  const speed = Number(document.getElementById("speed").value);
  const t = current + (now - lastTick) / 1000 * speed;
  lastTick = now;
  show(t);
  if (t >= lastTime) { playing = false; playButton.textContent = "Play"; return; }
  requestAnimationFrame(tick);
}
playButton.addEventListener("click", function () {
  playing = !playing;
  playButton.textContent = playing ? "Pause" : "Play";
  if (playing) {
    if (current >= lastTime) current = 0;
    lastTick = performance.now();
    requestAnimationFrame(tick);
  }
});
slider.addEventListener("input", function () { show(Number(slider.value)); });
const asked = /[#&]t=([0-9.]+)/.exec(location.hash);
show(asked ? Number(asked[1]) : 0);
window.addEventListener("resize", function () { show(current); });
if (document.documentElement.dataset.state !== "error") document.documentElement.dataset.state = "ready";

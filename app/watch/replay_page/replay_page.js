"use strict";
window.onerror = function (message, source, line) {
  document.documentElement.dataset.state = "error";
  document.getElementById("status").textContent = "script error: " + message + " (line " + line + ")";
};
const RUN = JSON.parse(document.getElementById("run").textContent);
const NS = "http://www.w3.org/2000/svg";
const view = document.getElementById("view");
const box = RUN.box;
const LABEL_PIXELS = 12;  // label text height on the screen, whatever the zoom
const frames = RUN.frames;
const lastTime = frames.length ? frames[frames.length - 1].t : 0;
const slider = document.getElementById("slider");
const speedSelect = document.getElementById("speed");
slider.max = lastTime;
slider.step = RUN.step;
document.getElementById("frameName").textContent = RUN.frame ? "seen from above " + RUN.frame : "";

// [SECTION] The page's state
// Time, playing, speed and the selected vessel (by name, null for none), in one object that
// every part of the page reads and that anyone may follow:
//   replayState.get()            a copy of the state
//   replayState.set({t: 12})     changes some of it; the listeners hear of it once
//   replayState.subscribe(fn)    fn(state, changes) now and after every change; returns a
//                                function that ends the subscription
const replayState = (function () {
  const value = { t: 0, playing: false, speed: Number(speedSelect.value), selected: null };
  const listeners = [];
  function get() { return Object.assign({}, value); }
  return {
    get: get,
    set: function (changes) {
      const changed = {};
      for (const key in changes) {
        if (!(key in value) || value[key] === changes[key]) continue;
        value[key] = changes[key];
        changed[key] = changes[key];
      }
      if (Object.keys(changed).length === 0) return;
      for (const listener of listeners.slice()) listener(get(), changed);
    },
    subscribe: function (listener) {
      listeners.push(listener);
      listener(get(), {});
      return function () {
        const at = listeners.indexOf(listener);
        if (at >= 0) listeners.splice(at, 1);
      };
    }
  };
})();
window.replayState = replayState;

// [SECTION] Drawing helpers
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
function labelOf(vessel) { return vessel.label || vessel.name; }
function clamp(t) { return Math.max(0, Math.min(lastTime, t)); }

// [SECTION] The world at a time: the frames' changes applied one after the other
let world = null, applied = -1;
function reset() { world = { v: [], o: {}, d: {}, s: {}, c: {}, a: [] }; applied = -1; }
function apply(frame) {
  world.t = frame.t;
  world.v = frame.v;
  for (const key of ["o", "d", "s", "c"])
    if (frame[key]) for (const id in frame[key]) world[key][id] = frame[key][id];
  if (frame.a) world.a = frame.a;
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
  if (world === null || index < applied) reset();
  while (applied < index) apply(frames[++applied]);
}
function poseOf(name) {
  for (const pose of world.v) if (RUN.vessels[pose[0]].name === name) return pose;
  return null;
}

// [SECTION] The camera: the part of the view's plane shown (its viewBox)
// Fitted, it shows the whole run with every label; zoomed or panned, what the user chose;
// following, it keeps the selected vessel in the middle.
const camera = { x: box[0], y: box[1], w: box[2], h: box[3], fitted: true, follow: false };
function viewPixels() {
  const r = view.getBoundingClientRect();
  return { left: r.left, top: r.top, width: Math.max(r.width, 1), height: Math.max(r.height, 1) };
}
// Metres per screen pixel, as "meet" scales the viewBox into the element.
function metresPerPixel() {
  const p = viewPixels();
  return Math.max(camera.w / p.width, camera.h / p.height);
}
function setViewBox() {
  view.setAttribute("viewBox", [camera.x, camera.y, camera.w, camera.h].join(" "));
}
// The point of the plane under a screen point.
function planePoint(clientX, clientY) {
  const p = viewPixels(), scale = metresPerPixel();
  return [camera.x + camera.w / 2 + (clientX - p.left - p.width / 2) * scale,
          camera.y + camera.h / 2 + (clientY - p.top - p.height / 2) * scale];
}
function zoomAbout(point, factor) {
  const w = Math.min(Math.max(camera.w * factor, 2), box[2] * 50);
  const h = w * camera.h / camera.w;
  camera.x = point[0] - (point[0] - camera.x) * w / camera.w;
  camera.y = point[1] - (point[1] - camera.y) * h / camera.h;
  camera.w = w;
  camera.h = h;
  camera.fitted = false;
}
function fit() {
  camera.x = box[0]; camera.y = box[1]; camera.w = box[2]; camera.h = box[3];
  camera.fitted = true;
  camera.follow = false;
}
function centreOn(point) {
  camera.x = point[0] - camera.w / 2;
  camera.y = point[1] - camera.h / 2;
}

// [SECTION] The top view
function drawVessel(id, pose, layers, probe, font) {
  const vessel = RUN.vessels[id];
  const selected = vessel.name === replayState.get().selected;
  const transform = "translate(" + pose[1] + "," + pose[2] + ") rotate(" + pose[3] + ")";
  if (vessel.walker) {
    make("circle", { class: "walker" + (selected ? " selected" : ""), cx: pose[1], cy: pose[2],
                     r: font * 0.55, "data-vessel": vessel.name }, layers.walkers);
    addLabel(layers, pose[1] + font * 0.8, pose[2] + font * 0.35, labelOf(vessel),
             { "font-weight": "bold", "text-anchor": "start", "data-vessel": vessel.name }, 1);
    probe.walkers[vessel.name] = [pose[1], pose[2]];
    return;
  }
  const offsets = {};
  for (const o of world.o[id] || []) offsets[o[0]] = [o[1], o[2]];
  const doors = {};
  for (const d of world.d[id] || []) doors[d[0]] = d;
  const outline = make("g", { transform: transform }, layers.outline);
  const parts = make("g", { transform: transform }, layers.parts);
  const doorLayer = make("g", { transform: transform }, layers.doors);
  const centres = {};
  vessel.groups.forEach(function (group, index) {
    if (group.h.length < 3) return;
    if (index === vessel.outline) {
      make("path", { class: "outline" + (selected ? " selected" : ""), d: pathOf(group.h),
                     "data-vessel": vessel.name }, outline);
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
    addLabel(layers, x / list.length, y / list.length - font * 0.6,
             key + name + ": " + stateName(doors[key][1]), {}, 2);
    probe.leaves[vessel.name + " " + key] = list;
  }
  addLabel(layers, pose[1], pose[2] + font * 0.35, vessel.name,
           { "font-weight": "bold", fill: "#1f4e79", "data-vessel": vessel.name }, 0);
}

// Labels are drawn where they belong, then moved apart (placeLabels) by rank: a lower rank
// keeps its place first.
let labels = [];
function addLabel(layers, x, y, text, attributes, rank) {
  const node = make("text", Object.assign({ x: x, y: y, "font-size": layers.font,
                                            "text-anchor": "middle", class: "label" },
                                          attributes), layers.labels, text);
  labels.push({ node: node, x: x, y: y, rank: rank });
}
function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Each label at the first place near its own that covers no label placed before it: above
// or below by whole lines, then beside.
function placeLabels(font) {
  labels.sort(function (a, b) { return a.rank - b.rank; });
  const placed = [];
  const gap = font * 0.15;
  for (const label of labels) {
    const own = label.node.getBBox();
    const padded = { x: own.x - gap, y: own.y - gap, width: own.width + 2 * gap,
                     height: own.height + 2 * gap };
    const line = own.height + gap;
    const tries = [[0, 0]];
    for (let k = 1; k <= 8; ++k) tries.push([0, -k * line], [0, k * line]);
    for (let k = 1; k <= 3; ++k)
      for (let j = -2; j <= 2; ++j) tries.push([-k * (own.width / 2 + gap), j * line],
                                                [k * (own.width / 2 + gap), j * line]);
    let chosen = tries[0];
    for (const t of tries) {
      const moved = { x: padded.x + t[0], y: padded.y + t[1], width: padded.width,
                      height: padded.height };
      if (!placed.some(function (p) { return overlaps(moved, p); })) { chosen = t; break; }
    }
    if (chosen[0] !== 0 || chosen[1] !== 0) {
      label.node.setAttribute("x", label.x + chosen[0]);
      label.node.setAttribute("y", label.y + chosen[1]);
    }
    placed.push({ x: padded.x + chosen[0], y: padded.y + chosen[1], width: padded.width,
                  height: padded.height });
  }
}

function drawView(probe) {
  while (view.firstChild) view.removeChild(view.firstChild);
  const font = LABEL_PIXELS * metresPerPixel();
  make("rect", { x: camera.x - camera.w, y: camera.y - camera.h, width: camera.w * 3,
                 height: camera.h * 3, fill: "#fff" }, view);
  const layers = { font: font };
  for (const name of ["outline", "parts", "doors", "areas", "walkers", "labels"])
    layers[name] = make("g", { class: "layer-" + name }, view);
  labels = [];
  for (const pose of world.v) drawVessel(pose[0], pose, layers, probe, font);
  for (const area of world.a) {
    make("circle", { class: "area", cx: area[2], cy: area[3], r: Math.max(area[4], 1) },
         layers.areas);
    addLabel(layers, area[2], area[3] + font * 0.35, String(area[1]), { fill: "#6a1b9a" }, 3);
  }
  placeLabels(font);
}

// The labels' extent on the plane, the bounds of the run's view with them.
function extentWithLabels() {
  let minX = box[0], minY = box[1], maxX = box[0] + box[2], maxY = box[1] + box[3];
  for (const label of labels) {
    const b = label.node.getBBox();
    minX = Math.min(minX, b.x); minY = Math.min(minY, b.y);
    maxX = Math.max(maxX, b.x + b.width); maxY = Math.max(maxY, b.y + b.height);
  }
  return [minX, minY, maxX - minX, maxY - minY];
}

// Drawn fitted, the view grows until every label is inside it (a label's size on the plane
// depends on the zoom, so a few rounds).
function drawFitted(probe) {
  for (let round = 0; round < 4; ++round) {
    setViewBox();
    drawView(probe);
    const e = extentWithLabels();
    const margin = LABEL_PIXELS * metresPerPixel() * 0.5;
    const wanted = [e[0] - margin, e[1] - margin, e[2] + 2 * margin, e[3] + 2 * margin];
    if (wanted[0] >= camera.x - 1e-6 && wanted[1] >= camera.y - 1e-6 &&
        wanted[0] + wanted[2] <= camera.x + camera.w + 1e-6 &&
        wanted[1] + wanted[3] <= camera.y + camera.h + 1e-6) return;
    camera.x = Math.min(camera.x, wanted[0]);
    camera.y = Math.min(camera.y, wanted[1]);
    camera.w = Math.max(camera.x + camera.w, wanted[0] + wanted[2]) - camera.x;
    camera.h = Math.max(camera.y + camera.h, wanted[1] + wanted[3]) - camera.y;
  }
  setViewBox();
  drawView(probe);
}

// [SECTION] The panel
function lastText(kind, t) {
  let text = "";
  for (const e of RUN.events) {
    if (e[0] > t + 1e-9) break;
    if (e[1] === kind) text = e.length > 3 ? e[3] : e[2];
  }
  return text;
}
function present(id) {
  return world.v.some(function (pose) { return String(pose[0]) === String(id); });
}
function selectButton(name, text) {
  const button = document.createElement("button");
  button.type = "button";
  button.className = "pick" + (name === replayState.get().selected ? " selected" : "");
  button.dataset.vessel = name;
  button.textContent = text;
  return button;
}

function drawDoors() {
  const doors = document.getElementById("doors");
  doors.textContent = "";
  for (const id in world.d) {
    if (!present(id)) continue;
    const vessel = RUN.vessels[id];
    for (const d of world.d[id]) {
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
}

// Every crew-carrying vessel with the crew aboard, then the crew on foot.
function drawCrew() {
  const crew = document.getElementById("crew");
  crew.textContent = "";
  for (const id in world.c) {
    if (!present(id)) continue;
    const c = world.c[id];
    const line = document.createElement("div");
    line.appendChild(selectButton(RUN.vessels[id].name, RUN.vessels[id].name));
    line.appendChild(document.createTextNode(": " + c.n + " aboard" +
                                             (c.s === null ? "" : ", " + c.s + " seats free") +
                                             (c.a.length ? " (" + c.a.join(", ") + ")" : "")));
    crew.appendChild(line);
  }
  const walkers = world.v.filter(function (pose) { return RUN.vessels[pose[0]].walker; });
  const title = document.createElement("div");
  title.textContent = walkers.length ? "On foot:" : "On foot: nobody";
  crew.appendChild(title);
  for (const pose of walkers) {
    const vessel = RUN.vessels[pose[0]];
    const line = document.createElement("div");
    line.className = "walking";
    line.appendChild(selectButton(vessel.name, labelOf(vessel)));
    line.appendChild(document.createTextNode(" at " + pose[1].toFixed(1) + ", " +
                                             pose[2].toFixed(1) + " m"));
    crew.appendChild(line);
  }
}

function drawSelection() {
  const panel = document.getElementById("selection");
  const name = replayState.get().selected;
  panel.textContent = "";
  if (name === null) { panel.textContent = "nothing (click a vessel or crew member)"; return; }
  const pose = poseOf(name);
  const id = pose ? pose[0] : RUN.vessels.findIndex(function (v) { return v.name === name; });
  const vessel = RUN.vessels[id];
  const lines = [labelOf(vessel) + (labelOf(vessel) !== vessel.name ? " (vessel " + vessel.name + ")" : ""),
                 "class " + vessel.cls + (vessel.walker ? ", on foot" : "")];
  if (pose) {
    lines.push("at " + pose[1].toFixed(1) + ", " + pose[2].toFixed(1) + " m, heading " +
               pose[3].toFixed(1) + " deg");
  } else {
    lines.push("not in the world at this time");
  }
  const c = world.c[id];
  if (pose && c) lines.push(c.n + " aboard" + (c.a.length ? ": " + c.a.join(", ") : ""));
  lines.push(camera.follow ? "the view follows it (drag or F to stop)" : "the view does not follow it");
  for (const text of lines) {
    const line = document.createElement("div");
    line.textContent = text;
    panel.appendChild(line);
  }
}

const EVENTS_SHOWN = 16;
function drawEvents(t) {
  const events = document.getElementById("events");
  events.textContent = "";
  let last = -1;
  while (last + 1 < RUN.events.length && RUN.events[last + 1][0] <= t + 1e-9) ++last;
  for (let i = Math.max(0, last - EVENTS_SHOWN + 1); i <= last; ++i) {
    const e = RUN.events[i];
    const line = document.createElement("div");
    line.className = "event" + (t - e[0] < 2 ? " recent" : "");
    line.textContent = e[0].toFixed(3).padStart(10) + " " + e[1] + (e[2] ? " " + e[2] : "");
    line.title = line.textContent + " (click: go to " + e[0].toFixed(3) + " s)";
    line.dataset.t = e[0];
    events.appendChild(line);
  }
}

function drawPanel(t) {
  document.getElementById("time").textContent = t.toFixed(3) + " s";
  document.getElementById("hud").textContent = lastText("HUD", t);
  document.getElementById("debug").textContent = lastText("DEBUG", t);
  drawDoors();
  drawCrew();
  drawSelection();
  drawEvents(t);
}

// Where things are, for whoever checks the page from outside: the view's own coordinates
// (metres) of doors and walkers, the camera (the viewBox) and the view element's place on the
// screen, and every label's text and rectangle on the screen (pixels).
function writeProbe(probe, t) {
  const p = viewPixels();
  const shown = labels.map(function (label) {
    const r = label.node.getBoundingClientRect();
    return [label.node.textContent, r.left, r.top, r.width, r.height];
  });
  const out = { t: t, box: box, camera: [camera.x, camera.y, camera.w, camera.h],
                view: [p.left, p.top, p.width, p.height], leaves: probe.leaves,
                walkers: probe.walkers, labels: shown, selected: replayState.get().selected,
                follow: camera.follow, fitted: camera.fitted, playing: replayState.get().playing };
  document.getElementById("probe").textContent = JSON.stringify(out);
}

function render() {
  const t = replayState.get().t;
  seek(t);
  const probe = { leaves: {}, walkers: {} };
  if (camera.follow) {
    const pose = poseOf(replayState.get().selected);
    if (pose) centreOn([pose[1], pose[2]]);
  }
  if (camera.fitted) {
    drawFitted(probe);
  } else {
    setViewBox();
    drawView(probe);
  }
  drawPanel(t);
  slider.value = t;
  writeProbe(probe, t);
  View3D.show(world, replayState.get().selected);
}

// [SECTION] The address: #t=SECONDS follows the time shown, and a changed one seeks
let addressTime = null, addressWritten = 0;
function writeAddress(state, force) {
  const now = performance.now();
  if (!force && now - addressWritten < 1000) return;
  const text = "#t=" + state.t.toFixed(3) + (View3D.visible() ? "&view=3d" : "");
  if (location.hash === text) return;
  addressTime = text;
  addressWritten = now;
  history.replaceState(null, "", text);
}
function askedTime() {
  const asked = /[#&]t=([0-9.]+)/.exec(location.hash);
  return asked && isFinite(Number(asked[1])) ? clamp(Number(asked[1])) : null;
}
window.addEventListener("hashchange", function () {
  if (location.hash === addressTime) return;
  const t = askedTime();
  if (t !== null) replayState.set({ t: t, playing: false });
});

// [SECTION] Playing
const playButton = document.getElementById("play");
let lastTick = 0;
function tick(now) {
  const state = replayState.get();
  if (!state.playing) return;
  const t = clamp(state.t + (now - lastTick) / 1000 * state.speed);
  lastTick = now;
  replayState.set({ t: t, playing: t < lastTime });
  if (t < lastTime) requestAnimationFrame(tick);
}
function togglePlay() {
  const state = replayState.get();
  if (state.playing) { replayState.set({ playing: false }); return; }
  if (state.t >= lastTime) replayState.set({ t: 0 });
  replayState.set({ playing: true });
}
replayState.subscribe(function (state, changed) {
  if ("playing" in changed && state.playing) {
    lastTick = performance.now();
    requestAnimationFrame(tick);
  }
  playButton.textContent = state.playing ? "Pause" : "Play";
  speedSelect.value = String(state.speed);
  render();
  if (Object.keys(changed).length) writeAddress(state, !state.playing);
});

// [SECTION] Time: events, steps
const EPSILON = 1e-6;
function nextEventTime(t) {
  for (const e of RUN.events) if (e[0] > t + EPSILON) return e[0];
  return null;
}
function previousEventTime(t) {
  let found = null;
  for (const e of RUN.events) { if (e[0] >= t - EPSILON) break; found = e[0]; }
  return found;
}
function seekTo(t) { if (t !== null) replayState.set({ t: clamp(t), playing: false }); }
function stepTime(direction, seconds) {
  seekTo(Math.round((replayState.get().t + direction * seconds) / RUN.step) * RUN.step);
}
function changeSpeed(direction) {
  const options = Array.from(speedSelect.options).map(function (o) { return Number(o.value); });
  const at = options.indexOf(replayState.get().speed);
  const next = Math.max(0, Math.min(options.length - 1, at + direction));
  replayState.set({ speed: options[next] });
}

// [SECTION] Selection
function select(name) {
  camera.follow = name !== null;
  if (name !== null) camera.fitted = false;
  replayState.set({ selected: name });
  render();
}

// [SECTION] Mouse and keys
playButton.addEventListener("click", togglePlay);
speedSelect.addEventListener("change", function () {
  replayState.set({ speed: Number(speedSelect.value) });
});
slider.addEventListener("input", function () {
  replayState.set({ t: Number(slider.value), playing: false });
});
document.getElementById("events").addEventListener("click", function (event) {
  const line = event.target.closest(".event");
  if (line) seekTo(Number(line.dataset.t));
});
document.getElementById("panel").addEventListener("click", function (event) {
  const button = event.target.closest(".pick");
  if (button) select(button.dataset.vessel);
});
view.addEventListener("wheel", function (event) {
  event.preventDefault();
  const point = camera.follow ? [camera.x + camera.w / 2, camera.y + camera.h / 2]
                              : planePoint(event.clientX, event.clientY);
  zoomAbout(point, Math.pow(1.0015, event.deltaY));
  render();
}, { passive: false });
let drag = null;
const CLICK_PIXELS = 4;  // a press that moves less is a click
view.addEventListener("mousedown", function (event) {
  if (event.button !== 0) return;
  drag = { x: event.clientX, y: event.clientY, camera: [camera.x, camera.y], moved: false,
           target: event.target };
  event.preventDefault();
});
window.addEventListener("mousemove", function (event) {
  if (!drag) return;
  const dx = event.clientX - drag.x, dy = event.clientY - drag.y;
  if (!drag.moved && Math.hypot(dx, dy) < CLICK_PIXELS) return;
  drag.moved = true;
  const scale = metresPerPixel();
  camera.x = drag.camera[0] - dx * scale;
  camera.y = drag.camera[1] - dy * scale;
  camera.fitted = false;
  camera.follow = false;
  render();
});
window.addEventListener("mouseup", function () {
  if (!drag) return;
  const picked = drag.target && drag.target.closest ? drag.target.closest("[data-vessel]") : null;
  if (!drag.moved && picked) select(picked.getAttribute("data-vessel"));
  drag = null;
});
const KEYS = {
  " ": togglePlay,
  "ArrowRight": function (e) { stepTime(1, e.shiftKey ? 10 : RUN.step); },
  "ArrowLeft": function (e) { stepTime(-1, e.shiftKey ? 10 : RUN.step); },
  "ArrowUp": function () { changeSpeed(1); },
  "ArrowDown": function () { changeSpeed(-1); },
  "n": function () { seekTo(nextEventTime(replayState.get().t)); },
  "p": function () { seekTo(previousEventTime(replayState.get().t)); },
  "Home": function () { seekTo(0); },
  "End": function () { seekTo(lastTime); },
  "f": function () { if (View3D.visible()) View3D.frontView(); else { fit(); render(); } },
  "v": function () { View3D.toggle(); },
  "+": function () { zoomAbout([camera.x + camera.w / 2, camera.y + camera.h / 2], 1 / 1.25); render(); },
  "-": function () { zoomAbout([camera.x + camera.w / 2, camera.y + camera.h / 2], 1.25); render(); },
  "Escape": function () { select(null); }
};
KEYS["."] = KEYS.n;
KEYS[","] = KEYS.p;
KEYS["="] = KEYS["+"];
document.addEventListener("keydown", function (event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return;
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const action = KEYS[key] || KEYS[event.key];
  if (!action) return;
  if (event.target === speedSelect && (key === "ArrowUp" || key === "ArrowDown")) return;
  event.preventDefault();
  if (event.target === slider || event.target === playButton) event.target.blur();
  action(event);
});
window.addEventListener("resize", render);

const opened = askedTime();
View3D.start(view, document.getElementById("toggle3d"), document.getElementById("front3d"),
             /[#&]view=3d\b/.test(location.hash),
             function () { writeAddress(replayState.get(), true); });
replayState.set({ t: opened === null ? 0 : opened });
render();
if (document.documentElement.dataset.state !== "error") document.documentElement.dataset.state = "ready";

// The replay's 3D view: every vessel's meshes as the host's mesh reader holds them, each group
// slid by the vessel's translate components at the animation states of the time shown, exactly
// as the host applies a component (linearly over its range); crew outside and vessels without
// a mesh as simple figures; the action areas and crew airlocks as translucent shapes; a camera
// that orbits (left button), pans (right button) and zooms (wheel), and a way back to the view
// from the front door.
//
// Coordinates are those of the replay's frame vessel: x to the right, y up, z to its front, as
// the host has them. The host's frame is left-handed and three.js's right-handed, so every z
// is turned round on the way in (z -> -z): the scene then looks as the host's does, not
// mirrored. What the page's state gives in picture coordinates (x, -z) is three.js's (x, z).
//
// View3D.show(state) draws the page's state at a time (the frames' changes applied: poses "v",
// animation states "s", doors "d", areas "a"); View3D.probe() tells where every door leaf is.
"use strict";
const View3D = (function () {
  const COLOUR = {
    open: 0x2e7d32, closed: 0xc62828, moving: 0xef8f00,  // doors, as in the top view
    part: 0xc9ccd1, edge: 0x50555c, floor: 0x9ea3a8, vessel: 0x1f4e79,
    walker: 0x1565c0, area: 0x8e24aa, airlock: 0x1e88e5, selected: 0xffc400, sky: 0xdde6ee,
  };
  const FIGURE_HEIGHT = 1.8;  // m, a crew member standing
  const VESSEL_SIZE = 6;      // m, the box of a vessel that has no mesh
  const FRONT_DOOR = "DOOR0";
  const LABEL_PIXELS = 20;    // height of a name's label on the screen (its text about 14)

  let holder = null, renderer = null, scene = null, camera = null, controls = null;
  let built = {};       // vessel id -> what is drawn of it
  let lastState = null, lastSelection = null;
  let frameBox = null;  // the frame vessel's meshes' box (three.js coordinates)

  // How far a component has run at an animation state: the host's rule, to the letter.
  function fraction(from, to, state) {
    const range = to - from;
    if (range === 0) return state >= from ? 1 : 0;
    const f = (state - from) / range;
    return f < 0 ? 0 : f > 1 ? 1 : f;
  }

  // Per mesh slot and group: the offset (host frame) the components give at these states.
  function offsetsOf(vessel, states) {
    const out = {};
    for (const c of vessel.anims) {
      const f = fraction(c[1], c[2], states && c[0] < states.length ? states[c[0]] : 0);
      for (const group of c[4]) {
        const key = c[3] + ":" + group;
        const o = out[key] || (out[key] = [0, 0, 0]);
        o[0] += c[5][0] * f; o[1] += c[5][1] * f; o[2] += c[5][2] * f;
      }
    }
    return out;
  }

  function material(colour, opacity) {
    return new THREE.MeshLambertMaterial({
      color: colour, side: THREE.DoubleSide, transparent: opacity < 1, opacity: opacity,
      depthWrite: opacity >= 1,
    });
  }

  function groupGeometry(group) {
    const positions = new Float32Array(group.v.length);
    for (let i = 0; i < group.v.length; i += 3) {
      positions[i] = group.v[i]; positions[i + 1] = group.v[i + 1]; positions[i + 2] = -group.v[i + 2];
    }
    const indices = [];  // z turned round: each triangle's winding too
    for (let i = 0; i + 2 < group.t.length; i += 3) indices.push(group.t[i], group.t[i + 2], group.t[i + 1]);
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.BufferAttribute(positions, 3));
    geometry.setIndex(indices);
    geometry.computeVertexNormals();
    return geometry;
  }

  function label(text, colour) {
    const canvas = document.createElement("canvas");
    const context = canvas.getContext("2d");
    const font = "bold 28px sans-serif";
    context.font = font;
    canvas.width = Math.ceil(context.measureText(text).width) + 12;
    canvas.height = 40;
    context.font = font;
    context.lineWidth = 6;
    context.strokeStyle = "#fff";
    context.strokeText(text, 6, 30);
    context.fillStyle = colour;
    context.fillText(text, 6, 30);
    const sprite = new THREE.Sprite(new THREE.SpriteMaterial({
      map: new THREE.CanvasTexture(canvas), depthTest: false, transparent: true,
    }));
    sprite.userData.aspect = canvas.width / canvas.height;
    sprite.renderOrder = 10;
    return sprite;
  }

  // A crew member outside: a body and a head, its name above.
  function walkerFigure(vessel) {
    const figure = new THREE.Group();
    const body = new THREE.Mesh(new THREE.CylinderBufferGeometry(0.3, 0.3, 1.3, 12),
                                material(COLOUR.walker, 1));
    body.position.y = 0.65;
    const head = new THREE.Mesh(new THREE.SphereBufferGeometry(0.25, 12, 8),
                                material(COLOUR.walker, 1));
    head.position.y = FIGURE_HEIGHT - 0.25;
    figure.add(body, head);
    return { root: figure, paint: [body.material, head.material], tag: label(vessel.label || vessel.name, "#0d47a1") };
  }

  function meshFigure(vessel, id) {
    const root = new THREE.Group();
    const groups = [];
    let index = 0;
    vessel.meshes.forEach(function (meshId, slot) {
      if (meshId === null) return;
      RUN.meshes[meshId].g.forEach(function (group, g) {
        const info = vessel.groups[index++] || {};
        const door = info.k || "";
        const mesh = new THREE.Mesh(groupGeometry(group), material(door ? COLOUR.closed : COLOUR.part, 1));
        const edges = new THREE.LineSegments(new THREE.EdgesGeometry(mesh.geometry),
                                             new THREE.LineBasicMaterial({ color: COLOUR.edge }));
        mesh.add(edges);
        mesh.userData = { slot: slot, group: g, door: door };
        root.add(mesh);
        groups.push(mesh);
      });
    });
    if (!groups.length) {
      const box = new THREE.Mesh(new THREE.BoxBufferGeometry(VESSEL_SIZE, VESSEL_SIZE / 2, VESSEL_SIZE),
                                 material(COLOUR.vessel, 1));
      box.position.y = VESSEL_SIZE / 4;
      root.add(box);
      return { root: root, groups: groups, paint: [box.material], tag: label(vessel.label || vessel.name, "#1f4e79") };
    }
    const tag = id === frameId() ? null : label(vessel.label || vessel.name, "#1f4e79");
    return { root: root, groups: groups, paint: [], tag: tag };
  }

  function airlockBox(a) {
    const box = new THREE.Mesh(new THREE.BoxBufferGeometry(a[1] - a[0], a[5] - a[4], a[3] - a[2]),
                               material(COLOUR.airlock, 0.25));
    box.position.set((a[0] + a[1]) / 2, (a[4] + a[5]) / 2, -(a[2] + a[3]) / 2);
    box.renderOrder = 2;
    return box;
  }

  function frameId() {
    for (let i = 0; i < RUN.vessels.length; ++i) if (RUN.vessels[i].name === RUN.frame) return i;
    return -1;
  }

  function build(id) {
    const vessel = RUN.vessels[id];
    const drawn = vessel.walker ? walkerFigure(vessel) : meshFigure(vessel, id);
    drawn.groups = drawn.groups || [];
    if (vessel.airlock && vessel.airlock.length >= 6) drawn.root.add(airlockBox(vessel.airlock));
    if (drawn.tag) scene.add(drawn.tag);
    scene.add(drawn.root);
    built[id] = drawn;
    return drawn;
  }

  function look(state) { return state === 1 ? "open" : state >= 2 ? "moving" : "closed"; }

  function place(drawn, id, pose, state) {
    const vessel = RUN.vessels[id];
    drawn.root.visible = true;
    drawn.root.position.set(pose[1], pose.length > 4 ? pose[4] : 0, pose[2]);
    drawn.root.rotation.y = -pose[3] * Math.PI / 180;
    const offsets = offsetsOf(vessel, state.s ? state.s[id] : null);
    const doors = {};
    for (const d of (state.d && state.d[id]) || []) doors[d[0]] = d[1];
    for (const mesh of drawn.groups) {
      const o = offsets[mesh.userData.slot + ":" + mesh.userData.group] || [0, 0, 0];
      mesh.position.set(o[0], o[1], -o[2]);
      if (mesh.userData.door)
        mesh.material.color.setHex(COLOUR[look(doors[mesh.userData.door])]);
    }
    if (drawn.tag) {
      drawn.tag.visible = true;
      const top = vessel.walker ? FIGURE_HEIGHT + 1.2 : VESSEL_SIZE;
      drawn.tag.position.set(pose[1], drawn.root.position.y + top, pose[2]);
    }
  }

  let areaLayer = null;
  function drawAreas(areas) {
    if (areaLayer) { scene.remove(areaLayer); areaLayer.traverse(disposeOf); }
    areaLayer = new THREE.Group();
    for (const area of areas || []) {
      const sphere = new THREE.Mesh(new THREE.SphereBufferGeometry(Math.max(area[4], 1), 24, 12),
                                    material(COLOUR.area, 0.18));
      sphere.position.set(area[2], area.length > 5 ? area[5] : 0, area[3]);
      sphere.renderOrder = 3;
      areaLayer.add(sphere);
    }
    scene.add(areaLayer);
  }

  function disposeOf(node) {
    if (node.geometry) node.geometry.dispose();
    if (node.material) node.material.dispose();
  }

  // Labels stay LABEL_PIXELS high on the screen, wherever the camera is.
  function scaleTags() {
    const height = renderer.domElement.clientHeight || 1;
    const metresPerPixel = 2 * Math.tan(camera.fov * Math.PI / 360) / height;  // at 1 m away
    for (const id in built) {
      const tag = built[id].tag;
      if (!tag || !tag.visible) continue;
      const size = camera.position.distanceTo(tag.position) * metresPerPixel * LABEL_PIXELS;
      tag.scale.set(size * tag.userData.aspect, size, 1);
    }
  }

  function render() {
    if (!renderer) return;
    scaleTags();
    renderer.render(scene, camera);
  }

  function resize() {
    if (!visible()) return;
    const width = holder.clientWidth || 1, height = holder.clientHeight || 1;
    renderer.setSize(width, height, false);
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    render();
  }

  // The frame vessel's box, in three.js coordinates, from its meshes at rest.
  function boxOfFrame() {
    const box = new THREE.Box3();
    const id = frameId();
    const drawn = id >= 0 ? built[id] || build(id) : null;
    if (drawn) for (const mesh of drawn.groups) { mesh.geometry.computeBoundingBox(); box.union(mesh.geometry.boundingBox); }
    if (box.isEmpty()) box.set(new THREE.Vector3(-50, 0, -50), new THREE.Vector3(50, 20, 50));
    return box;
  }

  // Standing out in front of the frame vessel's front door (or its front), looking in.
  function frontView() {
    const box = frameBox;
    const centre = box.getCenter(new THREE.Vector3());
    const size = box.getSize(new THREE.Vector3());
    const door = new THREE.Box3();
    const id = frameId();
    if (id >= 0 && built[id])
      for (const mesh of built[id].groups)
        if (mesh.userData.door === FRONT_DOOR) door.union(mesh.geometry.boundingBox);
    const aim = door.isEmpty() ? new THREE.Vector3(centre.x, size.y / 2, box.min.z)
                               : door.getCenter(new THREE.Vector3());
    const distance = Math.max(size.x, size.y * 2) * 0.95;
    camera.position.set(aim.x, aim.y + distance * 0.25, box.min.z - distance);
    controls.target.set(aim.x, aim.y * 0.6, centre.z);
    controls.update();
    render();
  }

  // Builds the view in a new element right after `beside` (the top view), hidden until asked.
  function init(beside) {
    holder = document.createElement("div");
    holder.id = "view3d";
    holder.hidden = true;
    beside.parentNode.insertBefore(holder, beside.nextSibling);
    const canvas = document.createElement("canvas");
    holder.appendChild(canvas);
    try {
      renderer = new THREE.WebGLRenderer({ canvas: canvas, antialias: true, preserveDrawingBuffer: true });
    } catch (e) {
      renderer = null;  // three.js has said why on the console
      return false;
    }
    renderer.setPixelRatio(window.devicePixelRatio || 1);
    scene = new THREE.Scene();
    scene.background = new THREE.Color(COLOUR.sky);
    scene.add(new THREE.HemisphereLight(0xffffff, 0x8a8f96, 0.75));
    const sun = new THREE.DirectionalLight(0xffffff, 0.45);
    sun.position.set(-0.4, 1, -0.6);
    scene.add(sun);
    camera = new THREE.PerspectiveCamera(45, 1, 0.5, 20000);
    controls = new THREE.OrbitControls(camera, canvas);
    controls.enableKeys = false;  // the page's keys are the page's
    controls.maxPolarAngle = Math.PI * 0.495;  // not below the ground
    controls.addEventListener("change", render);
    frameBox = boxOfFrame();
    const ground = new THREE.Mesh(new THREE.PlaneBufferGeometry(1, 1), material(COLOUR.floor, 1));
    const size = frameBox.getSize(new THREE.Vector3());
    const extent = Math.max(size.x, size.z, 100) * 8;
    ground.scale.set(extent, extent, 1);
    ground.rotation.x = -Math.PI / 2;
    ground.position.set(frameBox.getCenter(new THREE.Vector3()).x, -0.05, frameBox.getCenter(new THREE.Vector3()).z);
    ground.material.polygonOffset = true;
    ground.material.polygonOffsetFactor = 1;
    scene.add(ground);
    frontView();
    window.addEventListener("resize", resize);
    return true;
  }

  function visible() { return holder !== null && !holder.hidden && renderer !== null; }

  // Wires the view into the page: it stands in for `view` (the top view) while shown; `toggle`
  // switches between the two, `front` takes the camera back to the front door; `open` shows it
  // from the start; `switched` is called after each switch. The view is built when it is first
  // shown, so that a page seen from above pays nothing for it; where the browser has no WebGL
  // the toggle says so and turns off.
  let use = function () {};
  function start(view, toggle, front, open, switched) {
    use = function (on) {
      if (on && renderer === null) {
        if (holder === null) init(view);
        if (renderer === null) {
          toggle.disabled = true;
          toggle.textContent = "3D view: no WebGL here";
          return;
        }
      }
      if (holder === null) return;
      holder.hidden = !on;
      view.classList.toggle("hidden", on);
      toggle.textContent = on ? "Top view" : "3D view";
      front.hidden = !on;
      if (on) resize();
      if (on && lastState) show(lastState, lastSelection);
      if (switched) switched(on);
    };
    toggle.addEventListener("click", function () { use(!visible()); });
    front.addEventListener("click", frontView);
    if (open) use(true);
  }

  // The page's state at a time; `selection` names the selected vessel, if any.
  function show(state, selection) {
    lastState = state;
    lastSelection = selection || null;
    if (!renderer) return;
    const seen = {};
    for (const pose of state.v) {
      const id = pose[0];
      seen[id] = true;
      place(built[id] || build(id), id, pose, state);
    }
    for (const id in built) {
      if (seen[id]) continue;
      built[id].root.visible = false;
      if (built[id].tag) built[id].tag.visible = false;
    }
    for (const id in built) {
      const chosen = lastSelection !== null && RUN.vessels[id].name === lastSelection;
      for (const paint of built[id].paint)
        paint.color.setHex(chosen ? COLOUR.selected : RUN.vessels[id].walker ? COLOUR.walker : COLOUR.vessel);
    }
    drawAreas(state.a);
    if (visible()) render();
  }

  // A point of the scene on the page, in CSS pixels.
  function onPage(point, rect) {
    const p = point.clone().project(camera);
    return [rect.left + (p.x + 1) / 2 * rect.width, rect.top + (1 - p.y) / 2 * rect.height];
  }

  function hostFrame(v) { return [v.x, v.y, v.z === 0 ? 0 : -v.z]; }

  // Where things are drawn, for whoever checks the page from outside: every door leaf's group
  // (its vessel, door, mesh slot and group, the offset it is drawn at in the vessel's own frame,
  // metres, its colour, and on the page in CSS pixels its centre and its foot: a tenth of its
  // height up its face to the front), and the camera and the point it orbits (frame vessel's
  // frame, metres).
  function probe() {
    const leaves = [];
    const rect = renderer ? renderer.domElement.getBoundingClientRect() : null;
    for (const id in built) {
      if (!built[id].root.visible || !rect) continue;
      for (const mesh of built[id].groups) {
        if (!mesh.userData.door) continue;
        mesh.updateMatrixWorld(true);
        mesh.geometry.computeBoundingBox();
        const box = mesh.geometry.boundingBox;
        const centre = box.getCenter(new THREE.Vector3());
        const foot = new THREE.Vector3(centre.x, box.min.y + (box.max.y - box.min.y) / 10, box.min.z);
        leaves.push({
          vessel: RUN.vessels[id].name, door: mesh.userData.door, slot: mesh.userData.slot,
          group: mesh.userData.group, offset: hostFrame(mesh.position),
          colour: "#" + mesh.material.color.getHexString(),
          page: onPage(mesh.localToWorld(centre), rect), foot: onPage(mesh.localToWorld(foot), rect),
        });
      }
    }
    return {
      drawing: visible(),
      camera: camera ? hostFrame(camera.position) : null,
      target: controls ? hostFrame(controls.target) : null,
      leaves: leaves,
    };
  }

  return { start: start, show: show, frontView: frontView, probe: probe, visible: visible,
           toggle: function () { use(!visible()); } };
})();

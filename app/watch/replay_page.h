// The replay page itself: its markup, style and script around the run's data (replay.h).
#pragma once

#include <string>

namespace app {

// The whole page for the run's data, a JSON text safe inside a script element:
// {"frame": NAME, "step": SECONDS, "box": [x, y, width, height],
//  "meshes": [{"g": [{"v": [x, y, z...], "t": [i, j, k...]}]}]  (replay_model.h),
//  "vessels": [{"name", "cls", "walker", "outline", "groups": [{"k": DOORKEY, "h": [[x, y]...]}],
//               "doorNames": {KEY: NAME}, "airlock": [x0, x1, z0, z1, y0, y1] or null,
//               "meshes": [mesh or null, by slot], "anims": [[anim, from, to, slot, [group...],
//               [x, y, z]]...]}],
//  "frames": [{"t", "v": [[vessel, x, y, angle, height]...], "o": {vessel: [[group, dx, dy]...]},
//              "d": {vessel: [[key, state, position]...]}, "s": {vessel: [state...]},
//              "c": {vessel: {"n", "a", "s"}}, "a": [[owner, id, x, y, radius, height]...]}],
//  "events": [[t, kind, text, unquoted text (for quoted texts)]...]}
// A frame holds "o", "d", "s", "c" and "a" only where they changed since the frame before.
std::string ReplayPage(const std::string& data);

}  // namespace app

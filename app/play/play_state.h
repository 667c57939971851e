// What keldron-sim play shows after each frame, gathered from the scene (doors, crew, airlocks,
// areas) and the host (poses, meshes): the base's doors, the focus vessel's crew and free
// seats, the walking crew, and the map's scene.
#pragma once

#include <string>
#include <vector>

#include "app/play/map_grid.h"
#include "app/scene/scene.h"
#include "host/host_types.h"

namespace app::play {

struct DoorStatus {
    int number = 0;
    int state = 0;
    double position = 0;
    std::string
        name;  // as the labels of its mesh groups name it ("DOOR0 front door"); may be empty
};

struct CrewAboard {
    std::string role, name;  // name with blanks, as the roster shows it
    int age = 0;
};

// A crew vessel's airlock as it publishes it: its box, whether it is open, its free seats.
struct PublishedAirlock {
    ViewBox box;
    bool open = false;
    int freeSeats = 0;
};

struct OtherVessel {
    std::string name;
    double x = 0, z = 0;  // in the base's frame
    bool walking = false;
    bool focus = false;
    bool ejected = false;  // a crew member put outside by an eject key
};

struct PlayState {
    std::string baseName;  // the vessel whose frame the map shows; empty: none
    std::string focusName, focusClass;
    bool focusWalks = false;        // the focus vessel is a crew member on foot
    std::vector<DoorStatus> doors;  // of the base, when it is the hangar
    std::vector<CrewAboard> crew;   // of the focus vessel
    bool hasAirlock = false;        // of the focus vessel
    PublishedAirlock airlock;
    std::vector<OtherVessel> others;  // every vessel but the base
    double focusX = 0, focusZ = 0;    // the focus vessel in the base's frame
    ViewScene scene;
};

// The vessel play draws the map around: the first hangar, else the focus vessel, else the
// first vessel; none in an empty world.
OBJHANDLE ChooseBase();

// `ejected`: the crew vessels that eject keys made, marked apart on the map and in the list.
PlayState GatherPlayState(Scene* scene, OBJHANDLE base, const std::vector<OBJHANDLE>& ejected);

}  // namespace app::play

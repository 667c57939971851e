// A fleet of hangars as a new user would make one: N hangars of four crew, in groups of five
// standing on one spot (their airlock boxes on one another), the groups a kilometre apart. Every
// tenth hangar opens two doors and sends its captain out. Shared by the fleet benchmark and
// the arrival transcript test.
#pragma once

#include <string>

#include "tests/support/test_tree.h"

constexpr int kFleetGroup = 5;  // hangars standing on one spot

// The scenario of `hangars` hangars: Base0, Base1, ..., four UMMUCREW lines each; every tenth
// (Base0, Base10, ...) with DOOR5 and DOOR6 opening from closed.
std::string FleetScenario(int hangars);

// Lays out the tree (the built module and plug-ins, the crew plug-in's files), starts the
// host and loads FleetScenario(hangars). False with a message.
bool StartFleet(TestTree& tree, int hangars, std::string* error);

// Sends the captain of every tenth hangar out (key E) and walks each of them `metres` away
// from its airlock, out of every airlock box. False with a message.
bool SendFleetWalkers(int hangars, double metres, std::string* error);

// A run of `hangars` hangars in which members walk out and come back: the captains of Base0,
// Base3, Base10, Base13, ... go out one after another, walk a few metres and walk back into
// their group's airlocks, where the five hangars of the group (two with a free seat) take or
// refuse them as their scans come. Every event of the run but the sound plug-in's, one line
// each ("%10.3f KIND text"), until every walker is back or `seconds` have passed; then each
// hangar's crew lines as a save writes them, for the hangars whose crew changed. Empty with a
// message on failure.
std::string ArrivalTranscript(TestTree& tree, int hangars, double seconds, std::string* error);

// What the stand-in crew plug-in exports; everything else in it stays hidden.
#pragma once

#define CREW_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// What the stand-in crew plug-in exports; everything else in it stays hidden.
#pragma once

#ifdef _WIN32
#define CREW_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define CREW_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

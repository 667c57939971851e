// What the stand-in sound plug-in exports; everything else in it stays hidden.
#pragma once

#ifdef _WIN32
#define SOUND_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define SOUND_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// What the stand-in sound plug-in exports; everything else in it stays hidden.
#pragma once

#define SOUND_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Marks the module's exports: the only symbols the library makes visible.
#pragma once

#define KELDRON_EXPORT extern "C" __attribute__((visibility("default")))

// Marks a vessel module's exports: the only symbols its library makes visible.
#pragma once

#ifdef _WIN32
#define KELDRON_EXPORT extern "C" __declspec(dllexport)
#else
#define KELDRON_EXPORT extern "C" __attribute__((visibility("default")))
#endif

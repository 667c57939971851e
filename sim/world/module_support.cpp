// What the host offers a module for its own set-up: InitLib and Date2Int.
#include <cstdio>
#include <cstring>

#include "host/oapi.h"
#include "host/text.h"
#include "sim/world/world.h"

namespace {

constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void InitLib(HINSTANCE hModule) {
    const sim::WorldHooks& hooks = sim::gWorld.hooks;
    if (hooks.moduleInitialised) hooks.moduleInitialised(hModule);
}

// "Mmm dd yyyy" -> yyyymmdd; 0 when the text is not such a date.
int Date2Int(char* date) {
    const sim::WorldHooks& hooks = sim::gWorld.hooks;
    if (hooks.date2IntCalled) hooks.date2IntCalled();
    if (!date) return 0;
    char month[4] = {};
    int day = 0, year = 0;
    char extra = '\0';
    if (sscanf(date, "%3s %d %d %c", month, &day, &year, &extra) != 3) return 0;
    for (int m = 0; m < 12; ++m)
        if (EqualsIgnoreCase(month, kMonths[m])) {
            if (day < 1 || day > 31 || year < 1 || year > 9999) return 0;
            return year * 10000 + (m + 1) * 100 + day;
        }
    return 0;
}

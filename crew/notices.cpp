// The crew plug-in notice on the host's debug line: an error line for a manager that was never
// made ready, and for twenty seconds after Attach the download and outdated texts.
#include <cmath>

#include "crew/crew_manager.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr double kNoticePeriod = 15;      // s of system time: download text, then second text
constexpr double kDownloadPhase = 10;     // s of each period that show the download text
constexpr double kLastChanceSeconds = 5;  // the final seconds blink
constexpr double kBlinkShown = 0.75;      // s of each second the last-chance text is shown

void WriteNotice(const char* format, double shown) {
    FormatText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, format, shown);
}

void EmptyDebugLine() {
    CopyText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "");
}

}  // namespace

void CrewManager::WriteInstallNotice(const char* className) {
    if (!className) className = "";
    if (!Ready()) {
        FormatText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY,
                   "%s ERROR UMMU 2.0 not properly initialised in your code.", className);
        return;
    }
    if (!(noticeDeadline > 0)) return;
    const double now = oapiGetSysTime();
    const double remaining = noticeDeadline - now;
    const double shown = static_cast<float>(remaining);  // the count shows single precision
    if (remaining > kLastChanceSeconds) {
        if (std::fmod(now, kNoticePeriod) < kDownloadPhase)
            FormatText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY,
                       "%s require \"Universal MMU\" ver 2.0 or higher. Download at %s (%0.0f)",
                       className, kCrewPluginDownloadAddress, shown);
        else if (crewOutdated)
            WriteNotice("Your version of UMMU is outdated (%0.0f)", shown);
        else
            WriteNotice("UMMU 2.0 will push this addon one step further. (%0.0f)", shown);
    } else if (std::fmod(now, 1) < kBlinkShown) {
        if (crewOutdated)
            WriteNotice("Your version of UMMU is outdated (%0.0f)", shown);
        else
            WriteNotice("Don't Miss Universal MMU 2.0 for Orbiter (UMMU) (%0.0f)", shown);
    } else {
        EmptyDebugLine();
    }
    if (noticeDeadline < now) {
        EmptyDebugLine();
        noticeDeadline = -1;
    }
}

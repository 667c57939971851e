// A vessel module for the host's tests: it records every callback it receives, in order, in a
// log that tests read through ProbeLog(), and does on request what a real module does during
// a step (delete or create vessels), on the HUD, on keys and with input boxes.
#include <cstring>
#include <string>
#include <vector>

#include "host/keys.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"
#include "host/win_api.h"
#include "tests/sim/modules/tree_log.h"

#ifdef _WIN32
#define PROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr size_t kLogLineCapacity = 512;
constexpr const char* kProbeKey = "PROBE";  // scenario lines that the probe keeps itself
// Lines that the probe reads and also hands to the host's parser, as the hangar does with its
// DOORn lines; it writes them back itself, marked " saved".
constexpr const char* kEchoKey = "ECHO";
// Lines whose text after the key the probe hands to the host's parser from a buffer of its
// own, as a module may pass on a line it made itself.
constexpr const char* kRelayKey = "RELAY";
constexpr const char* kProbeBoxTitle = "Probe box";
constexpr unsigned kInputBoxKey = 0x17;  // I

std::string probeLog;

__attribute__((format(printf, 1, 2))) void Log(const char* format, ...) {
    char line[kLogLineCapacity];
    va_list args;
    va_start(args, format);
    FormatTextV(line, sizeof line, format, args);
    va_end(args);
    probeLog += line;
    probeLog += '\n';
}

bool ProbeAnswer(void* box, char* text, void* usrdata);

// The text after "KEY ".
std::string ValueOf(const char* line, const char* key) {
    const char* value = line + strlen(key);
    return *value ? value + 1 : value;
}

class ProbeVessel : public VESSEL2 {
  public:
    ProbeVessel(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {}

    void clbkSetClassCaps(FILEHANDLE cfg) override { Log("SetClassCaps %s", GetName()); }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        Log("LoadStateEx %s", GetName());
        char* line = nullptr;
        while (oapiReadScenario_nextline(scn, line)) {
            if (StartsWithIgnoreCase(line, kProbeKey)) {
                probeLines.push_back(ValueOf(line, kProbeKey));
                continue;
            }
            if (StartsWithIgnoreCase(line, kRelayKey)) {
                std::string made = ValueOf(line, kRelayKey);
                ParseScenarioLineEx(&made[0], status);
                continue;
            }
            if (StartsWithIgnoreCase(line, kEchoKey)) echoLines.push_back(ValueOf(line, kEchoKey));
            ParseScenarioLineEx(line, status);
        }
    }

    void clbkSaveState(FILEHANDLE scn) override {
        SaveDefaultState(scn);
        for (const std::string& value : probeLines)
            oapiWriteScenario_string(scn, kProbeKey, value.c_str());
        for (const std::string& value : echoLines)
            oapiWriteScenario_string(scn, kEchoKey, (value + " saved").c_str());
    }

    void clbkPostCreation() override { Log("PostCreation %s", GetName()); }

    void clbkPostStep(double simt, double simdt, double mjd) override {
        Log("PostStep %s %.3f %.3f", GetName(), simt, simdt);
        if (deleteTarget) DeleteTarget();
        if (!createName.empty()) CreateVessel();
        if (listInStep) ListVessels();
    }

    void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC) override {
        VESSEL2::clbkDrawHUD(mode, hps, hDC);
        Log("DrawHUD %s %d %d %d %d %d", GetName(), mode, hps->W, hps->H, hps->CX, hps->CY);
        for (size_t i = 0; i < hudTexts.size(); ++i) {
            int count =
                (i == 0 && firstCount >= 0) ? firstCount : static_cast<int>(hudTexts[i].size());
            TextOutA(hDC, 5, 20 * static_cast<int>(i), hudTexts[i].c_str(), count);
        }
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        Log("Key %s 0x%02X %s shift=%d ctrl=%d", GetName(), static_cast<unsigned>(key),
            down ? "down" : "up", KeyHeld(kstate, OAPI_KEY_LSHIFT) ? 1 : 0,
            KeyHeld(kstate, OAPI_KEY_LCONTROL) ? 1 : 0);
        if (!down) return 0;
        if (key == OAPI_KEY_D)
            FormatText(oapiDebugString(), OAPI_DEBUGSTRING_CAPACITY, "debug from %s", GetName());
        if (key == kInputBoxKey) oapiOpenInputBox(kProbeBoxTitle, ProbeAnswer, "initial", 20, this);
        return key == OAPI_KEY_G ? 1 : 0;
    }

    std::vector<std::string> probeLines;
    std::vector<std::string> echoLines;
    std::vector<std::string> hudTexts;
    int firstCount = -1;  // characters of the first HUD text passed to TextOutA; -1 = all
    OBJHANDLE deleteTarget = nullptr;
    std::string createName;
    bool listInStep = false;

  private:
    void DeleteTarget() {
        char name[64];
        oapiGetObjectName(deleteTarget, name, sizeof name);
        bool asked = oapiDeleteVessel(deleteTarget);
        Log("DeleteAsked %s %s %d still=%d", GetName(), name, asked ? 1 : 0,
            oapiGetObjectByName(name) ? 1 : 0);
        deleteTarget = nullptr;
    }

    // Every vessel as a scan over the vessel list sees it: by index, its interface and its
    // class name ("-" without an interface).
    void ListVessels() {
        std::string seen;
        const DWORD count = oapiGetVesselCount();
        for (DWORD i = 0; i < count; ++i) {
            OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
            VESSEL* v = oapiGetVesselInterface(h);
            char name[64];
            oapiGetObjectName(h, name, sizeof name);
            seen += std::string(" ") + name + ":" + (v ? v->GetClassName() : "-");
        }
        Log("Sees %s %u%s", GetName(), static_cast<unsigned>(count), seen.c_str());
    }

    void CreateVessel() {
        VESSELSTATUS status;
        GetStatus(status);
        OBJHANDLE made = oapiCreateVessel(createName.c_str(), GetClassName(), status);
        Log("Created %s %s %d", GetName(), createName.c_str(), made ? 1 : 0);
        createName.clear();
    }
};

bool ProbeAnswer(void* box, char* text, void* usrdata) {
    auto* vessel = static_cast<ProbeVessel*>(usrdata);
    Log("Answer %s %zu %s", vessel->GetName(), strlen(text), text);
    return strcmp(text, "no") != 0;
}

ProbeVessel* ProbeOf(OBJHANDLE vessel) {
    return static_cast<ProbeVessel*>(oapiGetVesselInterface(vessel));
}

}  // namespace

PROBE_EXPORT VESSEL* ovcInit(OBJHANDLE hVessel, int flightmodel) {
    auto* vessel = new ProbeVessel(hVessel, flightmodel);
    Log("ovcInit %s %d", vessel->GetName(), flightmodel);
    return vessel;
}

PROBE_EXPORT void ovcExit(VESSEL* vessel) {
    char line[kLogLineCapacity];
    FormatText(line, sizeof line, "ovcExit %s", vessel ? vessel->GetName() : "(none)");
    Log("%s", line);
    AppendTreeLog(line);
    delete static_cast<ProbeVessel*>(vessel);
}

KELDRON_DLL_ENTRY BOOL WINAPI DllMain(HINSTANCE hModule, DWORD reason, void* reserved) {
    Log("%s", RecordEntryCall(reason, reinterpret_cast<const void*>(&DllMain)).c_str());
    return 1;
}

// --- what tests ask of the probe ---

PROBE_EXPORT const char* ProbeLog() {
    return probeLog.c_str();
}
PROBE_EXPORT void ProbeClearLog() {
    probeLog.clear();
}

// HUD texts drawn every frame (null: none); firstCount as for TextOutA, -1 = the whole text.
// A '~' in a text is drawn as a zero byte.
PROBE_EXPORT void ProbeSetHud(OBJHANDLE vessel, const char* first, const char* second,
                              int firstCount) {
    ProbeVessel* probe = ProbeOf(vessel);
    if (!probe) return;
    probe->hudTexts.clear();
    if (first) probe->hudTexts.push_back(first);
    if (second) probe->hudTexts.push_back(second);
    for (std::string& text : probe->hudTexts)
        for (char& c : text)
            if (c == '~') c = '\0';
    probe->firstCount = firstCount;
}

// In its next step the vessel deletes `target` / creates a vessel of its own class.
PROBE_EXPORT void ProbeDeleteInStep(OBJHANDLE vessel, OBJHANDLE target) {
    if (ProbeVessel* probe = ProbeOf(vessel)) probe->deleteTarget = target;
}

PROBE_EXPORT void ProbeCreateInStep(OBJHANDLE vessel, const char* name) {
    if (ProbeVessel* probe = ProbeOf(vessel)) probe->createName = name;
}

// In every step from now on the vessel logs the vessel list as it sees it.
PROBE_EXPORT void ProbeListInStep(OBJHANDLE vessel) {
    if (ProbeVessel* probe = ProbeOf(vessel)) probe->listInStep = true;
}

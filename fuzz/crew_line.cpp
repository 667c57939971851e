// Fuzzes the crew reader: any bytes, split into lines, handed to a ready crew manager with a
// hundred seats. An accepted line adds exactly one member whose fields are in range; a
// refused one changes nothing. Then the roster is written and read back into a fresh manager:
// every written line is accepted and gives the same members.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "crew/crew_manager.h"
#include "fuzz/fuzz_world.h"

namespace {

using fuzz::Require;

const CrewManager& Pristine() {
    static CrewManager* manager = [] {
        OBJHANDLE vessel = fuzz::StartWorldWithPlainVessel();
        auto* m = new CrewManager{};
        Require(m->Attach(vessel) == 1);
        Require(m->SetAirlockBox(1, -1, 1, -1, 1, -1, 1) == 1);
        Require(m->SetSeatLimit(kMaxSeatLimit) == 1);
        return m;
    }();
    return *manager;
}

bool NameIsClean(const char* name) {
    for (const char* c = name; *c; ++c)
        if (!(*c == ' ' || (*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') ||
              (*c >= 'a' && *c <= 'z')))
            return false;
    return true;
}

void RequireInRange(const CrewMember& m) {
    Require(memchr(m.name, '\0', sizeof m.name) != nullptr);
    Require(memchr(m.role, '\0', sizeof m.role) != nullptr);
    Require(strlen(m.name) >= 1 && strlen(m.name) <= kMemberNameMaxChars && NameIsClean(m.name));
    Require(strlen(m.role) <= kMemberRoleMaxChars && strchr(m.role, '-') == nullptr);
    Require(m.age >= kMinAge && m.age <= kMaxAge);
    Require(m.pulse >= kMinPulse && m.pulse <= kMaxPulse);
    Require(m.weight >= kMinWeight && m.weight <= kMaxWeight &&
            m.weight == static_cast<int32_t>(m.weight));
}

bool SameMember(const CrewMember& a, const CrewMember& b) {
    return strcmp(a.name, b.name) == 0 && strcmp(a.role, b.role) == 0 && a.age == b.age &&
           a.pulse == b.pulse && a.weight == b.weight;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CrewManager read{}, reread{};
    read = Pristine();
    bool first = true;
    for (const std::string& line : fuzz::InputLines(data, size)) {
        const int32_t before = first ? 0 : read.memberCount;  // the first line empties the roster
        first = false;
        const int32_t result = read.ReadCrewLine(line.c_str());
        Require(result == 0 || result == 1);
        Require(read.memberCount == before + result);
        if (result == 1) RequireInRange(read.roster[read.memberCount - 1]);
    }

    FILEHANDLE written = sim::OpenLineBuffer({});
    read.WriteCrewLines(written);
    const std::vector<std::string> lines = sim::LineBufferLines(written);
    sim::CloseLineBuffer(written);
    Require(static_cast<int32_t>(lines.size()) == read.memberCount);
    reread = Pristine();
    for (const std::string& line : lines) Require(reread.ReadCrewLine(line.c_str()) == 1);
    Require(reread.memberCount == read.memberCount && reread.crewMass == read.crewMass);
    for (int32_t slot = 0; slot < read.memberCount; ++slot)
        Require(SameMember(reread.roster[slot], read.roster[slot]));
    return 0;
}

// The roster: enrolling, dismissing and looking up members, with the crew mass, the vessel's
// empty mass and the published free seats kept in step.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "crew/crew_manager.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

// True for names of 40 or more characters, which no lookup takes.
bool TooLongToLookUp(const char* name) {
    // Counting stops one character past the limit, so a very long name is not scanned to its end.
    return strnlen(name, kLookupNameMaxChars + 1) > kLookupNameMaxChars;
}

// Plain ASCII ranges, whatever the locale: each byte of an accented letter becomes a blank in
// CleanName.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void CleanName(char* text) {
    if (!text) return;
    for (; *text; ++text)
        if (!IsAsciiLetterOrDigit(*text)) *text = ' ';
}

RosterSlots::~RosterSlots() {
    free(slots);
}

RosterSlots& RosterSlots::operator=(const RosterSlots& other) {
    if (this == &other) return *this;
    free(slots);
    slots = nullptr;
    capacity = 0;
    if (other.capacity > 0 && Resize(other.capacity, 0))
        memcpy(slots, other.slots, static_cast<size_t>(capacity) * sizeof(CrewMember));
    return *this;
}

// The new block is made before the old one is freed, so a failure leaves the roster as it was.
// Slots from kept onwards hold raw memory until a member is written there.
bool RosterSlots::Resize(int32_t count, int32_t kept) {
    if (count == capacity) return true;
    void* fresh = malloc(static_cast<size_t>(count) * sizeof(CrewMember));
    if (!fresh) return false;
    if (kept > 0) memcpy(fresh, slots, static_cast<size_t>(kept) * sizeof(CrewMember));
    free(slots);
    slots = static_cast<CrewMember*>(fresh);
    capacity = count;
    return true;
}

bool CrewManager::RoomForNextMember() {
    if (memberCount >= seatLimit || memberCount >= kRosterCapacity) return false;
    if (memberCount < roster.Capacity()) return true;
    // Grows straight to the seat limit, so enrolling allocates again only if that limit is raised
    // later. The slots move, so references to members taken before this call are no longer valid.
    if (!roster.Resize(std::min(seatLimit, kRosterCapacity), memberCount)) return false;
    rosterSlotsWritten = memberCount;
    return true;
}

void CrewManager::ClearRoster() {
    // Runs to the high-water mark rather than memberCount, because dismissed members leave their
    // data behind the last one in use. Crew mass and published seats are not touched here.
    for (int32_t slot = 0; slot < rosterSlotsWritten; ++slot) roster[slot] = CrewMember{};
    memberCount = 0;
    rosterSlotsWritten = 0;
}

void CrewManager::TakeNextSlot() {
    memberCount += 1;
    rosterSlotsWritten = std::max(rosterSlotsWritten, memberCount);
}

void CrewManager::SetCrewMass(double mass) {
    // Swaps the old crew share for the new one: an empty mass of 10150 with 150 of crew becomes
    // 10230 when the crew weighs 230. crewMass must therefore be updated last.
    if (massBookkeeping == 1)
        oapiSetEmptyMass(ownerVessel, oapiGetEmptyMass(ownerVessel) - crewMass + mass);
    crewMass = mass;
}

void CrewManager::PublishFreeSeats() {
    AirlockLink* link = Link();
    if (!link) return;
    link->SetFreeSeats(seatLimit - memberCount);
    link->SetAuxParam(0);
}

// Looks only at slots in use, since those behind them may hold dismissed members. With duplicate
// names the lowest slot wins.
int32_t CrewManager::FindMember(const char* name) const {
    for (int32_t i = 0; i < memberCount; ++i)
        if (EqualsIgnoreCase(roster[i].name, name)) return i;
    return -1;
}

int32_t CrewManager::EnrolMember(const char* name, int32_t age, int32_t pulse, int32_t weight,
                                 const char* role) {
    if (!Ready() || !name || !RoomForNextMember()) return 0;
    CrewMember& member = roster[memberCount];
    member = CrewMember{};
    CopyTextPrefix(member.name, sizeof member.name, name, kMemberNameMaxChars);
    // The stored name is the cleaned one: "O'Neil" is kept as "O Neil", and lookups compare with
    // that form.
    CleanName(member.name);
    CopyTextPrefix(member.role, sizeof member.role, role, kMemberRoleMaxChars);
    member.age = std::clamp(age, kMinAge, kMaxAge);
    member.pulse = std::clamp(pulse, kMinPulse, kMaxPulse);
    member.weight = std::clamp(weight, kMinWeight, kMaxWeight);
    // Adds the clamped weight, the same figure DismissSlot later takes off, so the crew mass stays
    // balanced.
    SetCrewMass(crewMass + member.weight);
    TakeNextSlot();
    PublishFreeSeats();
    return 1;
}

int32_t CrewManager::DismissMember(const char* name) {
    if (!name || !Ready() || TooLongToLookUp(name) || memberCount < 1) return 0;
    // An unknown name gives slot -1, which DismissSlot refuses.
    return DismissSlot(FindMember(name));
}

int32_t CrewManager::DismissSlot(int32_t slot) {
    if (!Ready() || slot < 0 || slot >= memberCount) return 0;
    SetCrewMass(crewMass - roster[slot].weight);
    const int32_t last = memberCount - 1;
    // The last member fills the gap, so slot numbers are not stable: dismissing slot 1 of A, B, C,
    // D leaves A, D, C. The weight has to be read before this overwrites it.
    if (slot != last) roster[slot] = roster[last];
    memberCount -= 1;
    PublishFreeSeats();
    return 1;
}

int32_t CrewManager::MemberCount() const {
    return Ready() ? memberCount : 0;
}

// The pointer leads into the slot itself, so its text changes or goes away when the roster does.
const char* CrewManager::MemberName(int32_t slot) const {
    if (!Ready() || slot < 0 || slot >= memberCount) return emptyText;
    return roster[slot].name;
}

int32_t CrewManager::MemberAge(int32_t slot) const {
    if (!Ready() || slot < 0 || slot >= memberCount) return -1;
    return roster[slot].age;
}

const char* CrewManager::MemberRole(int32_t slot) const {
    if (!Ready() || slot < 0 || slot >= memberCount) return emptyText;
    return roster[slot].role;
}

int32_t CrewManager::AgeByName(const char* name) const {
    if (!name || !Ready() || TooLongToLookUp(name) || memberCount < 1) return -1;
    const int32_t slot = FindMember(name);
    return slot < 0 ? -1 : roster[slot].age;
}

// Null means no name was given or the manager is not ready; an empty text means no such member, or
// a member without a role.
const char* CrewManager::RoleByName(const char* name) const {
    if (!name || !Ready()) return nullptr;
    if (TooLongToLookUp(name) || memberCount < 1) return emptyText;
    const int32_t slot = FindMember(name);
    return slot < 0 ? emptyText : roster[slot].role;
}

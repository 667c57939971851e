// The VESSEL interface: what a module sets on and asks of its vessel. Setters store the value
// in the vessel's record, where tests and `dump` read it.
#include <cmath>

#include "sim/formats/geometry.h"
#include "sim/world/scenario_lines.h"
#include "sim/world/scenario_streams.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

using sim::RecordOf;
using sim::VesselRecord;

// The object keeps just the handle, not a pointer to the record, and ignores fmodel. Nearly every
// method below looks the record up again through RecordOf; without one, setters do nothing and
// queries return a fallback or leave their output arguments as they were. Setters can be const
// because they change the record and not this object.
VESSEL::VESSEL(OBJHANDLE hVessel, int fmodel) : hVessel_(hVessel) {}
VESSEL::~VESSEL() {}

// --- definition ---

void VESSEL::SetSize(double size) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.size = size;
}

void VESSEL::SetEmptyMass(double mass) const {
    if (VesselRecord* r = RecordOf(hVessel_)) {
        r->emptyMass = mass;
        // Puts the vessel on the changed list, so whoever shows the world step by step learns of
        // the new mass; the definition setters around it give no such notice.
        NoteChange(r, sim::kEmptyMassSet);
    }
}

void VESSEL::SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const {
    VesselRecord* r = RecordOf(hVessel_);
    if (!r) return;
    r->definition.cw[0] = cw_z_pos;
    r->definition.cw[1] = cw_z_neg;
    r->definition.cw[2] = cw_x;
    r->definition.cw[3] = cw_y;
}

void VESSEL::SetWingAspect(double aspect) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.wingAspect = aspect;
}

void VESSEL::SetWingEffectiveness(double eff) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.wingEffectiveness = eff;
}

void VESSEL::SetCrossSections(const VECTOR3& cs) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.crossSections = cs;
}

void VESSEL::SetPMI(const VECTOR3& pmi) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.pmi = pmi;
}

void VESSEL::SetTrimScale(double scale) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.trimScale = scale;
}

void VESSEL::SetCameraOffset(const VECTOR3& co) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.cameraOffset = co;
}

void VESSEL::SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const {
    VesselRecord* r = RecordOf(hVessel_);
    if (!r) return;
    r->definition.touchdown[0] = pt1;
    r->definition.touchdown[1] = pt2;
    r->definition.touchdown[2] = pt3;
}

void VESSEL::EnableTransponder(bool enable) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.transponder = enable;
}

DWORD VESSEL::GetADCtrlMode() const {
    VesselRecord* r = RecordOf(hVessel_);
    // A vessel that never set a mode gives kDefaultADCtrlMode, 7; 0 comes back when there is no
    // record, but also when the mode was set to 0.
    return r ? r->definition.adCtrlMode : 0;
}

void VESSEL::SetADCtrlMode(DWORD mode) const {
    if (VesselRecord* r = RecordOf(hVessel_)) r->definition.adCtrlMode = mode;
}

void VESSEL::SetRotDrag(const VECTOR3& rd) const {
    VesselRecord* r = RecordOf(hVessel_);
    if (!r) return;
    r->definition.rotDrag = rd;
    // Counts calls, not changes: setting the same drag twice adds 2.
    ++r->calls.setRotDrag;
}

// --- queries ---

OBJHANDLE VESSEL::GetHandle() const {
    return hVessel_;
}

char* VESSEL::GetName() const {
    VesselRecord* r = RecordOf(hVessel_);
    // Hands out the record's own buffer, not a copy, so the pointer is good only as long as the
    // record lives.
    return r ? &r->name[0] : sim::gNoName;
}

namespace {

// Kept out of line and marked cold so that the usual path of GetClassName stays short.
__attribute__((noinline, cold)) char* NoName() {
    return sim::gNoName;
}

}  // namespace

// Asked of every vessel an arrival scan looks at: one load from the token's slot.
char* VESSEL::GetClassName() const {
    const uint32_t slot = sim::SlotOf(HandleToU32(hVessel_));
    const sim::World& world = sim::TheWorld();
    // tokenLimit is 0 once EndAllVessels has run, so every slot then ends here and the null table
    // is not touched.
    if (slot >= world.tokenLimit) return NoName();
    // Register stored this pointer into the record's className, so that string must not be
    // reassigned while the vessel is registered.
    return world.tokenTable[slot].className;
}

double VESSEL::GetAltitude() const {
    VesselRecord* r = RecordOf(hVessel_);
    // Height above a sphere centred on the origin: a position kBodyRadius + 1000 long gives 1000,
    // and one below the surface gives a negative number.
    return r ? sim::Length(r->pos) - sim::kBodyRadius : 0.0;
}

bool VESSEL::GroundContact() const {
    VesselRecord* r = RecordOf(hVessel_);
    return r && r->landed;
}

// Velocity in the local horizon frame: x east, y up, z north.
bool VESSEL::GetHorizonAirspeedVector(VECTOR3& v) const {
    VesselRecord* r = RecordOf(hVessel_);
    if (!r) return false;
    // A landed vessel reports zero whatever its vel holds.
    if (r->landed) {
        v = VECTOR3{0, 0, 0};
        return true;
    }
    double longitude, latitude, radius;
    sim::EquatorialPosition(r->pos, &longitude, &latitude, &radius);
    // Each dot product takes the part of vel along one local axis, so a pure climb at 50 gives (0,
    // 50, 0) with axes of unit length. East needs no latitude, as it is the same all along a
    // meridian.
    v = VECTOR3{sim::Dot(r->vel, sim::SurfaceEast(longitude)),
                sim::Dot(r->vel, sim::SurfaceUp(longitude, latitude)),
                sim::Dot(r->vel, sim::SurfaceNorth(longitude, latitude))};
    return true;
}

OBJHANDLE VESSEL::GetEquPos(double& longitude, double& latitude, double& radius) const {
    VesselRecord* r = RecordOf(hVessel_);
    if (!r) return nullptr;
    sim::EquatorialPosition(r->pos, &longitude, &latitude, &radius);
    return sim::BodyHandle();
}

void VESSEL::GetStatus(VESSELSTATUS& status) const {
    if (VesselRecord* r = RecordOf(hVessel_)) sim::FillStatus(*r, &status);
}

void VESSEL::GetRotationMatrix(MATRIX3& R) const {
    if (VesselRecord* r = RecordOf(hVessel_)) R = sim::Rotation(*r);
}

void VESSEL::SetRotationMatrix(const MATRIX3& R) const {
    if (VesselRecord* r = RecordOf(hVessel_)) sim::TurnTo(r, R);
}

void VESSEL::GetAngularVel(VECTOR3& avel) const {
    if (VesselRecord* r = RecordOf(hVessel_)) avel = r->angularVel;
}

void VESSEL::Local2Rel(const VECTOR3& local, VECTOR3& rel) const {
    // Rotates first, then shifts by the position: with no rotation and pos (100, 0, 0), local (0,
    // 0, 5) becomes (100, 0, 5).
    if (VesselRecord* r = RecordOf(hVessel_))
        rel = sim::Add(sim::Mul(sim::Rotation(*r), local), r->pos);
}

void VESSEL::GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const {
    // Leaves the position out, so it suits directions and offsets; points go through Local2Rel.
    if (VesselRecord* r = RecordOf(hVessel_)) rglob = sim::Mul(sim::Rotation(*r), rloc);
}

void VESSEL::Global2Local(const VECTOR3& global, VECTOR3& local) const {
    // Runs Local2Rel backwards, taking the position off before undoing the rotation; the other
    // order would turn the position as well.
    if (VesselRecord* r = RecordOf(hVessel_))
        local = sim::TMul(sim::Rotation(*r), sim::Sub(global, r->pos));
}

// --- scenario ---

void VESSEL::SaveDefaultState(FILEHANDLE scn) const {
    sim::ScenarioStream* stream = sim::LiveStream(scn);
    VesselRecord* r = RecordOf(hVessel_);
    // A stream opened for reading has no `out`, so a save call with such a handle writes nothing.
    if (r && stream && stream->out) sim::WriteDefaultState(*r, stream);
}

void VESSEL::ParseScenarioLineEx(char* line, void* status) const {
    // The line goes straight into the record; status is not used, so the caller's status block
    // does not pick up what the line says.
    if (VesselRecord* r = RecordOf(hVessel_)) sim::ParseDefaultLine(r, line);
}

// The host's vessel interface: VESSEL (what a module may ask of and set on its vessel) and
// VESSEL2 (the callbacks the host makes into a vessel module). Implemented by the host.
#pragma once

#include "host_types.h"

// A mesh-group transform for animation components. Only translations are used here.
struct MGROUP_TRANSFORM {
    enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
    MGROUP_TRANSFORM(TYPE t, UINT meshIndex, UINT* groups, UINT groupCount)
        : type(t), mesh(meshIndex), grp(groups), ngrp(groupCount) {}
    TYPE type;
    UINT mesh;  // mesh index within the vessel
    UINT* grp;  // group indices; the host keeps this pointer while the animation exists
    UINT ngrp;  // number of groups in grp
};

// Slides the listed groups by `shift` (metres, vessel frame) over the component's range.
struct MGROUP_TRANSLATE : MGROUP_TRANSFORM {
    MGROUP_TRANSLATE(UINT meshIndex, UINT* groups, UINT groupCount, const VECTOR3& s)
        : MGROUP_TRANSFORM(TRANSLATE, meshIndex, groups, groupCount), shift(s) {}
    VECTOR3 shift;
};

class HOSTAPI VESSEL {
  public:
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);
    virtual ~VESSEL();

    // --- definition ---
    void SetSize(double size) const;
    void SetEmptyMass(double mass) const;
    void SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const;
    void SetWingAspect(double aspect) const;
    void SetWingEffectiveness(double eff) const;
    void SetCrossSections(const VECTOR3& cs) const;
    void SetPMI(const VECTOR3& pmi) const;
    void SetTrimScale(double scale) const;
    void SetCameraOffset(const VECTOR3& co) const;
    void SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const;
    void EnableTransponder(bool enable) const;
    UINT AddMesh(MESHHANDLE mesh, const VECTOR3* ofs = 0) const;
    bool SetMeshVisibilityMode(UINT meshIndex, WORD mode) const;
    DWORD GetADCtrlMode() const;
    void SetADCtrlMode(DWORD mode) const;
    void SetRotDrag(const VECTOR3& rd) const;

    // --- animation ---
    UINT CreateAnimation(double initialState) const;
    ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1,
                                                    MGROUP_TRANSFORM* trans,
                                                    ANIMATIONCOMPONENT_HANDLE parent = 0) const;
    bool SetAnimation(UINT anim, double state) const;

    // --- queries ---
    OBJHANDLE GetHandle() const;
    char* GetName() const;
    char* GetClassName() const;
    double GetAltitude() const;  // metres above the body's surface
    bool GroundContact() const;
    bool GetHorizonAirspeedVector(VECTOR3& v) const;
    OBJHANDLE GetEquPos(double& longitude, double& latitude, double& radius) const;  // rad, m
    void GetStatus(VESSELSTATUS& status) const;
    void GetRotationMatrix(MATRIX3& R) const;  // vessel frame -> global frame
    void SetRotationMatrix(const MATRIX3& R) const;
    void GetAngularVel(VECTOR3& avel) const;                    // rad/s, vessel frame
    void Local2Rel(const VECTOR3& local, VECTOR3& rel) const;   // vessel point -> body-relative
    void GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const;  // rotate vessel -> global axes
    void Global2Local(const VECTOR3& global, VECTOR3& local) const;
    MESHHANDLE GetMesh(VISHANDLE vis, UINT meshIndex) const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;          // none when there is no port n
    OBJHANDLE GetDockStatus(DOCKHANDLE dock) const;  // the vessel docked there, or none
    // A new docking port at pos (vessel frame, metres), facing dir, with rot its up direction;
    // ports are numbered 0, 1, ... in creation order.
    DOCKHANDLE CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;

    // --- attachments ---
    ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                      const VECTOR3& rot, const char* id, bool loose = false) const;
    void SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                             const VECTOR3& rot) const;
    void GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                             VECTOR3& rot) const;
    DWORD AttachmentCount(bool toparent) const;
    ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
    const char* GetAttachmentId(ATTACHMENTHANDLE attachment) const;

    // --- scenario ---
    void SaveDefaultState(FILEHANDLE scn) const;               // the host's standard vessel lines
    void ParseScenarioLineEx(char* line, void* status) const;  // the host's default parser

  private:
    OBJHANDLE hVessel_;
};

// Callbacks of the host into a vessel. The base versions give the host's default behaviour.
class HOSTAPI VESSEL2 : public VESSEL {
  public:
    VESSEL2(OBJHANDLE hVessel, int fmodel = 1);
    ~VESSEL2() override;

    virtual void clbkSetClassCaps(FILEHANDLE cfg);
    virtual void clbkSaveState(FILEHANDLE scn);
    virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);
    virtual void clbkPostCreation();
    virtual void clbkPostStep(double simt, double simdt, double mjd);
    virtual void clbkVisualCreated(VISHANDLE vis, int refcount);
    virtual void clbkVisualDestroyed(VISHANDLE vis, int refcount);
    virtual void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC);
    // 1 when the vessel took the key, 0 to leave it to the host. kstate has 256 entries.
    virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate);
};

// The factory and destructor that every vessel module exports.
typedef VESSEL* (*OvcInitFn)(OBJHANDLE hVessel, int flightmodel);
typedef void (*OvcExitFn)(VESSEL* vessel);

/*
 * Keeps the current transform, the projections and the camera in the shared graphics state and
 * loads them into the Direct3D 9 device. The setters flush the batch before they change a matrix,
 * so that geometry already queued is still drawn with the old one. Points are row vectors, so in a
 * product the left matrix acts first. Clipping is deferred: changes mark the clip dirty, and
 * UpdateClipping turns the rectangle into four user clip planes when it is next called.
 */
#include "engine/render/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"
#include "engine/render/render_state.h"

using namespace d3d9;

namespace DX8 {

namespace {
GraphicsStateRecord& S = GraphicsState;

bool Is3D() { return S.renderMode == RENDER_3D || S.renderMode == RENDER_3D_SHADER; }
// Just the x values decide: a rectangle such as (0, 10, 0, 50) counts as no clip, whatever its y
// values are.
bool HasClipRect() { return S.clipX1 != 0 || S.clipX2 != 0; }

// In the 2D modes a screen-space clip depends on the transform.
void MarkClipAfterTransform() {
  // Screen-space planes are built through the inverse of the 2D transform, so they go stale when
  // it changes. Planes given in drawing coordinates do not depend on it.
  if (!Is3D() && S.clipInScreenSpace && HasClipRect()) S.clipDirty = 1;
}

// The 2D transform sits in the view slot and the world stays the identity; in 3D the view slot
// belongs to the camera, so the transform goes into the world slot.
void LoadCurrent() {
  if (Is3D()) S.device->SetTransform(D3DTS_WORLD, &S.world3D);
  else S.device->SetTransform(D3DTS_VIEW, &S.transform2D);
}

// current := x × current, so that x acts first, in the local coordinates of what is drawn next.
void PreMultiply(const D3DXMATRIX& x) {
  // Without a usable device the change is dropped, not kept for later.
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  D3DXMATRIX& current = Is3D() ? S.world3D : S.transform2D;
  current = x * current;
  LoadCurrent();
  MarkClipAfterTransform();
}
}  // namespace

// The bits of i pick the corner: bit 0 chooses x2 over x1, bit 1 y2 over y1, and corner 0 seeds
// the bounds. With a scale of 2 and a move by 10, (0, 0)-(5, 5) becomes (10, 10)-(20, 20). There
// is no division by w, so the matrix must be free of perspective.
Bounds2D MapBounds2D(const D3DXMATRIX& m, float x1, float y1, float x2, float y2) {
  Bounds2D out;
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? x2 : x1, y = (i & 2) ? y2 : y1;
    const float sx = x * m._11 + y * m._21 + m._41, sy = x * m._12 + y * m._22 + m._42;
    out.x1 = i ? std::min(out.x1, sx) : sx, out.x2 = i ? std::max(out.x2, sx) : sx;
    out.y1 = i ? std::min(out.y1, sy) : sy, out.y2 = i ? std::max(out.y2, sy) : sy;
  }
  return out;
}

D3DXMATRIX GetTransform() { return Is3D() ? S.world3D : S.transform2D; }

void SetTransform(const D3DXMATRIX& matrix) {
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  if (Is3D()) {
    // The 2D modes put their transform into the same view slot, so the camera is loaded again from
    // its stored values before the world matrix is set.
    SetCamera3D(S.cameraEye, S.cameraTarget, S.cameraUp);
    S.world3D = matrix;
    S.device->SetTransform(D3DTS_WORLD, &S.world3D);
  } else {
    S.transform2D = matrix;
    S.device->SetTransform(D3DTS_VIEW, &S.transform2D);
  }
  MarkClipAfterTransform();
}

void ResetTransform() {
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  (Is3D() ? S.world3D : S.transform2D) = D3DXMATRIX::Identity();
  LoadCurrent();
  MarkClipAfterTransform();
}

void Translate(float x, float y) {
  D3DXMATRIX m;
  PreMultiply(*D3DXMatrixTranslation(&m, x, y, 0));
}

void Scale(float sx, float sy) {
  D3DXMATRIX m;
  PreMultiply(*D3DXMatrixScaling(&m, sx, sy, 1));
}

// Moves the pivot to the origin, turns, and moves it back. The angle is in radians and negated:
// with y pointing down, a positive angle turns counterclockwise on the screen. A quarter turn
// about (0, 0) takes (1, 0) to (0, -1).
void Rotate(float cx, float cy, float angle) {
  D3DXMATRIX to, turn, back;
  D3DXMatrixTranslation(&to, -cx, -cy, 0);
  D3DXMatrixRotationZ(&turn, -angle);
  D3DXMatrixTranslation(&back, cx, cy, 0);
  PreMultiply(to * turn * back);
}

// Gives x' = x + y × tan(angle) and leaves y alone: at 45 degrees a point at y = 10 moves right by
// 10.
void Skew(float angle) {
  D3DXMATRIX m = D3DXMATRIX::Identity();
  m._21 = std::tan(angle);
  PreMultiply(m);
}

void Taper(bool rightEdge, float a, float b, float c) {
  D3DXMATRIX m = D3DXMATRIX::Identity();
  if (!rightEdge) {
    m._11 = a;
    m._22 = a;
    m._14 = (a - 1) / b;
    m._12 = m._14 * c * 0.5f;
    m._42 = (1 - a) * c * 0.5f;
  } else {
    m._11 = 1 / a;
    m._22 = 1;
    m._14 = (1 - a) / (a * b);
    m._12 = m._14 * c * 0.5f;
    m._42 = 0;
  }
  PreMultiply(m);
}

// Changes the 3D world matrix in whatever mode is set, while Translate follows the mode. The clip
// is not marked dirty, because the 3D planes are built without the world matrix.
void Translate3D(float x, float y, float z) {
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  D3DXMATRIX m;
  S.world3D = *D3DXMatrixTranslation(&m, x, y, z) * S.world3D;
  S.device->SetTransform(D3DTS_WORLD, &S.world3D);
}

void Scale3D(float x, float y, float z) {
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  D3DXMATRIX m;
  S.world3D = *D3DXMatrixScaling(&m, x, y, z) * S.world3D;
  S.device->SetTransform(D3DTS_WORLD, &S.world3D);
}

void SetProjection2D(const IntRect& rect, float offset) {
  if (!IsDeviceUsable()) return;
  S.projection2DRect = rect;
  FlushBatch(false);
  float width = float(rect.right - rect.left), height = float(rect.bottom - rect.top);
  D3DXMATRIX flip, shift, ortho;
  // Drawing coordinates grow downwards, clip space upwards. Flipping y and negating the vertical
  // bounds agree: for a rectangle 0..600 high, y = 600 becomes -600, the lower bound of the
  // orthographic volume.
  D3DXMatrixScaling(&flip, 1, -1, 1);
  // Acts after the flip, so a positive offset moves the drawing left and up. With 0.5 that is the
  // half pixel by which Direct3D 9 pixel centres and texel centres differ.
  D3DXMatrixTranslation(&shift, -offset, offset, 0);
  D3DXMatrixOrthoOffCenterLH(&ortho, float(rect.left), float(rect.left) + width, -float(rect.top) - height,
                             -float(rect.top), 0, 1);
  S.projection2D = flip * shift * ortho;
  S.device->SetTransform(D3DTS_PROJECTION, &S.projection2D);
}

void SetProjection3D(float fov, float aspect, float zn, float zf, bool orthographic, float ow, float oh) {
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  S.fieldOfView = fov, S.aspectRatio = aspect, S.nearPlane = zn, S.farPlane = zf;
  S.orthographic = orthographic, S.orthoWidth = ow, S.orthoHeight = oh;
  D3DXMATRIX p = D3DXMATRIX::Zero();
  if (orthographic) {
    D3DXMatrixOrthoLH(&p, ow, oh, zn, zf);
  } else {
    // This is the cotangent of half the vertical field of view, so 90 degrees give 1. The depth
    // terms map zn to 0 and zf to 1 after the division by w = z, which needs zn and zf to differ.
    float yScale = std::cos(fov / 2) / std::sin(fov / 2);
    p._11 = yScale / aspect;
    p._22 = yScale;
    p._33 = zf / (zf - zn);
    p._34 = 1;
    p._43 = -zn * zf / (zf - zn);
  }
  S.projection3D = p;
  S.device->SetTransform(D3DTS_PROJECTION, &S.projection3D);
}

void SetCamera3D(const D3DXVECTOR3& eye, const D3DXVECTOR3& target, const D3DXVECTOR3& up) {
  if (!IsDeviceUsable()) return;
  FlushBatch(false);
  // The stored values are used again: SetTransform rebuilds the view from them, and UpdateClipping
  // takes the eye as the point its 3D planes meet in.
  S.cameraEye = eye, S.cameraTarget = target, S.cameraUp = up;
  D3DXMatrixLookAtLH(&S.view3D, &eye, &target, &up);
  S.device->SetTransform(D3DTS_VIEW, &S.view3D);
}

PixelMapping2D CurrentPixelMapping2D(float z) {
  PixelMapping2D out;
  const IntRect& vp = S.currentViewport;
  const float width = float(vp.right - vp.left), height = float(vp.bottom - vp.top);
  if (Is3D() || S.renderMode == RENDER_NONE || width <= 0 || height <= 0) return out;
  // In 2D the world is the identity, the view the 2D transform.
  const D3DXMATRIX m = S.transform2D * S.projection2D;
  // These terms would mix the axes or make w vary from point to point. With all of them zero, w is
  // the constant _44, and one scale and offset per axis suffice.
  if (m._12 != 0 || m._21 != 0 || m._14 != 0 || m._24 != 0 || m._34 != 0 || m._44 == 0) return out;
  const float w = m._44;
  out.valid = true;
  // Clip space spans two units, hence the half: with _11 = 2/800, w = 1 and an 800 pixel wide
  // viewport, the scale is 1. The y scale is negated because clip space points up.
  out.scaleX = m._11 / w * 0.5f * width;
  out.offsetX = float(vp.left) + ((m._41 + z * m._31) / w + 1) * 0.5f * width;
  out.scaleY = -m._22 / w * 0.5f * height;
  out.offsetY = float(vp.top) + (1 - (m._42 + z * m._32) / w) * 0.5f * height;
  return out;
}

D3DXVECTOR2 Project(const D3DXVECTOR3& point) {
  D3DVIEWPORT9 vp;
  if (!S.device || FAILED(S.device->GetViewport(&vp))) vp = D3DVIEWPORT9{};
  const Vyr::GraphicsSettings& settings = CurrentSettings();
  // Shrinks or stretches the viewport from the set resolution to the design size, so the result
  // comes out in design coordinates: 1920 set and 1280 designed give 2/3. A zero size leaves the
  // scale at 1.
  float sx = settings.width ? float(DesignWidth()) / float(settings.width) : 1.0f;
  float sy = settings.height ? float(DesignHeight()) / float(settings.height) : 1.0f;
  const IntRect& r = S.fullViewport;
  vp.X = DWORD(float(r.left) * sx);
  vp.Y = DWORD(float(r.top) * sy);
  vp.Width = DWORD(float(r.right - r.left) * sx);
  vp.Height = DWORD(float(r.bottom - r.top) * sy);
  D3DXVECTOR3 out;
  D3DXVec3Project(&out, &point, &vp, &S.projection3D, &S.view3D, &S.world3D);
  return D3DXVECTOR2{out.x, out.y};
}

void SetClipping(bool inScreenSpace) {
  if (!IsDeviceUsable()) return;
  uint8_t flag = inScreenSpace ? 1 : 0;
  if (flag == S.clipInScreenSpace) return;
  FlushBatch(false);
  S.clipInScreenSpace = flag;
  if (HasClipRect()) S.clipDirty = 1;
}

void SetClipRect(float x1, float y1, float x2, float y2) {
  // The rectangle is stored even without a device; the dirty flag makes UpdateClipping load it
  // once one is usable.
  if (S.device) FlushBatch(false);
  S.clipX1 = x1, S.clipY1 = y1, S.clipX2 = x2, S.clipY2 = y2;
  S.clipDirty = 1;
  S.clipPlanesKept = 0;
}

void UpdateClipping() {
  if (!IsDeviceUsable()) return;
  IDirect3DDevice9* d = S.device;
  d->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
  if (!S.clipDirty) return;
  if (!Is3D()) {
    if (!HasClipRect()) {
      d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
      S.clipDirty = 0;
      return;
    }
    d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0xF);
    // A plane keeps the points where ax + by + cz + d is at least 0. With clipX1 = 10, x = 15
    // gives 5 and stays, x = 5 gives -5 and is cut.
    S.clipPlanes[0] = D3DXPLANE(1, 0, 0, -S.clipX1);
    S.clipPlanes[1] = D3DXPLANE(-1, 0, 0, S.clipX2);
    S.clipPlanes[2] = D3DXPLANE(0, 1, 0, -S.clipY1);
    S.clipPlanes[3] = D3DXPLANE(0, -1, 0, S.clipY2);
    D3DXMATRIX inverse;
    // The device takes these planes in world space, before the view slot applies the 2D transform,
    // so screen edges must be carried back through its inverse. If the transform has no inverse,
    // the planes set above stay in use.
    if (S.clipInScreenSpace && D3DXMatrixInverse(&inverse, nullptr, &S.transform2D)) {
      float x1 = S.clipX1, y1 = S.clipY1, x2 = S.clipX2, y2 = S.clipY2;
      D3DXVECTOR3 centre((x1 + x2) * 0.5f, (y1 + y2) * 0.5f, 0);
      D3DXVec3TransformCoord(&centre, &centre, &inverse);
      const D3DXVECTOR3 pairs[4][2] = {{{x1, y2, 0}, {x1, y1, 0}},
                                       {{x1, y1, 0}, {x2, y1, 0}},
                                       {{x2, y1, 0}, {x2, y2, 0}},
                                       {{x2, y2, 0}, {x1, y2, 0}}};
      for (int i = 0; i < 4; ++i) {
        D3DXVECTOR3 first, second;
        D3DXVec3TransformCoord(&first, &pairs[i][0], &inverse);
        D3DXVec3TransformCoord(&second, &pairs[i][1], &inverse);
        D3DXVECTOR3 delta = first - second;
        D3DXVECTOR3 normal(delta.y, -delta.x, 0);
        D3DXPLANE plane;
        D3DXPlaneFromPointNormal(&plane, &first, &normal);
        D3DXPlaneNormalize(&plane, &plane);
        // A mirroring transform reverses the direction of the edges and so the normals. The centre
        // of the rectangle must lie on the kept side, so a plane that has it at a negative
        // distance is turned round.
        if (D3DXPlaneDotCoord(&plane, &centre) < 0) plane = D3DXPLANE(-plane.a, -plane.b, -plane.c, -plane.d);
        S.clipPlanes[i] = plane;
      }
    }
    for (int i = 0; i < 4; ++i) d->SetClipPlane(DWORD(i), S.clipPlanes[i].Data());
  } else {
    // Kept planes are loaded as they stand, even without a rectangle.
    if (!HasClipRect() && !S.clipPlanesKept) {
      d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
      S.clipDirty = 0;
      return;
    }
    d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0xF);
    if (!S.clipPlanesKept) {
      D3DVIEWPORT9 vp;
      d->GetViewport(&vp);
      // Unprojecting with an identity world gives corners in world space, independent of the
      // object transform.
      D3DXMATRIX identity = D3DXMATRIX::Identity();
      float x1 = S.clipX1, y1 = S.clipY1, x2 = S.clipX2, y2 = S.clipY2;
      const D3DXVECTOR3 screen[4] = {{x1, y2, vp.MinZ}, {x1, y1, vp.MinZ}, {x2, y1, vp.MinZ}, {x2, y2, vp.MinZ}};
      D3DXVECTOR3 corners[4];
      for (int i = 0; i < 4; ++i) D3DXVec3Unproject(&corners[i], &screen[i], &vp, &S.projection3D, &S.view3D, &identity);
      for (int i = 0; i < 4; ++i) {
        // Each plane runs through the eye and two neighbouring corners, so the four form a pyramid
        // that covers the rectangle on the screen at any depth.
        D3DXVECTOR3 a = corners[i] - S.cameraEye, b = corners[(i + 1) % 4] - S.cameraEye, normal;
        D3DXVec3Cross(&normal, &a, &b);
        D3DXVec3Normalize(&normal, &normal);
        D3DXPlaneFromPointNormal(&S.clipPlanes[i], &S.cameraEye, &normal);
      }
    }
    for (int i = 0; i < 4; ++i) d->SetClipPlane(DWORD(i), S.clipPlanes[i].Data());
  }
  S.clipDirty = 0;
}

}  // namespace DX8

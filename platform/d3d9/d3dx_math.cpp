/*
 * Implements the matrix, vector and plane maths for the row-vector, left-handed convention, where
 * a point is multiplied on the left of a matrix and translation sits in the fourth row. Results go
 * through the caller's out pointer, which is also returned so calls can be nested. The functions
 * keep no state between calls; projecting and unprojecting build on the matrix product, the
 * inverse and the point transform. Because a product applies its left factor first, the order
 * world, view, projection matters throughout.
 */
#include <cmath>
#include <cstring>

#include "platform/d3d9/d3dx.h"

namespace d3d9 {

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
  _11 = m11, _12 = m12, _13 = m13, _14 = m14;
  _21 = m21, _22 = m22, _23 = m23, _24 = m24;
  _31 = m31, _32 = m32, _33 = m33, _34 = m34;
  _41 = m41, _42 = m42, _43 = m43, _44 = m44;
}

D3DXMATRIX D3DXMATRIX::Zero() {
  // Uses the base struct because the default constructor of D3DXMATRIX itself calls Zero();
  // declaring a D3DXMATRIX here would recurse without end.
  D3DMATRIX m;
  std::memset(&m, 0, sizeof m);
  return D3DXMATRIX(m);
}

D3DXMATRIX D3DXMATRIX::Identity() {
  D3DXMATRIX m = Zero();
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// Row i of the left matrix is dotted with column j of the right one, so p × (A * B) equals (p × A)
// × B: A acts first. The sum is built in a separate result, so either operand may later be
// overwritten with it.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& o) const {
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
  return r;
}

// Exact comparison with no tolerance: matrices that differ only by rounding are unequal, and a NaN
// element makes a matrix unequal even to itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& o) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != o.m[i][j]) return false;
  return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX::Identity();
  return out;
}

// The product is complete before it is assigned, so out may be the same matrix as a or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  *out = *a * *b;
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX::Identity();
  out->_41 = x, out->_42 = y, out->_43 = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX::Identity();
  out->_11 = x, out->_22 = y, out->_33 = z;
  return out;
}

// The angle is in radians. With row vectors, a quarter turn takes (1, 0) to (cos, sin) = (0, 1),
// turning +x towards +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  *out = D3DXMATRIX::Identity();
  out->_11 = c, out->_12 = s;
  out->_21 = -s, out->_22 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* in) {
  // Cofactor expansion in double precision.
  double a[16], inv[16];
  // Elements are copied out row by row, index = row * 4 + column, before anything is written, so
  // out may be the input matrix.
  for (int i = 0; i < 16; ++i) a[i] = in->m[i / 4][i % 4];
  // inv collects the adjugate, the transposed matrix of signed 3×3 minors, still undivided. Each
  // entry therefore uses no element from its own mirrored row and column: inv[4] (row 1, column 0)
  // leaves out row 0 and column 1 of the input.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expansion along the first row, reusing the cofactors already held in the first column of inv.
  double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Written before the singular test, so a caller gets the zero determinant even when the function
  // returns null.
  if (determinant) *determinant = static_cast<float>(det);
  // Only an exact zero counts as singular. out is left untouched in that case, so callers must
  // check the return value before using it.
  if (det == 0.0) return nullptr;
  for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = static_cast<float>(inv[i] / det);
  return out;
}

// Maps x from l..r to -1..1, y from b..t to -1..1 and z from zn..zf to 0..1. With l = 0 and r =
// 800, _11 is 0.0025 and _41 is -1, so x = 800 lands on 2 - 1 = 1. Passing b = 600 and t = 0 gives
// a y axis that points down: y = 0 maps to 1 and y = 600 to -1. Each pair of bounds must differ,
// since their differences are divisors.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
  *out = D3DXMATRIX::Identity();
  out->_11 = 2.0f / (r - l);
  out->_22 = 2.0f / (t - b);
  out->_33 = 1.0f / (zf - zn);
  out->_41 = (l + r) / (l - r);
  out->_42 = (t + b) / (b - t);
  out->_43 = zn / (zn - zf);
  return out;
}

// The centred case of the off-centre projection: x spans -w/2..w/2 and y spans -h/2..h/2, so no x
// or y offset is needed. With zn = 1 and zf = 101, z = 1 maps to 0 and z = 101 to 1.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf) {
  *out = D3DXMATRIX::Identity();
  out->_11 = 2.0f / w;
  out->_22 = 2.0f / h;
  out->_33 = 1.0f / (zf - zn);
  out->_43 = zn / (zn - zf);
  return out;
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  // Computed into a temporary because out may be a or b, as when a vector is replaced by its own
  // product.
  D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  *out = r;
  return out;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

// A zero-length vector gives the zero vector instead of a division by zero. out may be v.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  float length = D3DXVec3Length(v);
  *out = length > 0 ? *v * (1.0f / length) : D3DXVECTOR3();
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // The camera's forward axis runs from eye to at. up only has to lie roughly upwards, but must
  // not be parallel to this direction: the cross product would then be zero, and the x and y axes
  // with it.
  D3DXVECTOR3 zaxis = *at - *eye, xaxis, yaxis;
  D3DXVec3Normalize(&zaxis, &zaxis);
  D3DXVec3Cross(&xaxis, up, &zaxis);
  D3DXVec3Normalize(&xaxis, &xaxis);
  // Needs no normalising, being the cross product of two perpendicular unit vectors. The axes
  // become the columns of the matrix, and the last row moves eye to the origin: with eye (0, 0,
  // -5) looking at the origin, _43 is 5, so the origin ends up 5 units ahead.
  D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
  *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0, xaxis.y, yaxis.y, zaxis.y, 0, xaxis.z, yaxis.z, zaxis.z, 0,
                    -D3DXVec3Dot(&xaxis, eye), -D3DXVec3Dot(&yaxis, eye), -D3DXVec3Dot(&zaxis, eye), 1);
  return out;
}

// Treats v as a point with w = 1, which is why the fourth row is added whole. No divide happens
// here; w is handed back to the caller.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  D3DXVECTOR4 r;
  r.x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  r.y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  r.z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  r.w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  *out = r;
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  D3DXVECTOR4 r;
  D3DXVec3Transform(&r, v, m);
  // A w of zero has no finite image, so the coordinates are then passed through undivided.
  float w = r.w != 0 ? r.w : 1.0f;
  *out = D3DXVECTOR3(r.x / w, r.y / w, r.z / w);
  return out;
}

D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* vp,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
  D3DXMATRIX m = D3DXMATRIX::Identity();
  // Each matrix is optional; a null one counts as the identity.
  if (world) m = m * *world;
  if (view) m = m * *view;
  if (projection) m = m * *projection;
  D3DXVECTOR3 p;
  D3DXVec3TransformCoord(&p, v, &m);
  if (vp) {
    // Moves from clip range to pixels: x = 0 in a 640-wide viewport at X = 0 gives 320. y is
    // flipped, because clip space points up while rows count down, so y = 1 is the top edge.
    // Without a viewport the divided coordinates are returned as they are.
    p.x = vp->X + (1.0f + p.x) * vp->Width / 2.0f;
    p.y = vp->Y + (1.0f - p.y) * vp->Height / 2.0f;
    p.z = vp->MinZ + p.z * (vp->MaxZ - vp->MinZ);
  }
  *out = p;
  return out;
}

D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* vp,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
  D3DXMATRIX m = D3DXMATRIX::Identity();
  if (world) m = m * *world;
  if (view) m = m * *view;
  if (projection) m = m * *projection;
  D3DXMATRIX inverse;
  // A combined matrix that cannot be inverted yields null and leaves out unwritten.
  if (!D3DXMatrixInverse(&inverse, nullptr, &m)) return nullptr;
  D3DXVECTOR3 p = *v;
  if (vp) {
    // Undoes the viewport mapping first, in reverse order of projecting: pixel 480 of a 640-wide
    // viewport at X = 0 becomes 960 / 640 - 1 = 0.5.
    p.x = 2.0f * (p.x - vp->X) / vp->Width - 1.0f;
    p.y = 1.0f - 2.0f * (p.y - vp->Y) / vp->Height;
    float depth = vp->MaxZ - vp->MinZ;
    // A viewport with equal depth limits flattens all depths to one value, so the original cannot
    // be recovered and 0 is used.
    p.z = depth != 0 ? (p.z - vp->MinZ) / depth : 0.0f;
  }
  D3DXVec3TransformCoord(out, &p, &inverse);
  return out;
}

// d is chosen so that the given point satisfies the plane equation: point (0, 0, 3) with normal
// (0, 0, 1) gives d = -3. The normal is kept at its own length.
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point, const D3DXVECTOR3* normal) {
  *out = D3DXPLANE(normal->x, normal->y, normal->z, -D3DXVec3Dot(point, normal));
  return out;
}

// Scales d along with the normal so the plane itself stays put: (0, 0, 2, -6) becomes (0, 0, 1,
// -3). A plane with a zero normal becomes all zeros.
D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* p) {
  float length = std::sqrt(p->a * p->a + p->b * p->b + p->c * p->c);
  if (length == 0) {
    *out = D3DXPLANE();
  } else {
    float f = 1.0f / length;
    *out = D3DXPLANE(p->a * f, p->b * f, p->c * f, p->d * f);
  }
  return out;
}

// Positive on the side the normal points to. It is a true distance only for a normalised plane:
// (0, 0, 1, -3) and the point (0, 0, 5) give 2.
float D3DXPlaneDotCoord(const D3DXPLANE* p, const D3DXVECTOR3* v) { return p->a * v->x + p->b * v->y + p->c * v->z + p->d; }

}  // namespace d3d9

/*
 * Supplies the shader text for lit meshes, depth-only draws, sky, sea, 2D UI and full-screen
 * passes; a program is a vertex string paired with a fragment string whose inputs match it by name
 * and type. Most strings open with their own version line, but litFs and seaFs do not: that line
 * and the variant's defines have to be put in front of them before compiling. GLSL ES rejects an
 * #if on an undefined name, so the switches they reach need a value, even 0. TW_COMMON is pasted
 * into both and gives them the same shadow and fog functions and uniforms.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace platform::shaders {

// Shared fragment code: procedural textures, fog and shadows.
// Shared fragment code: fog and shadows. SHADOW (0 none, 1 hard, 2 soft) is defined by the
// program's variant: a software renderer runs both sides of every branch, so what a draw does
// not use is left out of its program rather than skipped at run time.
#define TW_COMMON                                                                                         \
    "uniform vec3 uSunDir; uniform vec3 uSunColor; uniform vec3 uAmbient;\n"                             \
    "uniform vec3 uCamPos; uniform vec3 uFogColor; uniform float uFogDensity;\n"                         \
    "uniform highp sampler2DShadow uShadowMap; uniform float uShadowStrength;\n"                          \
    "uniform float uShadowTexel;\n"                                                                       \
    "#if SHADOW == 0\n"                                                                                   \
    "float shadowAt(vec4 lp) { return 1.0; }\n"                                                          \
    "#else\n"                                                                                             \
    "float shadowAt(vec4 lp) {\n"                                                                         \
    "  vec3 p = lp.xyz / lp.w * 0.5 + 0.5;\n"                                                             \
    "  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;\n"                  \
    "  float b = 0.0015; float s = 0.0;\n"                                                                \
    "#if SHADOW == 1\n"                                                                                   \
    "  s = texture(uShadowMap, vec3(p.xy, p.z - b));\n"                                                   \
    "#else\n"                                                                                             \
    "  for (int i = -1; i <= 1; ++i) for (int j = -1; j <= 1; ++j)\n"                                    \
    "    s += texture(uShadowMap, vec3(p.xy + vec2(i, j) * uShadowTexel * 1.5, p.z - b)); s /= 9.0;\n"      \
    "#endif\n"                                                                                            \
    "  return mix(1.0, s, uShadowStrength);\n"                                                            \
    "}\n"                                                                                                 \
    "#endif\n"                                                                                            \
    "vec3 applyFog(vec3 c, vec3 world) {\n"                                                               \
    "  float d = length(world - uCamPos);\n"                                                              \
    "  float x = d * uFogDensity; float f = 1.0 - exp(-x * sqrt(x));\n"                                  \
    "  return mix(c, uFogColor, clamp(f, 0.0, 1.0));\n"                                                   \
    "}\n"

// The normal goes through its own mat3 because uModel would tilt it off the surface under uneven
// scaling. Its length is not fixed here, since litFs normalizes after interpolation. vLight also
// stays undivided: shadowAt divides by w per fragment and maps -1..1 to 0..1, so a light-space x
// of 0.5 samples the shadow map at 0.75. vWorld feeds the view vector, the point lights and the
// fog, so uCamPos and uPointPos must be in world space too.
inline const char* litVs = R"(#version 300 es
precision highp float;
uniform mat4 uModel; uniform mat4 uViewProj; uniform mat4 uLightVP; uniform mat3 uNormalMat;
in vec3 aPos; in vec3 aNormal; in vec2 aUV;
out vec3 vWorld; out vec3 vNormal; out vec2 vUV; out vec4 vLight;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz; vNormal = uNormalMat * aNormal; vUV = aUV; vLight = uLightVP * w;
  gl_Position = uViewProj * w;
}
)";

// After the variant's defines: TEX (the material's pattern, 0 to 7), LIT (0 unlit), POINTS (1:
// the point-light loop), SHADOW.
inline const char* litFs = "precision highp float;\n" TW_COMMON R"(
uniform vec4 uColor; uniform vec3 uEmission; uniform vec2 uOffset; uniform vec2 uTiling;
uniform int uPointCount; uniform vec4 uPointPos[4]; uniform vec3 uPointColor[4];
uniform float uGloss;
in vec3 vWorld; in vec3 vNormal; in vec2 vUV; in vec4 vLight;
out vec4 outColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float vnoise(vec2 p) {
  vec2 i = floor(p), f = fract(p); f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
float pattern(vec2 uv) {
#if TEX == 1
  return mix(1.0, 0.55, step(0.5, fract(uv.x * 4.0)));
#elif TEX == 2
  return mix(1.0, 0.6, mod(floor(uv.x * 4.0) + floor(uv.y * 4.0), 2.0));
#elif TEX == 3
  vec2 g = abs(fract(uv * 8.0) - 0.5); return mix(0.6, 1.0, step(0.06, min(g.x, g.y)));
#elif TEX == 4
  return 0.7 + 0.3 * vnoise(uv * 16.0);
#elif TEX == 5
  return 0.75 + 0.25 * sin((uv.x + 0.15 * sin(uv.y * 12.0)) * 25.0);
#elif TEX == 6
  return mix(0.6, 1.0, step(0.22, length(fract(uv * 6.0) - 0.5)));
#elif TEX == 7
  return 0.8 + 0.2 * vnoise(uv * 40.0);
#else
  return 1.0;
#endif
}
void main() {
#if TEX != 0
  vec2 uv = vUV * uTiling + uOffset;
  vec3 base = uColor.rgb * pattern(uv);
#else
  vec3 base = uColor.rgb;
#endif
  vec3 c = base;
#if LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uSunDir;
  float nd = max(dot(n, l), 0.0);
  float sh = shadowAt(vLight);
  vec3 v = normalize(uCamPos - vWorld);
  vec3 h = normalize(l + v);
  float specular = pow(max(dot(n, h), 0.0), 24.0 + 80.0 * uGloss) * (0.15 + 0.6 * uGloss);
  // Hemisphere ambient: a little brighter from the sky than from below.
  vec3 amb = uAmbient * (0.75 + 0.25 * n.y);
  vec3 lit = amb + uSunColor * nd * sh;
#if POINTS
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i].xyz - vWorld; float dist = length(d);
    float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0); att *= att;
    lit += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att;
  }
#endif
  c = base * lit + uSunColor * specular * sh;
#endif
  c += uEmission;
  outColor = vec4(applyFog(c, vWorld), uColor.a);
}
)";

// Reads positions alone, so a mesh drawn with this program needs no normals or UVs. The matrix
// loaded as uViewProj decides whose view the depth belongs to. The product groups from the left,
// matrix by matrix first, while litVs multiplies the vector twice; the results can differ in the
// last bits, so do not count on the two programs giving exactly equal depths.
inline const char* depthVs = R"(#version 300 es
precision highp float;
uniform mat4 uModel; uniform mat4 uViewProj;
in vec3 aPos;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";
// OpenGL ES links a program only with both stages present, so even a depth-only draw needs a
// fragment shader. The constant white does not matter for depth, which comes from the rasterized
// position. Adding discard or gl_FragDepth would change which depths are stored and can stop the
// GPU from testing depth before shading.
inline const char* depthFs = R"(#version 300 es
precision mediump float;
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// The position is used directly as clip coordinates, so the mesh has to cover -1..1 in x and y.
// Each corner is unprojected at the near and far planes, and both points are divided by their own
// w before the subtraction. vDir must leave here unnormalized, or interpolation would bend the
// rays. Orthographic rays are parallel and would give one flat colour, so y runs from -0.3 at the
// bottom to 0.7 at the top instead. The resulting depth is exactly 1, which needs a depth test
// that accepts equal values.
inline const char* skyVs = R"(#version 300 es
precision highp float;
uniform mat4 uInvViewProj; uniform int uOrtho;
in vec3 aPos;
out vec3 vDir;
// At the far plane: drawn last, it fills only what the scene left at the cleared depth. The
// view ray is affine in the screen position, so the corners' rays interpolate exactly.
void main() {
  if (uOrtho == 1) vDir = vec3(0.0, aPos.y * 0.5 + 0.2, 1.0);
  else {
    vec4 a = uInvViewProj * vec4(aPos.xy, -1.0, 1.0); vec4 b = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
  }
  gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
)";
// The power 0.55 packs the change near the horizon: at h = 0.25 the colour is already about 47
// percent of the way to uTop. Below the horizon the factor 6 completes the change to uBelow at h =
// -1/6. uSunDir points away from the sun, hence the minus sign. The dot product is held at 0
// before squaring, since even powers make a negative value positive and would paint a second sun
// on the opposite side.
inline const char* skyFs = R"(#version 300 es
precision highp float;
uniform vec3 uTop; uniform vec3 uHorizon; uniform vec3 uSunDir; uniform vec3 uSunColor; uniform vec3 uBelow;
in vec3 vDir;
out vec4 outColor;
void main() {
  vec3 dir = normalize(vDir);
  float h = dir.y;
  vec3 c = mix(uHorizon, uTop, pow(clamp(h, 0.0, 1.0), 0.55));
  c = mix(c, uBelow, clamp(-h * 6.0, 0.0, 1.0));
  // The sun's disc (s^600) and glow (s^12) by squaring: cheaper than pow on a software renderer.
  float s = max(dot(dir, -uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
  float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
  c += uSunColor * (s512 * s64 * s16 * s8 * 2.0 + s8 * s4 * 0.18);
  outColor = vec4(c, 1.0);
}
)";

// The grid moves with uCenter, but the waves are evaluated at the world position, so the swell
// does not slide along with it. Amplitude falls with distance from the grid's centre: half at 90
// units, flat from 180. A positive uExtent folds vertices beyond the square onto its edge. The
// weights 0.5, 0.3 and 0.2 add up to 1, so vCrest stays within -1..1 whatever uAmp is, and seaFs
// starts its foam at 0.55 of that. The normal comes from the slope g; change a wave and its cosine
// term must follow.
inline const char* seaVs = R"(#version 300 es
precision highp float;
uniform mat4 uViewProj; uniform mat4 uLightVP; uniform vec3 uCenter; uniform float uLevel;
uniform float uAmp; uniform float uK; uniform float uW; uniform float uTime; uniform float uExtent;
uniform vec3 uCamPos; uniform float uFogDensity;
in vec3 aPos;
out vec3 vWorld; out vec3 vNormal; out vec4 vLight; out float vCrest; out float vFog;
void main() {
  vec2 xz = aPos.xz + uCenter.xz;
  if (uExtent > 0.0) xz = clamp(xz, -vec2(uExtent), vec2(uExtent));
  float dist = length(aPos.xz);
  float fade = clamp(1.0 - dist / 180.0, 0.0, 1.0);
  float a = uAmp * fade;
  // The same three waves as the engine's Water::waveHeight.
  vec2 d1 = vec2(0.8, 0.6), d2 = vec2(-0.4, 0.9) * 1.7, d3 = vec2(0.95, -0.3) * 2.9;
  float p1 = uK * dot(xz, d1) + uW * uTime, p2 = uK * dot(xz, d2) + uW * 1.3 * uTime, p3 = uK * dot(xz, d3) + uW * 1.7 * uTime;
  float h = sin(p1) * 0.5 + sin(p2) * 0.3 + sin(p3) * 0.2;
  vec2 g = (cos(p1) * 0.5 * d1 + cos(p2) * 0.3 * d2 + cos(p3) * 0.2 * d3) * uK * a;
  vec3 w = vec3(xz.x, uLevel + h * a, xz.y);
  vWorld = w; vNormal = normalize(vec3(-g.x, 1.0, -g.y)); vLight = uLightVP * vec4(w, 1.0); vCrest = h;
  // The fog of applyFog, per vertex: the rings are dense where it changes quickly.
  float fx = length(w - uCamPos) * uFogDensity;
  vFog = clamp(1.0 - exp(-fx * sqrt(fx)), 0.0, 1.0);
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";
// After the variant's defines: BELOW (1: seen from under the surface), SHADOW.
inline const char* seaFs = "precision highp float;\n" TW_COMMON R"(
uniform vec3 uShallow; uniform vec3 uDeep; uniform vec3 uFoam; uniform vec3 uSkyTop; uniform vec3 uSkyHorizon;
uniform float uTime; uniform sampler2D uNoise;
in vec3 vWorld; in vec3 vNormal; in vec4 vLight; in float vCrest; in float vFog;
out vec4 outColor;
// Smooth value noise of period 64 from the noise texture (one read, no sine hashes).
float vnoise(vec2 p) { return texture(uNoise, p * (1.0 / 64.0)).r; }
void main() {
  vec3 v = normalize(uCamPos - vWorld);
  // Small ripples on top of the geometric waves.
  vec2 q = vWorld.xz * 0.35 + vec2(uTime * 0.4, uTime * 0.25);
  vec3 rip = vec3(vnoise(q) - 0.5, 0.0, vnoise(q + 17.3) - 0.5) * 0.25;
  vec3 n = normalize(vNormal + rip);
#if BELOW
  float t = max(dot(-n, v), 0.0);
  outColor = vec4(mix(mix(uDeep, uShallow * 1.4, t * t), uFogColor, vFog), 1.0);
#else
  float e = 1.0 - max(dot(n, v), 0.0), e2 = e * e;
  float fres = 0.04 + 0.96 * e2 * e2 * e;
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
  float depthMix = clamp(0.5 + 0.5 * vCrest, 0.0, 1.0);
  vec3 body = mix(uDeep, uShallow, depthMix * 0.6 + 0.2 * max(dot(n, -uSunDir), 0.0));
  float sh = shadowAt(vLight);
  body *= (uAmbient * 0.9 + uSunColor * 0.35 * sh);
  vec3 c = mix(body, sky, clamp(fres, 0.0, 1.0));
  vec3 h = normalize(-uSunDir + v);
  // The sun's glint, x^220 by squaring.
  float x = max(dot(n, h), 0.0), x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16;
  float x64 = x32 * x32, x128 = x64 * x64;
  c += uSunColor * (x128 * x64 * x16 * x8 * x4) * 1.6 * sh;
  float foam = smoothstep(0.55, 0.95, vCrest) * (0.5 + 0.5 * vnoise(vWorld.xz * 1.5));
  c = mix(c, uFoam, foam * 0.55);
  outColor = vec4(mix(c, uFogColor, vFog), 1.0);
#endif
}
)";

// Only x and y pass through uProj; aPos.z goes out as clip depth with w = 1, so it must arrive
// already in -1..1. aParams is the same at all vertices of a quad, and uiFs adds 0.5 before
// truncating the mode so that interpolation error cannot drop it to the mode below. Round shapes
// use the half width in aParams.z to turn uv distance into pixels: a disc 20 pixels wide has 10
// there, times 2 is 20 pixels per uv unit, so its edge fades over one pixel.
inline const char* uiVs = R"(#version 300 es
precision highp float;
uniform mat4 uProj;
in vec3 aPos; in vec2 aUV; in vec4 aColor; in vec4 aParams;
out vec2 vUV; out vec4 vColor; out vec4 vParams;
void main() {
  vUV = aUV; vColor = aColor; vParams = aParams;
  gl_Position = vec4((uProj * vec4(aPos.xy, 0.0, 1.0)).xy, aPos.z, 1.0);
}
)";
// Modes: 0 solid, 1 font alpha, 2 icon, 3 rounded rect (uv = local pixels from the centre),
// 4 radial fill (uv 0..1 of the rect; params.y = fill amount, params.z = origin), 5 ring.
inline const char* uiFs = R"(#version 300 es
precision highp float;
uniform sampler2D uFont; uniform sampler2D uIcons;
in vec2 vUV; in vec4 vColor; in vec4 vParams;
out vec4 outColor;
void main() {
  int mode = int(vParams.x + 0.5);
  vec4 c = vColor;
  if (mode == 1) c.a *= texture(uFont, vUV).r;
  else if (mode == 2) c *= texture(uIcons, vUV);
  else if (mode == 3) {
    vec2 hs = vParams.zw; float r = vParams.y;
    vec2 d = abs(vUV) - hs + vec2(r);
    float dist = length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
    c.a *= clamp(0.5 - dist, 0.0, 1.0);
    // A soft top-lit shade so panels read as buttons.
    c.rgb *= 0.9 + 0.18 * clamp(vUV.y / max(hs.y, 1.0), -1.0, 1.0);
  } else if (mode == 4) {
    vec2 p = vUV - 0.5;
    float a = atan(p.x, p.y) / 6.2831853; if (a < 0.0) a += 1.0;
    if (a > vParams.y) discard;
  } else if (mode == 5) {
    vec2 p = vUV - 0.5; float d = abs(length(p) - 0.42);
    c.a *= clamp((0.06 - d) * vParams.z * 2.0, 0.0, 1.0);
  } else if (mode == 6) {
    vec2 p = vUV - 0.5; c.a *= clamp((0.5 - length(p)) * vParams.z * 2.0, 0.0, 1.0);
  }
  outColor = c;
}
)";

// The mesh must cover -1..1 in clip space. The texture coordinate follows from the position: -1
// gives 0, 0 gives 0.5 and 1 gives 1, so the source fills the target without a flip. The z of 0 is
// the middle of the depth range, so these passes need the depth test off or depths that let them
// through.
inline const char* postVs = R"(#version 300 es
precision highp float;
in vec3 aPos;
out vec2 vUV;
void main() { vUV = aPos.xy * 0.5 + 0.5; gl_Position = vec4(aPos.xy, 0.0, 1.0); }
)";
// Mode 0, like any number without a branch, copies the colour. Mode 2 rounds each channel to
// sixths: 0.4 becomes 2.4, then 2, then 0.333. Mode 3 darkens with the squared distance from the
// centre: at a corner dot(p, p) is 0.5, which leaves 40 percent of the colour. Alpha is written as
// 1, so whatever blending left in the source's alpha does not reach the target.
inline const char* copyFs = R"(#version 300 es
precision highp float;
uniform sampler2D uSrc; uniform int uMode;
in vec2 vUV;
out vec4 outColor;
void main() {
  vec4 c = texture(uSrc, vUV);
  if (uMode == 1) { float l = dot(c.rgb, vec3(0.299, 0.587, 0.114)); c.rgb = vec3(l); }
  else if (uMode == 2) c.rgb = floor(c.rgb * 6.0 + 0.5) / 6.0;
  else if (uMode == 3) { vec2 p = vUV - 0.5; c.rgb *= 1.0 - dot(p, p) * 1.2; }
  outColor = vec4(c.rgb, 1.0);
}
)";
// Clay: flat colour bands, dark outlines where colour changes, and a dotted paper grain from
// one tile of the overlay texture.
inline const char* clayFs = R"(#version 300 es
precision highp float;
uniform sampler2D uSrc; uniform sampler2D uOverlay; uniform vec2 uTexel;
uniform float uTimeX; uniform float uDistortion; uniform float uDotSize; uniform vec2 uBack; uniform float uInverse;
in vec2 vUV;
out vec4 outColor;
float lum(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 c = texture(uSrc, vUV).rgb;
  float levels = mix(4.0, 8.0, clamp(uDistortion, 0.0, 1.0));
  vec3 p = floor(c * levels + 0.5) / levels;
  p = mix(p, c, 0.25);
  vec2 t = uTexel * max(uDotSize, 0.5);
  float gx = lum(texture(uSrc, vUV + vec2(t.x, 0)).rgb) - lum(texture(uSrc, vUV - vec2(t.x, 0)).rgb);
  float gy = lum(texture(uSrc, vUV + vec2(0, t.y)).rgb) - lum(texture(uSrc, vUV - vec2(0, t.y)).rgb);
  float edge = clamp(length(vec2(gx, gy)) * 3.0, 0.0, 1.0);
  p *= 1.0 - 0.65 * edge;
  vec2 tuv = uBack + fract(vUV * vec2(4.0, 2.25) + vec2(uTimeX * 0.002, 0.0)) * 0.25;
  float grain = texture(uOverlay, tuv).r;
  p *= 0.88 + 0.16 * grain;
  if (uInverse > 0.5) p = 1.0 - p;
  outColor = vec4(p, 1.0);
}
)";

}  // namespace platform::shaders

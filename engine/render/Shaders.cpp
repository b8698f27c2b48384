/*
 * Holds the GLSL 3.30 sources that the renderer builds into its five programs: lit meshes, shadow
 * depth, sky, particles and quads. Attribute locations are fixed in the text and must agree with
 * the vertex arrays set up on the C++ side. Uniforms are looked up by name, so renaming one here
 * means changing the code that sets it.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Per-instance model matrix and colour ride in attributes 3..7, so one draw
// call covers every renderer of a batch.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Lit() averages nine shadow comparisons around the point, and points outside the map count as
// lit. If 3 of 9 pass at strength 0.6, the result is mix(0.4, 1.0, 0.33), about 0.6. Fog falls off
// with the square of distance times density: at a product of 1, about 37% of the surface colour
// remains.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec3 uLightDir;     // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2D uTexture;
uniform bool uUseTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform float uShadowStrength;
out vec4 fragColor;
float Lit() {
  if (!uShadows) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0015));
  return mix(1.0 - uShadowStrength, 1.0, sum / 9.0);
}
void main() {
  vec4 base = vColor;
  if (uUseTexture) base *= texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0) * Lit();
  float sky = 0.5 + 0.5 * n.y;
  vec3 color = base.rgb * (uAmbient * (0.6 + 0.4 * sky) + uLightColor * diffuse);
  float d = length(vWorld - uCameraPos) * uFogDensity;
  color = mix(uFogColor, color, exp(-d * d));
  fragColor = vec4(color, base.a);
}
)";

// Locations 0 and 3 match the lit program, because both draw from the same vertex arrays.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Nothing to output: the pass has no colour target, and depth is written without the shader's
// help.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole view; the direction through each pixel picks
// the gradient colour.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// Unprojects the pixel to the far plane to get its view direction. Below the horizon the ground
// colour is reached in full at dir.y = -1/6.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
  fragColor = vec4(color, 1.0);
}
)";

// Corners run from -0.5 to 0.5, so the size in w is the quad's full width.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner) * 2.0;
  float a = clamp(1.0 - r, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

// Glyphs, flat quads and pictures: the atlas holds coverage in its red
// channel (its white corner texel serves untextured quads); pictures bring
// their own colours.
const char* const kGlyphVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Coverage only scales alpha, leaving the vertex colour as it is. The threshold drops an alpha of
// 1/255, about 0.0039, and anything fainter.
const char* const kGlyphFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
  vec4 texel = uCoverage ? vec4(1.0, 1.0, 1.0, texture(uAtlas, vUv).r) : texture(uAtlas, vUv);
  vec4 color = vColor * texel;
  if (color.a < 0.004) discard;
  fragColor = color;
}
)";

}  // namespace engine::shaders

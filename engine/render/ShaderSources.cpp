/*
 * Holds three pairs of vertex and fragment programs: lit meshes, blended world quads and the UI.
 * Each vertex stage hands its values on through outputs that the fragment stage must declare with
 * the same name and type, while attribute locations and uniform names form the contract with the
 * C++ code that feeds them. The lit pair can derive texture coordinates from world position, using
 * the plane the normal faces most: on level ground with uWorldUV 2, world x = 5 gives u = 2.5
 * before scale and offset. Both world pairs share one linear fog rule; the UI has none.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

// Every triangle is flat (its three normals are equal), so lighting and the choice of world
// mapping plane are exact per vertex; the fragment stage only looks up the texture and fogs.
const char* const ShaderSources::kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aDelta0;
layout(location = 4) in vec3 aDeltaNormal0;
layout(location = 5) in vec3 aDelta1;
layout(location = 6) in vec3 aDeltaNormal1;
layout(location = 7) in vec4 aTint;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uModelViewProjection;
uniform vec4 uModelDepth;    // the view-depth row of view × model
uniform vec2 uShapeWeights;  // 0..1 each
uniform vec4 uMainTexST;     // scale xy, offset zw
uniform float uWorldUV;      // metres per repeat; 0 = mesh coordinates
uniform float uUnlit;
uniform vec3 uToLight;       // unit, towards the sun
uniform vec3 uLightColor;    // colour × intensity
uniform vec3 uAmbient;
// Two varyings only: each one costs a software rasteriser setup work per triangle.
out vec3 vUvDepth;           // texture coordinate, then metres in front of the camera
out vec4 vShade;             // tint × light, tint alpha
void main() {
  vec3 p = aPosition + aDelta0 * uShapeWeights.x + aDelta1 * uShapeWeights.y;
  vec3 n = normalize(uNormalMatrix * (aNormal + aDeltaNormal0 * uShapeWeights.x + aDeltaNormal1 * uShapeWeights.y));
  vec2 uv = aUv;
  if (uWorldUV > 0.0) {
    vec3 world = (uModel * vec4(p, 1.0)).xyz;
    vec3 a = abs(n);
    uv = ((a.y >= a.x && a.y >= a.z) ? world.xz : (a.x >= a.z ? world.zy : world.xy)) / uWorldUV;
  }
  vec3 light = uUnlit > 0.5 ? vec3(1.0)
                             : uAmbient * mix(0.72, 1.08, n.y * 0.5 + 0.5) + uLightColor * max(dot(n, uToLight), 0.0);
  vShade = vec4(aTint.rgb * light, aTint.a);
  vUvDepth = vec3(uv * uMainTexST.xy + uMainTexST.zw, dot(uModelDepth, vec4(p, 1.0)));
  gl_Position = uModelViewProjection * vec4(p, 1.0);
}
)";

// Fog grows linearly with depth: with a range of 60 to 220, a point 140 metres away is (140 - 60)
// / 160 = 0.5 fogged. Testing the range first avoids a division by zero when fog is off. Alpha is
// left alone, so a see-through part stays as see-through in the distance.
const char* const ShaderSources::kLitFragment = R"(#version 330 core
in vec3 vUvDepth;
in vec4 vShade;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform bool uTextured;
uniform vec3 uFogColor;
uniform vec2 uFogRange;    // start, end in metres of depth; end <= start means no fog
out vec4 fragColor;
void main() {
  vec4 c = (uTextured ? uColor * texture(uMainTex, vUvDepth.xy) : uColor) * vShade;
  float fog =
      uFogRange.y > uFogRange.x ? clamp((vUvDepth.z - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
}
)";

// Positions arrive in world space, so there is no model matrix. View and projection are applied in
// two steps because the fog needs the view-space z between them; that z has to grow in front of
// the camera, or the fog would never set in.
const char* const ShaderSources::kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec4 eye = uView * vec4(aPosition, 1.0);
  vDepth = eye.z;
  gl_Position = uProjection * eye;
}
)";

// Unlike the lit stage, fog also takes the alpha down: at fog 0.5 an alpha of 0.8 becomes 0.4, and
// at full fog nothing is left. Otherwise a distant blob or particle would show as a patch of fog
// colour.
const char* const ShaderSources::kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  float fog = uFogRange.y > uFogRange.x ? clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a * (1.0 - fog));
}
)";

// Maps window pixels to clip space: in an 800 × 600 window, (400, 150) becomes (0, -0.5). vFill is
// flat because it carries codes that must not be blended between corners, so all vertices of one
// rectangle should hold the same fill.
const char* const ShaderSources::kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // window pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;     // 0..1 across the unrotated rectangle
layout(location = 4) in vec4 aFill;      // method, amount, origin, clockwise
uniform vec2 uWindowSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = vec4(aPosition / uWindowSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Method 0 draws the whole rectangle; for the others an amount of 0 or less draws nothing. Adding
// 0.5 before int() rounds codes that travel as floats. In the radial case atan(d.x, d.y) is 0 at
// the top and grows clockwise. With origin 0, clockwise and amount 0.25, vLocal (0.9, 0.9) gives
// part 0.125 and stays, while (0.9, 0.1) gives 0.375 and is dropped.
const char* const ShaderSources::kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (method != 0) {
    if (amount <= 0.0) discard;
    if (method == 1) {         // horizontal: origin 0 left, 1 right
      float x = origin == 1 ? 1.0 - vLocal.x : vLocal.x;
      if (x > amount) discard;
    } else if (method == 2) {  // vertical: origin 0 bottom, 1 top
      float y = origin == 1 ? 1.0 - vLocal.y : vLocal.y;
      if (y > amount) discard;
    } else if (method == 3) {  // radial: origin 0 top, 1 right, 2 bottom, 3 left
      vec2 d = vLocal - 0.5;
      float a = atan(d.x, d.y) - float(origin) * (TAU * 0.25);  // clockwise from the origin
      if (vFill.w < 0.5) a = -a;
      float part = fract(a / TAU + 1.0);
      if (part > amount) discard;
    }
  }
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine

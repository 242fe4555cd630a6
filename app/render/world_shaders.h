/*
 * GLSL sources for four programs, each a vertex and fragment pair: lit instanced shapes, soft
 * shadows, glowing effects and a gradient backdrop. The first three go through uViewProj, while
 * the backdrop is given in clip space. Attribute locations are fixed in the text, so the vertex
 * layouts must match them, and a fragment input must keep the name and type of its vertex output.
 */
#pragma once

// GLSL bodies for the world pass (the version line is added by GlShader). Only constructs
// that GLSL ES 3.00 shares with desktop GLSL 3.30 are used.
namespace app::world_shaders {

// aCap times iSize.w moves a vertex along y after the scaling, so a capsule can lengthen without
// stretching its round ends. Normals are divided by the size because stretching a surface along x
// turns its normal away from x; the 1e-4 floor avoids a division by zero for a flat shape.
inline constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 p = aPos * iSize.xyz + vec3(0.0, aCap * iSize.w, 0.0);
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    vNormal = normalMatrix * (aNormal / max(iSize.xyz, vec3(1e-4)));
    vColor = iColor;
    gl_Position = uViewProj * (model * vec4(p, 1.0));
}
)";

// Neither direction uniform is normalised here, so both must arrive at about unit length.
inline constexpr const char* kShapeFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uTowardsLight;
uniform vec3 uTowardsEye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uTowardsLight), 0.0);
    float sky = n.y * 0.5 + 0.5;
    vec3 color = vColor.rgb * (0.50 + 0.20 * sky + 0.40 * diffuse);
    // A thin bright rim keeps silhouettes clear against a floor of similar colour.
    float rim = pow(1.0 - max(dot(n, uTowardsEye), 0.0), 3.0);
    color += vec3(0.16) * rim;
    fragColor = vec4(color, vColor.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aParams;
uniform mat4 uViewProj;
out vec2 vLocal;
out vec2 vParams;
void main() {
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// With r = 1 the centre has d = -1, so a clamps to 1; at vLocal (1, 0) d is 0 and the shadow has
// faded out. Full strength is reached 0.55 inside the edge.
inline constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
in vec2 vParams;
out vec4 fragColor;
void main() {
    // Rounded box of half size 1 with corner radius r (1 is an ellipse), softened inwards.
    float r = vParams.x;
    vec2 q = abs(vLocal) - vec2(1.0 - r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float a = clamp(-d / 0.55, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
    fragColor = vec4(0.04, 0.05, 0.14, a * vParams.y);
}
)";

inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A mode below 0.5 gives a round spot, anything else a strip that fades across v and ignores u, so
// the corners of one primitive need the same mode.
inline constexpr const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float a;
    vec3 color = vColor.rgb;
    if (vMode < 0.5) {
        float r = length(p);
        a = 1.0 - smoothstep(0.55, 1.0, r);
        color = mix(color, vec3(1.0), (1.0 - smoothstep(0.0, 0.45, r)) * 0.6);
    } else {
        float across = abs(p.y);
        a = 1.0 - smoothstep(0.45, 1.0, across);
        color = mix(color, vec3(1.0), (1.0 - smoothstep(0.0, 0.35, across)) * 0.5);
    }
    fragColor = vec4(color, vColor.a * a);
}
)";

inline constexpr const char* kBackdropVertex = R"(
layout(location = 0) in vec2 aPos;
out float vHeight;
void main() {
    vHeight = aPos.y * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

inline constexpr const char* kBackdropFragment = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uBottom, uTop, vHeight), 1.0);
}
)";

}  // namespace app::world_shaders

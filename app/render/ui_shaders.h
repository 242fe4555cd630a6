/*
 * The vertex stage projects a corner and hands the rest on; the look is decided per pixel in the
 * fragment stage. That stage first discards what a partial fill hides, then branches on the style
 * number, and last discards pixels that are almost transparent. The style numbers are written as
 * literals and must stay in step with UiStyle.
 */
#pragma once

// GLSL bodies for UI quads (the version line is added by GlShader). One program draws every
// kind of UI quad, so a whole canvas goes out in one draw call.
namespace app::ui_shaders {

// The inputs follow the field order and widths of UiBatch::Vertex. The fragment stage reads aShape
// as style, radius, width, height.
inline constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform mat4 uProjection;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = uProjection * vec4(aPos, 1.0);
}
)";

// RoundedBox returns a signed distance, negative inside, which aa turns into about a pixel of soft
// edge. In Hidden, the radial method measures the angle swept from the start edge: with origin 2
// (top), clockwise and amount 0.25, a pixel to the lower right has swept 2.36, more than 1.57, and
// is hidden. Picture colour is divided by its alpha because blending multiplies by alpha again.
// Style 9 must be tested before the branch for 3 and up, which would otherwise catch it.
inline constexpr const char* kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uPictures;
uniform sampler2D uGlyphs;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

bool Hidden(vec2 local) {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) {
        return origin == 0 ? local.x > amount : local.x < 1.0 - amount;
    }
    if (method == 2) {
        return origin == 0 ? local.y > amount : local.y < 1.0 - amount;
    }
    if (method == 3) {
        if (amount >= 1.0) {
            return false;
        }
        vec2 v = local - vec2(0.5);
        float start = origin == 0 ? -1.5707963 : origin == 1 ? 0.0 : origin == 2 ? 1.5707963 : 3.1415927;
        float a = atan(v.y, v.x);
        float swept = vFill.w > 0.5 ? start - a : a - start;
        swept = mod(swept, 6.2831853);
        return swept > amount * 6.2831853;
    }
    return false;
}

void main() {
    if (Hidden(vLocal)) {
        discard;
    }
    int style = int(vShape.x + 0.5);
    vec2 size = vShape.zw;
    float radius = vShape.y;
    vec2 p = (vLocal - vec2(0.5)) * size;
    vec2 halfSize = 0.5 * size;
    float aa = max(length(fwidth(p)) * 0.7, 1e-5);
    vec4 c = vColor;
    if (style == 1) {
        vec4 t = texture(uPictures, vUv);
        c = vec4(c.rgb * t.rgb / max(t.a, 1e-4), c.a * t.a);
    } else if (style == 2) {
        c.a *= texture(uGlyphs, vUv).r;
    } else if (style == 9) {
        float d = RoundedBox(p, halfSize, radius);
        float blur = vFill.w;
        c.a *= 1.0 - smoothstep(-blur, blur, d);
    } else if (style >= 3) {
        float d = style == 8 ? length(p) - min(halfSize.x, halfSize.y) : RoundedBox(p, halfSize, radius);
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        vec3 rgb = c.rgb;
        float edge = clamp(0.5 - (d + 2.5 * aa) / aa, 0.0, 1.0);
        if (style == 4) {
            rgb *= mix(0.9, 1.1, vLocal.y);
            rgb = mix(rgb + vec3(0.16), rgb, edge);
        } else if (style == 5) {
            float lip = smoothstep(-halfSize.y + 0.14 * size.y + aa, -halfSize.y + 0.14 * size.y - aa, p.y);
            rgb = mix(rgb * mix(0.96, 1.1, vLocal.y), rgb * 0.68, lip);
            float gloss = smoothstep(0.55, 0.62, vLocal.y) * (1.0 - smoothstep(0.86, 0.95, vLocal.y));
            rgb = mix(rgb, vec3(1.0), 0.14 * gloss);
        } else if (style == 6) {
            rgb *= mix(1.0, 0.7, vLocal.y);
        } else if (style == 7) {
            rgb *= mix(0.88, 1.08, vLocal.y);
            float stripe = smoothstep(0.58, 0.66, vLocal.y) * (1.0 - smoothstep(0.78, 0.86, vLocal.y));
            rgb = mix(rgb, vec3(1.0), 0.3 * stripe);
        } else if (style == 8) {
            rgb *= mix(0.95, 1.05, vLocal.y);
        }
        c = vec4(rgb, c.a * inside);
    }
    if (c.a <= 0.002) {
        discard;
    }
    fragColor = c;
}
)";

}  // namespace app::ui_shaders

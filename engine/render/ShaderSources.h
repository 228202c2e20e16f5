/*
 * Holds the GLSL text for the mesh, shadow depth, particle and UI programs, each a vertex and
 * fragment pair whose in and out names must match. The attribute locations must agree with the
 * vertex arrays set up in C++, and the uniform names with those looked up there. The depth pair
 * fills the shadow map that the mesh fragment shader then samples.
 */
#pragma once
// The renderer's shaders. GlProgram puts the #version line in front, so each source
// must stay within what both GLSL 3.30 and GLSL ES 3.00 accept.

namespace engine::shaders {

// Per vertex: position, normal. Per instance: model matrix (four columns), colour, emission.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out vec4 vShadowPosition;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Dividing by the squared axis scales gives the inverse transpose of a
    // rotate-and-scale matrix without inverting one per vertex.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-12)));
    vColor = aColor;
    vEmission = aEmission.rgb;
    vShadowPosition = uShadowViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Adds ambient light, one directional light and emission. Lit averages nine shadow taps in a 3 x 3
// grid, and anything outside the map counts as lit. Its bias falls as the surface faces the light:
// at facing 0.5 it is 0.0024. uShadowStrength scales the darkening, so a fully shadowed point at
// strength 0.5 keeps half the direct light. uLightDirection points the way the light travels,
// hence the minus sign, and must have unit length.
inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadowPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

float Lit(float facing) {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    // Surfaces turned away from the light need more bias to stay clear of their own depth.
    float bias = mix(0.004, 0.0008, facing);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uLightDirection), 0.0);
    float lit = 1.0;
    if (uShadows == 1 && facing > 0.0) lit = mix(1.0, Lit(facing), uShadowStrength);
    vec3 rgb = vColor.rgb * (uAmbientColor + uLightColor * facing * lit) + vEmission;
    fragColor = vec4(rgb, vColor.a);
}
)";

// Uses the mesh shader's locations for position and model matrix, so the same vertex arrays serve
// both passes; normal, colour and emission are not read.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because depth is written without any shader output.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A unit square corner per vertex; per instance: centre and size, colour.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// vCorner runs from -1 to 1 across the square. Alpha is full up to radius 0.5, half at 0.75 and
// zero from 1.0, so the square's corners are discarded.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    // A soft round puff: particles carry no texture.
    float edge = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Maps 0..uScreenSize to clip space -1..1: at width 800, x = 200 becomes -0.5. Y is not flipped,
// so y = 0 is the bottom edge.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is tinted by the vertex colour; a white texel leaves that colour unchanged.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::shaders

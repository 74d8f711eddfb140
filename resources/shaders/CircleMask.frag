#version 300 es
// Reveals the part of the sprite inside an ellipse centred on it. v_params.xy are the radii
// (_RadiusX, _RadiusY); _Color reaches us through the vertex colour.
//
// Unit: radius 1 spans kRadiusUnit half-sizes of the sprite on its axis. The corners lie at sqrt(2)
// half-sizes, so 1.4 clears them with the soft rim included, and 0 draws nothing.
precision highp float;

uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_params;

out vec4 fragColor;

const float kRadiusUnit = 1.05;
const float kSoftRim = 0.02; // share of the radius over which the edge fades

void main() {
    vec2 radius = v_params.xy * (0.5 * kRadiusUnit);
    if (radius.x <= 0.0 || radius.y <= 0.0) {
        discard;
    }
    float distanceToCentre = length((v_local - vec2(0.5)) / radius);
    float mask = 1.0 - smoothstep(1.0 - kSoftRim, 1.0, distanceToCentre);
    if (mask <= 0.0) {
        discard;
    }
    vec4 color = texture(_MainTex, v_uv) * v_color;
    fragColor = vec4(color.rgb, color.a * mask);
}

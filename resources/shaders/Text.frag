#version 300 es
// Glyphs from a single-channel atlas: coverage in red, colour from the vertex.
precision highp float;

uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;

out vec4 fragColor;

void main() {
    fragColor = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).r);
}

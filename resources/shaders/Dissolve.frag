#version 300 es
// The dissolve family. A pixel is kept where the noise is above a cut-off that sweeps from below 0
// (level 0: everything kept, no edge band) to above 1 (level 1: nothing kept, not even the band).
// The band of width _Edges just above the cut-off blends _EdgeColour1 (at the boundary) into
// _EdgeColour2. _MainColor arrives through the vertex colour.
//
// v_params: x _Level, y _ReverseDissolve, z _LinearDodge, w _AlphaValue.
precision highp float;

uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform float _Edges;
uniform float _NoiseScale;
uniform vec4 _EdgeColour1;
uniform vec4 _EdgeColour2;
uniform vec4 _LinearDodgeColor;

in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_params;

out vec4 fragColor;

const float kMargin = 0.001; // keeps noise values of exactly 0 and 1 on the right side of the ends

void main() {
    float noise = texture(_NoiseTex, v_local * _NoiseScale).r;
    if (v_params.y > 0.5) {
        noise = 1.0 - noise;
    }
    float edges = max(_Edges, 0.0);
    float cutoff = mix(-edges - kMargin, 1.0 + kMargin, clamp(v_params.x, 0.0, 1.0));
    float above = noise - cutoff;
    if (above < 0.0) {
        discard;
    }
    vec4 color = texture(_MainTex, v_uv) * v_color;
    color.rgb = min(color.rgb + _LinearDodgeColor.rgb * v_params.z, vec3(1.0));
    if (above < edges) {
        vec4 edge = mix(_EdgeColour1, _EdgeColour2, above / edges);
        color = vec4(edge.rgb, color.a * edge.a);
    }
    color.a *= v_params.w;
    fragColor = color;
}

#version 300 es
// Shared by every sprite, UI, text and effect shader: the batcher's vertex layout passed through.
precision highp float;

uniform mat4 u_viewProjection;

in vec2 a_position; // world units
in vec2 a_uv;       // texture space, y-up
in vec4 a_color;    // vertex colour: renderer colour, alpha and the material's tint properties
in vec2 a_local;    // 0..1 inside the sprite's own rectangle (atlas-independent effects)
in vec4 a_params;   // the material's vertex properties

out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_params;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_params = a_params;
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}

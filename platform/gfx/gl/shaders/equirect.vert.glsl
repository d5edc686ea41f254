#version 330 core
// One triangle over the face being drawn.
out vec2 v_St;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4) - 1.0, float((gl_VertexID & 2) * 2) - 1.0);
    v_St = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}

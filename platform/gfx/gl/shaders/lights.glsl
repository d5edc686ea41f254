// The frame's lights: up to four directional lights (direction towards the
// light, colour) and eight point lights (position, colour, range).
uniform int u_DirCount;
uniform vec3 u_DirToLight[4];
uniform vec3 u_DirColor[4];
uniform int u_PointCount;
uniform vec3 u_PointPosition[8];
uniform vec3 u_PointColor[8];
uniform float u_PointRange[8];

// What every fragment stage of the body models reads from body.vert.
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Tangent;
in vec2 v_Uv;
in vec3 v_Object;
in vec3 v_Camera;

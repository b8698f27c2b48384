#pragma once

// OpenGL 3.3 core entry points. They come from libOpenGL (glvnd), which
// dispatches to whichever context SDL made current, GLX or EGL alike.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

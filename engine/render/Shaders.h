/*
 * Declares the GLSL source strings as vertex and fragment pairs, as extern constants, so the text
 * needs just one definition however many files include it.
 */
#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kGlyphVertex;
extern const char* const kGlyphFragment;

}  // namespace engine::shaders

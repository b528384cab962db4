// SDL2, SDL2_ttf, SDL2_mixer and libcurl, loaded when first needed.
//
// With what they pull in (X11, Wayland, sound servers, codecs, TLS: about a hundred libraries)
// they would take most of a start, so the program links none of them: each table below holds the
// functions the engine and the host call, found in the library the first time the table is asked
// for. A library that cannot be loaded gives a null table (logged once); its callers do without it
// (no text, no sound, no window, failed requests). Safe to call from any thread.
#pragma once

#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK  // the tables are called through pointers
#endif
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <curl/curl.h>

namespace engine::libs {

#define SLIME_SDL_FUNCTIONS(X)                                                                                    \
    X(SDL_ConvertPixels) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_FreeSurface) X(SDL_GetError)             \
    X(SDL_GetWindowSize) X(SDL_GetWindowSurface) X(SDL_InitSubSystem) X(SDL_PollEvent) X(SDL_QuitSubSystem)      \
    X(SDL_RWFromFile) X(SDL_UpdateWindowSurface) X(SDL_WasInit) X(SDL_SetHint) X(SDL_GL_CreateContext)          \
    X(SDL_GL_DeleteContext) X(SDL_GL_GetProcAddress)
#define SLIME_TTF_FUNCTIONS(X) X(TTF_Init) X(TTF_Quit) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_RenderUTF8_Blended)
#define SLIME_MIXER_FUNCTIONS(X)                                                                                  \
    X(Mix_AllocateChannels) X(Mix_ChannelFinished) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_FreeMusic)           \
    X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_Init) X(Mix_LoadMUS) X(Mix_LoadWAV_RW) X(Mix_OpenAudio)            \
    X(Mix_Pause) X(Mix_PlayChannelTimed) X(Mix_PlayMusic) X(Mix_Quit) X(Mix_Resume) X(Mix_SetPanning)            \
    X(Mix_Volume) X(Mix_VolumeMusic)
#define SLIME_CURL_FUNCTIONS(X)                                                                                   \
    X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_strerror)        \
    X(curl_free) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_cleanup) X(curl_multi_info_read)      \
    X(curl_multi_init) X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_remove_handle) X(curl_multi_setopt) \
    X(curl_multi_wakeup) X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)

#define SLIME_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
struct Sdl {
    SLIME_SDL_FUNCTIONS(SLIME_LIBRARY_FUNCTION)
};
struct Ttf {
    SLIME_TTF_FUNCTIONS(SLIME_LIBRARY_FUNCTION)
};
struct Mixer {
    SLIME_MIXER_FUNCTIONS(SLIME_LIBRARY_FUNCTION)
};
struct Curl {
    SLIME_CURL_FUNCTIONS(SLIME_LIBRARY_FUNCTION)
};
#undef SLIME_LIBRARY_FUNCTION

// Null when the library cannot be loaded or lacks one of the functions.
const Sdl* sdl();
const Ttf* ttf();
const Mixer* mixer();
const Curl* curl();

}  // namespace engine::libs

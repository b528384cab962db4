#include "framework/Platform.h"

namespace {
Platform* g_platform = nullptr;
}

Platform* Platform::get() {
    static Platform none;
    return g_platform ? g_platform : &none;
}

void Platform::set(Platform* platform) { g_platform = platform; }

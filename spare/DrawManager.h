// The painting manager singleton (the most derived class of the painting family).
#pragma once

#include "engine/Geometry.h"
#include "spare/DrawImageManager.h"

class DrawManager : public DrawImageManager {
public:
    // Created on first use, never freed.
    static DrawManager* getInstance();

protected:
    DrawManager() = default;
    engine::Vec2 lastPoint;
};

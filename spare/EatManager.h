// Bites out of a sprite's picture: a circle of pixels under the touch becomes transparent. The
// manager keeps every picture it loads, so bites add up until `clearDrawImage` reloads the file.
//
// Pixel addressing: `DrawImageManager::pixelIndex`.
#pragma once

#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "spare/DrawImageManager.h"

class EatManager {
public:
    // Created on first use; a director reset drops it (tests).
    static EatManager* getInstance();

    // Takes a bite of radius `radius` out of the sprite's picture at the touch; the sprite shows
    // the result.
    void onClick(engine::Touch* touch, int radius, engine::Sprite* sprite);
    // The sprite and the cached picture of the file it shows become the ones bitten.
    void addEatSprtie(engine::Sprite* sprite);
    void addEatImage(std::string file);
    // The cached picture of `file`, decoded on the first request.
    engine::Image* getInitImageIcon(std::string file);
    // Pixel (x, y) becomes transparent black.
    void onChangeRGB(int x, int y);
    // Every cached picture of `file` is decoded again (the bites are undone); the sprite shows it
    // from the next bite on.
    void clearDrawImage(std::string file);

    engine::Image* getEatImage() const { return eatImage; }

private:
    EatManager() = default;

    engine::Image* eatImage = nullptr;
    engine::RefPtr<engine::Sprite> eatSprite;
    std::vector<DrawImageIcon> eatIconList;
};

// An offscreen picture of a given size that nodes are drawn into.
//
// Between begin and end, visited nodes are drawn with the software renderer (see Renderer.h)
// as if the picture were the window: a node's position is its place in the picture, origin
// bottom-left, y up. The pixels start transparent; the picture (rows from the top) is what the
// sprite shows and what the read-back and saving give.
#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Sprite.h"

namespace engine {

class Renderer;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    const char* kindName() const override { return "rendertexture"; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws a node (and its subtree) into the picture; only between begin and end.
    void visitNode(Node* node);
    void end();
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }
    int getVisitCount() const { return visits_; }

    int getPixelsWide() const { return image_.getWidth(); }
    int getPixelsHigh() const { return image_.getHeight(); }
    // A sprite child showing the picture (its texture is refreshed at `end`).
    Sprite* getSprite() const { return sprite_; }
    // A copy of the pixels.
    Image newImage() const { return image_; }
    // A new sprite showing a copy of the current picture, anchored like this texture's sprite.
    Sprite* newSpriteFromPicture() const;
    // Saves the picture into the writable folder (PNG or JPEG by the ending); names that would
    // leave the folder are refused.
    bool saveToFile(const std::string& fileName) const;

private:
    void refreshTexture();
    Image image_;
    Sprite* sprite_ = nullptr;
    bool drawing_ = false;
    int visits_ = 0;
    std::string key_;
    std::unique_ptr<Renderer> drawer_;  // while drawing
};

}  // namespace engine

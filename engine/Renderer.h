// The renderer of the scene graph.
//
// A Renderer draws into a picture of its own with pixman (its SIMD compositing: upright pictures
// are copied or blended as blits, scaled ones through pixman's scaling paths; turned ones are
// blended by the renderer's own nearest-pixel loop, to pixman's pixels, in bands of rows on worker
// threads), offscreen or for a window, whose surface `present` shows it in (SDL2). World
// space (points, origin bottom-left, y up) is mapped so that the view size fills the output.
//
// Nodes draw in the engine's drawing order with their full transform (anchor, scale, rotation,
// skew), with their displayed opacity and colour (cascading where a node asks for it): a pixel is
// drawn when its centre lies inside a piece, and pictures are sampled at the nearest pixel. The
// output holds what blending with straight alpha over it leaves (premultiplied colour). Sprites show their image; art without a file shows the registry's placeholder: a rectangle
// of its size and colour with the image's base name in small text. Labels (TrueType and bitmap
// fonts alike) are drawn with SDL2_ttf, from the label's font file when it is a font on disk, else
// the default font. Loading bars are cropped by percent in their direction; draw nodes, motion
// streaks and particles are drawn from their records; scroll views clip their content to the
// view; a grid node with a running tiles fade-out draws its subtree in tiles that vanish from
// the top-right corner as the effect's progress goes from 0 to 1.
//
// Main thread only (its worker threads touch only the output's pixels, between two calls of its
// own). A steady frame makes no heap allocation. Uploaded textures are cached by texture serial and text by its string, and
// dropped when they have not been drawn for a few seconds of frames. A turned picture drawn the
// same way (picture, colour, place to the sub-pixel) in two frames running is kept turned, and
// blended as a blit from then on until it changes (the same pixels as drawing it anew).
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"

struct SDL_Window;

namespace engine {

class Node;

struct RenderStats {
    int nodes = 0;      // nodes drawn (visible, opacity above 0)
    int batches = 0;    // compositing calls
    int triangles = 0;  // pieces drawn, a rectangle counting two
};

class Renderer {
public:
    // Draws for a window that the caller owns and keeps alive, at its size in pixels.
    explicit Renderer(SDL_Window* window);
    // Draws offscreen into a picture of width x height pixels; null (logged) on failure.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The world size that fills the output; until set, the output's size in pixels.
    void setViewSize(const Size& points);
    Size getViewSize() const;
    int getOutputWidth() const;
    int getOutputHeight() const;

    // Clears the whole output (clip ignored).
    void clear(const Color4B& color);
    // Clears to `background` and draws root and its subtree.
    void renderScene(Node* root, const Color4B& background = Color4B(0, 0, 0, 255));
    // Draws a node and its subtree with the world as its parent's space, over what is there.
    void drawSubtree(Node* node);
    // Shows what was drawn in the window (window renderers).
    void present();

    // The output's pixels (RGBA, rows from the top).
    Image readPixels();
    // Replaces the output's pixels with an image of the output's size (offscreen renderers only).
    bool writePixels(const Image& image);

    // Overlays in output pixels, origin top-left.
    void drawOverlayRect(const Rect& pixels, const Color4B& color);
    void drawOverlayText(const std::string& text, float x, float y, int pixelSize, const Color4B& color);

    const RenderStats& getLastStats() const;

    // The font used when a label's own font is not on disk; empty when no default font is installed.
    static const std::string& defaultFontPath();

    struct Impl;

private:
    Renderer();
    std::unique_ptr<Impl> d_;
};

// Renders root and its subtree offscreen into a picture of width x height pixels (1 point = 1
// pixel); an empty image when SDL fails.
Image renderToImage(Node* root, int width, int height, const Color4B& background = Color4B(0, 0, 0, 255));

// Writes a picture of the running scene at the director's window size to a filesystem path (PNG,
// or JPEG for ".jpg"/".jpeg"); missing parent folders are created. False with a message.
bool saveScreenshot(const std::string& path, std::string& error);

}  // namespace engine

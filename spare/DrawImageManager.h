// The painting managers' base: two caches of decoded pictures by file name (base pictures and
// the working copies that painting changes) and the painting settings. `DrawManager` is the
// singleton of the family.
//
// A picture is decoded on the first request for its name and kept for the rest of the run;
// later requests return the same image object. A file that cannot be decoded still gets its
// entry, an empty picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"

// The painting mode: 0 copy, 1 cover (soft circular brush), 2 clear (fixed-share blend).
using DRAWTYPE = int;

// One area to paint (pixel columns and rows inclusive).
struct DrawRect {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int centerX = 0;
    int centerY = 0;
    bool isCircle = false;
};

// One cached picture.
struct DrawImageIcon {
    std::string name;
    std::unique_ptr<engine::Image> image;
};

class DrawImageManager {
public:
    virtual ~DrawImageManager() = default;

    // The base picture / the working copy of `file`, from their separate caches.
    engine::Image* getInitImageIcon(std::string file);
    engine::Image* getDrawImageIcon(std::string file);

    virtual engine::Image* getInitImage() const { return initImage_; }
    virtual void setInitImage(engine::Image* i) { initImage_ = i; }
    virtual engine::Image* getDrawImage() const { return drawImage_; }
    virtual void setDrawImage(engine::Image* i) { drawImage_ = i; }
    virtual bool getIsAuto() const { return isAuto_; }
    virtual void setIsAuto(bool on) { isAuto_ = on; }
    virtual int getRadius() const { return radius_; }
    virtual void setRadius(int r) { radius_ = r; }
    virtual DRAWTYPE getDrawType() const { return drawType_; }
    virtual void setDrawType(DRAWTYPE t) { drawType_ = t; }
    virtual int getDrawLockNum() const { return drawLockNum_; }
    virtual void setDrawLockNum(int n) { drawLockNum_ = n; }

protected:
    DrawImageManager() = default;
    static engine::Image* lookup(std::vector<DrawImageIcon>& cache, const std::string& file);

    std::vector<DrawRect> drawRectList;
    std::vector<DrawImageIcon> initIconList;
    std::vector<DrawImageIcon> drawIconList;
    bool hasDrawn = false;

private:
    engine::Image* initImage_ = nullptr;
    engine::Image* drawImage_ = nullptr;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = 0;
    int drawLockNum_ = 0;
};

// Painting on pictures: brush strokes by copy, cover and clear, the flood fill, freehand lines and
// bites, on small fixture pictures drawn by rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "spare/ColorManager.h"
#include "spare/DrawLineManager.h"
#include "spare/DrawManager.h"
#include "spare/EatManager.h"
#include "tests/spare/SpareTest.h"

using namespace engine;

namespace {

const Color4B kRed{200, 0, 0, 255};
const Color4B kBlue{0, 0, 200, 255};
const Color4B kBlack{0, 0, 0, 255};
// The same blue with half the alpha. It shows that a fill compares alpha as well as colour, since
// this pixel must stay out of a blue region.
const Color4B kSoftBlue{0, 0, 200, 128};
const Color4B kClear{0, 0, 0, 0};
const Color4B kGreen{0, 180, 0, 255};
// Base and paint differ by 200 in each channel, which makes a blend easy to read: a quarter of the
// paint adds 50, and forty percent adds 80.
const Color4B kBase{10, 20, 30, 255};
const Color4B kPaint{210, 220, 230, 255};

// Whether the pixel at (x, y) was hit.
struct PixelCase {
    // In the sprite's coordinates, with y counted upwards, as the pixel helper of the fixture
    // expects them.
    int x, y;
    bool hit;
};

// Used in both directions, letters to pixels and pixels back to letters, so each colour may stand
// here only once. The lookup by letter throws for one that is not listed.
const std::map<char, Color4B> kPalette = {{'R', kRed},      {'B', kBlue},  {'k', kBlack}, {'s', kSoftBlue},
                                          {'.', kClear},    {'G', kGreen}, {'o', kBase},  {'p', kPaint}};

char nameOf(const Color4B& c) {
    for (const auto& [name, colour] : kPalette)
        if (colour == c) return name;
    // A colour outside the palette, such as a half-blended one, shows up as a question mark in a
    // failed comparison instead of passing for a neighbour.
    return '?';
}

// Every manager starts afresh with the director reset of each test.
class PaintingTest : public sparetest::SpareTest {
protected:

    // A picture from rows of palette letters, top row first.
    std::string rows(const std::string& name, const std::vector<std::string>& lines) {
        // Pixels are gathered row by row. The first row sets the width, so there has to be at
        // least one row and all rows need the same length.
        std::vector<Color4B> px;
        for (const auto& line : lines)
            for (char c : line) px.push_back(kPalette.at(c));
        return testsupport::writePicture(name, static_cast<int>(lines[0].size()), static_cast<int>(lines.size()), px);
    }
    // A picture of one colour.
    std::string plain(const std::string& name, int w, int h, const Color4B& c) { return testsupport::writePicture(name, w, h, {c}); }

    // A sprite of the picture with its own coordinates equal to window coordinates.
    Sprite* spriteOf(const std::string& file) {
        Sprite* s = Sprite::create(file);
        // With the anchor and the position at the corner, a touch point in the window is also the
        // point in the picture, and the tests need no conversion.
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        host->addChild(s);
        return s;
    }

    // A base picture and a paint picture of the same size, a sprite showing the base, the manager.
    struct Canvas {
        // The tests unpack this by position, so the order of the members is part of its use: base,
        // paint, sprite, manager, image.
        std::string base, paint;
        Sprite* sprite;
        DrawManager* d;
        Image* img;  // the base picture as the manager paints it
    };
    // Both files are written before the sprite and the manager load them. The image pointer stays
    // good across later strokes and clears, because the manager reloads into the same object.
    Canvas canvas(int w, int h) {
        Canvas c;
        c.base = plain("base.png", w, h, kBase);
        c.paint = plain("paint.png", w, h, kPaint);
        c.sprite = spriteOf(c.base);
        c.d = DrawManager::getInstance();
        c.img = c.d->getInitImageIcon(c.base);
        return c;
    }

    // The picture as rows of palette letters, top row first.
    static std::vector<std::string> lettersOf(const Image& img) {
        std::vector<std::string> out;
        for (int y = 0; y < img.getHeight(); ++y) {
            std::string line;
            // Read from the top row down, the same order in which the pictures are written, so a
            // result can be compared directly with rows of letters.
            for (int x = 0; x < img.getWidth(); ++x) line += nameOf(img.getPixel(x, y));
            out.push_back(line);
        }
        return out;
    }
    // The pixel at (x, y) in a sprite's own coordinates (y up).
    static Color4B at(const Image& img, int x, int y) { return img.getPixel(x, img.getHeight() - 1 - y); }
    // The half moves the point to the middle of the pixel: pixel (4, 3) gives (4.5, 3.5), well
    // away from the borders where a rounding step could pick a neighbour.
    static Vec2 centreOf(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }
};

// ---- flood fill ----

TEST_F(PaintingTest, FillPaintsTheRegionUpToItsBordersWithoutWrappingAcrossTheEdge) {
    // Read as one run of pixels, the last blue of the second row (index 11) is followed directly
    // by the blue at the start of the third (index 12). A fill that steps by index alone would
    // leak there.
    std::string file = rows("fill.png", {"RRRkBB",
                                         "RRRkBB",
                                         "BRRkBs",
                                         "BRRkBB"});
    Sprite* sprite = spriteOf(file);
    Texture2D* before = sprite->getTexture();
    ColorManager* c = ColorManager::getInstance();
    c->addColorImage(sprite, file);
    // Registering the picture only prepares the fill. The sprite keeps its texture until something
    // is painted.
    EXPECT_EQ(sprite->getTexture(), before);  // only a fill changes it

    // The blue region touches the right edge one row above the blue in the left column: no leak.
    c->drawColor(centreOf(4, 3), Color3B(0, 180, 0));
    // The half-transparent blue in the third row keeps its letter, and so do the blue pixels in
    // the left column, which touch the region only across the edge.
    EXPECT_EQ(lettersOf(*c->getColorImage()), (std::vector<std::string>{"RRRkGG",
                                                                        "RRRkGG",
                                                                        "BRRkGs",
                                                                        "BRRkGG"}));
    EXPECT_NE(sprite->getTexture(), before);
    EXPECT_EQ(sprite->getTexture()->getImage().getPixel(5, 3).g, 180);

    // The red region reaches the bottom row.
    c->drawColor(centreOf(1, 1), Color3B(0, 180, 0));
    // The second fill works on the result of the first, so the green on the right is still there.
    EXPECT_EQ(lettersOf(*c->getColorImage()), (std::vector<std::string>{"GGGkGG",
                                                                        "GGGkGG",
                                                                        "BGGkGs",
                                                                        "BGGkGG"}));
}

// What a fill from (x, y) (y up) must paint, worked out on the letters: a plain breadth-first
// walk over four neighbours of the start pixel's letter, from the start pixel's neighbours.
std::vector<std::string> expectedFill(std::vector<std::string> grid, int x, int y, char paint) {
    const int w = static_cast<int>(grid[0].size()), h = static_cast<int>(grid.size());
    // Turns the y-up point into a row counted from the top. It returns a reference, so the same
    // helper serves for reading and painting.
    auto cell = [&](int cx, int cy) -> char& { return grid[static_cast<size_t>(h - 1 - cy)][static_cast<size_t>(cx)]; };
    // Copied by value before anything is painted, because the start cell itself changes later and
    // the comparison needs its old letter.
    const char region = cell(x, y);
    // The start cell is not queued. It is painted only when one of its neighbours belongs to the
    // region and leads back to it, so a region of a single pixel stays as it is.
    std::vector<std::pair<int, int>> queue = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    // Walked by index because the queue grows inside the loop, which would invalidate iterators.
    // Painted cells no longer match the region's letter, so the walk ends, provided the paint
    // differs from that letter.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        auto [cx, cy] = queue[i];
        // The bounds come first, since the cell lookup must not be reached with a point outside
        // the grid.
        if (cx < 0 || cy < 0 || cx >= w || cy >= h || cell(cx, cy) != region) continue;
        cell(cx, cy) = paint;
        for (auto next : {std::pair{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}}) queue.push_back(next);
    }
    return grid;
}

// These shapes need the fill to turn corners and to come back in the opposite direction. A scan
// that goes only up and down from the start, or handles one run per row, would miss an arm.
TEST_F(PaintingTest, FillReachesEveryArmOfShapesThatAreNotConvex) {
    const std::vector<std::string> u = {"RRkkRR",
                                        "RRkkRR",
                                        "RRkkRR",
                                        "RRRRRR",
                                        "kkkkkk",
                                        "BBBBBB"};
    const std::vector<std::string> upsideDownU = {"RRRRRR", "RkkkkR", "RkBBkR", "RkBBkR"};
    const std::vector<std::string> comb = {"RkRkRkRkR",
                                           "RkRkRkRkR",
                                           "RRRRRRRRR",
                                           "kRkRkRkRk",
                                           "kRkRkRkRk"};
    // One red path winds inwards around a single blue pixel. Starting from either end, the fill
    // has to follow all of its turns.
    const std::vector<std::string> spiral = {"RRRRRRRRRRR",
                                             "kkkkkkkkkkR",
                                             "RRRRRRRRRkR",
                                             "RkkkkkkkRkR",
                                             "RkRRRRRkRkR",
                                             "RkRkBkRkRkR",
                                             "RkRkRkRkRkR",
                                             "RkRkRRRkRkR",
                                             "RkRkkkkkRkR",
                                             "RkRRRRRRRkR",
                                             "RkkkkkkkkkR",
                                             "RRRRRRRRRRR"};
    struct Case {
        const char* what;
        const std::vector<std::string>* shape;
        int x, y;  // the start pixel, y up
    } cases[] = {
        {"U from its base", &u, 2, 2},      {"U from its left arm", &u, 0, 5},  {"U from its right arm", &u, 5, 4},
        {"upside-down U from its top", &upsideDownU, 3, 3},                    {"upside-down U from an arm", &upsideDownU, 5, 0},
        {"comb from its back", &comb, 4, 2}, {"comb from a tooth", &comb, 1, 0}, {"comb from the last tooth", &comb, 8, 4},
        {"spiral from outside", &spiral, 0, 11}, {"spiral from its heart", &spiral, 4, 5},
        {"a one-pixel region inside the spiral", &spiral, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes its shape under the same name, so a picture kept from the case before
        // would give the wrong letters.
        std::string file = rows("shape.png", *c.shape);
        ColorManager* fill = ColorManager::getInstance();
        fill->addColorImage(spriteOf(file), file);
        fill->drawColor(centreOf(c.x, c.y), Color3B(0, 180, 0));
        // The expected picture is worked out separately on the letters, so the same rule is
        // checked by two different routes.
        EXPECT_EQ(lettersOf(*fill->getColorImage()), expectedFill(*c.shape, c.x, c.y, 'G'));
    }
}

TEST_F(PaintingTest, FilledRegionCanBeFilledAgainWithAnotherColour) {
    std::string file = rows("again.png", {"RRkRR", "RRkRR"});
    ColorManager* c = ColorManager::getInstance();
    c->addColorImage(spriteOf(file), file);
    c->drawColor(centreOf(0, 0), Color3B(0, 180, 0));
    // Starts from another pixel of the region that is now green. The fill has to read the painted
    // picture and forget which pixels it visited the first time, or nothing would turn blue.
    c->drawColor(centreOf(1, 1), Color3B(0, 0, 200));
    // The outline keeps the right half red; every mark is cleared.
    EXPECT_EQ(lettersOf(*c->getColorImage()), (std::vector<std::string>{"BBkRR", "BBkRR"}));
}

TEST_F(PaintingTest, StartTestRefusesPointsOutsideThePictureAndBlack) {
    std::string file = rows("start.png", {"RRRkBB", "RRRkBB", "BRRkBs", "BRRkBB"});
    ColorManager* c = ColorManager::getInstance();
    c->addColorImage(spriteOf(file), file);
    struct Case {
        int x, y;
        bool ok;
    } cases[] = {{0, 0, true}, {5, 3, true}, {6, 0, false}, {6, 1, false}, {0, 4, false},
                 {-1, 0, false}, {0, -1, false}, {3, 2, false}};
    for (const Case& k : cases) EXPECT_EQ(c->onClickColor(k.x, k.y), k.ok) << k.x << "," << k.y;
    EXPECT_TRUE(c->onClickColor(0, 0));
    // An accepted start also records the colour found there, here the blue in the bottom left
    // corner.
    EXPECT_EQ(c->getSeedColor(), Color3B(0, 0, 200));

    // A start on black or outside changes neither the picture nor the texture.
    Sprite* sprite = spriteOf(file);
    c->addColorImage(sprite, file);
    Texture2D* before = sprite->getTexture();
    // One start on the outline and one just past the right edge. Neither may build a new texture.
    c->drawColor(centreOf(3, 1), Color3B(0, 180, 0));
    c->drawColor({6.5f, 1.5f}, Color3B(0, 180, 0));
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(lettersOf(*c->getColorImage())[0], "RRRkBB");
}

TEST_F(PaintingTest, SinglePixelRegionIsNotFilled) {
    std::string file = rows("single.png", {"kkk", "kRk", "kkk"});
    ColorManager* c = ColorManager::getInstance();
    c->addColorImage(spriteOf(file), file);
    // The middle pixel has only black neighbours, so the fill finds nowhere to go and the start
    // pixel is left red.
    c->drawColor(centreOf(1, 1), Color3B(0, 180, 0));
    EXPECT_EQ(lettersOf(*c->getColorImage()), (std::vector<std::string>{"kkk", "kRk", "kkk"}));
}

TEST_F(PaintingTest, CircleFillColoursTheRegionsOnBothSidesOfANearBoundary) {
    // Thirty pixels wide and split after the fifteenth, so the boundary lies between x = 14 and x
    // = 15.
    std::vector<std::string> lines(10, std::string(15, 'R') + std::string(15, 'B'));
    std::string file = rows("circle.png", lines);
    ColorManager* c = ColorManager::getInstance();
    c->addColorImage(spriteOf(file), file);
    // The centre is in the red half, two pixels from the first blue column. One call has to fill
    // both halves completely, not just the part inside the circle.
    c->drawCircleColor(centreOf(13, 5), Color3B(0, 180, 0));
    EXPECT_EQ(lettersOf(*c->getColorImage()), std::vector<std::string>(10, std::string(30, 'G')));
}

TEST_F(PaintingTest, FillOfAPictureThatFailedToDecodeDoesNothing) {
    Sprite* sprite = spriteOf(plain("some.png", 4, 4, kRed));
    ColorManager* c = ColorManager::getInstance();
    // The picture does not exist, so there is nothing to fill. The sprite is a real one, so a
    // changed texture would be noticed.
    c->addColorImage(sprite, "missing.png");
    Texture2D* before = sprite->getTexture();
    c->drawColor(centreOf(1, 1), Color3B(0, 180, 0));
    c->drawCircleColor(centreOf(1, 1), Color3B(0, 180, 0));
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_FALSE(c->onClickColor(0, 0));
}

// ---- brush strokes ----

TEST_F(PaintingTest, CopyBrushPaintsStrictlyInsideTheCircle) {
    auto [base, paint, sprite, d, img] = canvas(40, 40);
    // Sets the last touch point, from which the next step continues.
    d->onDrawBegan(centreOf(20, 20));
    d->drawImage(sprite, centreOf(20, 20), base, paint, 0, 3, false);
    // The limit is strict. (22, 22) is about 2.83 from the centre and is painted, while (23, 20)
    // is exactly 3 away and is not.
    const PixelCase cases[] = {{20, 20, true}, {22, 22, true}, {18, 18, true}, {23, 20, false}, {20, 17, false}, {22, 23, false}};
    for (const PixelCase& k : cases) EXPECT_EQ(at(*img, k.x, k.y) == kPaint, k.hit) << k.x << "," << k.y;
    int painted = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) painted += at(*img, x, y) == kPaint;
    // Offsets from -2 to 2 in both directions all lie inside radius 3, the corners included, so
    // the area is a full 5 x 5 square.
    EXPECT_EQ(painted, 25);
    EXPECT_EQ(d->getLastPoint(), centreOf(20, 20));
}

TEST_F(PaintingTest, JoinFlagJoinsTheTouchPointsWithBands) {
    auto [base, paint, sprite, d, img] = canvas(40, 40);
    d->onDrawBegan(centreOf(5, 20));
    d->drawImage(sprite, centreOf(30, 20), base, paint, 0, 2, false);
    EXPECT_NE(at(*img, 15, 20), kPaint);  // two separate circles
    EXPECT_NE(at(*img, 5, 20), kPaint);

    d->clearDrawImage(base);
    // The first stroke moved the last point to (30, 20). Without a new beginning the joined stroke
    // would have no length.
    d->onDrawBegan(centreOf(5, 20));
    d->drawImage(sprite, centreOf(30, 20), base, paint, 0, 2, true);
    for (int x = 5; x <= 30; ++x) EXPECT_EQ(at(*img, x, 20), kPaint) << x;
    // Radius 2 gives the rows from 18 to 22, five in all.
    EXPECT_EQ(at(*img, 15, 22), kPaint);  // the band is 2 r + 1 high
    EXPECT_NE(at(*img, 15, 23), kPaint);
    // The stroke begins at x = 5, and 5 less is the left column. At the other end 30 + 5 = 35, so
    // 36 is already clear.
    EXPECT_EQ(at(*img, 0, 20), kPaint);   // copy bands reach 5 along the path
    EXPECT_NE(at(*img, 36, 20), kPaint);

    // A mostly vertical path; the first band lies at the start point.
    d->clearDrawImage(base);
    d->onDrawBegan(centreOf(20, 30));
    d->drawImage(sprite, centreOf(22, 5), base, paint, 2, 1, true);
    // The path moves 2 columns over 25 rows, and the whole-number division gives the column for
    // each row: 20 at y = 30, 21 at y = 17 and 22 at y = 5. This brush only blends, so the check
    // is for any change from the base.
    for (int y = 5; y <= 30; ++y) EXPECT_NE(at(*img, 20 + (30 - y) * 2 / 25, y), kBase) << y;
}

TEST_F(PaintingTest, CoverBrushIsFullAtTheCentreAndFadesTowardsTheRim) {
    auto [base, paint, sprite, d, img] = canvas(40, 40);
    d->onDrawBegan(centreOf(20, 20));
    d->drawImage(sprite, centreOf(20, 20), base, paint, 1, 4, false);
    EXPECT_EQ(at(*img, 20, 20), kPaint);
    // Distance 3 = radius - 1: a quarter of the paint.
    EXPECT_EQ(at(*img, 23, 20), Color4B(60, 70, 80, 255));
    EXPECT_EQ(at(*img, 20, 17), Color4B(60, 70, 80, 255));
    EXPECT_EQ(at(*img, 24, 20), kBase);
}

TEST_F(PaintingTest, ClearBrushMovesFortyPercentPerPassAndConverges) {
    auto [base, paint, sprite, d, img] = canvas(20, 20);
    d->onDrawBegan(centreOf(10, 10));
    d->drawImage(sprite, centreOf(10, 10), base, paint, 2, 3, false);
    // Forty percent of the remaining distance: 10 + 0.4 x 200 = 90.
    EXPECT_EQ(at(*img, 10, 10), Color4B(90, 100, 110, 255));
    // Every pass covers forty percent of what is left, so the colour approaches the paint without
    // passing it. The bounds below leave room for rounding to whole numbers, which can stop it
    // slightly short.
    for (int i = 0; i < 30; ++i) d->drawImage(sprite, centreOf(10, 10), base, paint, 2, 3, false);
    Color4B c = at(*img, 10, 10);
    EXPECT_GE(c.r, 208);
    EXPECT_LE(c.r, 210);
    EXPECT_GE(c.b, 228);
}

TEST_F(PaintingTest, TextureFollowsOnEveryThirdStepThatPaints) {
    auto [base, paint, sprite, d, img] = canvas(40, 40);
    d->onDrawBegan(centreOf(5, 5));
    // Holds a reference to each texture. If an old one were freed, a new one could get the same
    // address and the comparisons would see no change.
    std::vector<RefPtr<Texture2D>> shown{sprite->getTexture()};
    for (int i = 1; i <= 6; ++i) {
        d->drawImage(sprite, centreOf(5 * i, 5), base, paint, 0, 2, false);
        shown.push_back(sprite->getTexture());
    }
    EXPECT_EQ(shown[1].get(), shown[0].get());
    EXPECT_EQ(shown[2].get(), shown[0].get());
    EXPECT_NE(shown[3].get(), shown[0].get());  // third step
    // The third step was centred at x = 15 and is in the new texture. x = 20 belongs to the fourth
    // step and cannot be there yet.
    EXPECT_EQ(at(shown[3]->getImage(), 15, 5), kPaint);
    EXPECT_NE(at(shown[3]->getImage(), 20, 5), kPaint);
    EXPECT_EQ(shown[4].get(), shown[3].get());
    EXPECT_EQ(shown[5].get(), shown[3].get());  // lifting here would leave steps 4 and 5 unseen
    EXPECT_NE(shown[6].get(), shown[3].get());
    EXPECT_EQ(sprite->getFileName(), base);

    // Steps outside the picture paint nothing and keep counting; the next step that paints shows.
    for (int i = 0; i < 4; ++i) d->drawImage(sprite, {500, 500}, base, paint, 0, 2, false);
    EXPECT_EQ(sprite->getTexture(), shown[6].get());
    // The four empty steps were counted although nothing was shown. The count is then past three,
    // so the next step that paints shows at once and resets it.
    EXPECT_EQ(d->getDrawLockNum(), 4);
    d->drawImage(sprite, centreOf(30, 30), base, paint, 0, 2, false);
    EXPECT_NE(sprite->getTexture(), shown[6].get());
    EXPECT_EQ(d->getDrawLockNum(), 0);
}

TEST_F(PaintingTest, ClearAndPaintAllReloadTheBasePicture) {
    auto [base, paint, sprite, d, img] = canvas(20, 20);
    d->onDrawBegan(centreOf(5, 5));
    // Two steps use up two of the three turns, so that the stroke after the clearing is the one
    // that builds the texture. Clearing the picture therefore does not restart the count.
    d->drawImage(sprite, centreOf(5, 5), base, paint, 0, 2, false);
    d->drawImage(sprite, centreOf(5, 5), base, paint, 0, 2, false);
    d->clearDrawImage(base);
    EXPECT_EQ(d->getInitImageIcon(base), img);  // same cached object, reloaded
    EXPECT_EQ(at(*img, 5, 5), kBase);
    d->drawImage(sprite, centreOf(15, 15), base, paint, 0, 2, false);  // the rebuild turn
    const Image& shown = sprite->getTexture()->getImage();
    // The old stroke must be gone from what is shown as well as from the image in memory.
    EXPECT_EQ(at(shown, 5, 5), kBase);
    EXPECT_EQ(at(shown, 15, 15), kPaint);

    // Replaces the whole picture with the paint, including the parts no brush has touched.
    d->drawImageAll(base, paint);
    EXPECT_EQ(lettersOf(*img), std::vector<std::string>(20, std::string(20, 'p')));
}

TEST_F(PaintingTest, StrokesStayInsideThePictureAndReachItsBottomRow) {
    auto [base, paint, sprite, d, img] = canvas(10, 10);
    d->onDrawBegan(centreOf(9, 5));
    // The circle reaches to x = 11 in a picture that ends at 9. Written by index, the surplus
    // would appear in the left columns of the next row.
    d->drawImage(sprite, centreOf(9, 5), base, paint, 0, 3, false);  // at the right edge
    for (int y = 0; y < 10; ++y) EXPECT_EQ(at(*img, 0, y), kBase) << y;  // no wrap into the left column
    EXPECT_EQ(at(*img, 9, 5), kPaint);

    // With radius 1 only the centre pixel lies strictly inside, so the check aims at exactly that
    // one.
    d->drawImage(sprite, centreOf(5, 0), base, paint, 0, 1, false);
    EXPECT_EQ(img->getPixel(5, 9), kPaint);  // sprite row 0 is the picture's bottom row
}

TEST_F(PaintingTest, StepWithoutSpriteOrRadiusDoesNothing) {
    auto [base, paint, sprite, d, img] = canvas(10, 10);
    d->onDrawBegan(centreOf(5, 5));
    // More than three rounds, so that a step that was counted by mistake would show in the
    // counter. The last point stays at (5, 5) too, although the calls without a sprite pass (6,
    // 6).
    for (int i = 0; i < 4; ++i) {
        d->drawImage(sprite, centreOf(5, 5), base, paint, 1, 0, true);  // radius 0 would divide by zero
        d->drawImage(nullptr, centreOf(6, 6), base, paint, 0, 2, true);
    }
    EXPECT_EQ(d->getDrawLockNum(), 0);
    EXPECT_EQ(d->getLastPoint(), centreOf(5, 5));
    EXPECT_EQ(at(*d->getInitImageIcon(base), 5, 5), kBase);

    // Missing pictures paint nothing and fail nowhere; other modes paint nothing.
    d->drawImage(sprite, centreOf(5, 5), "missing.png", paint, 0, 2, true);
    d->drawImage(sprite, centreOf(5, 5), base, "missing.png", 1, 2, true);
    d->drawImage(sprite, centreOf(5, 5), base, paint, 7, 2, true);
    EXPECT_EQ(at(*d->getInitImageIcon(base), 5, 5), kBase);
}

// ---- lines ----

TEST_F(PaintingTest, LinesAreDrawnInTheDrawingNodesParentCoordinates) {
    DrawLineManager* l = DrawLineManager::getInstance();
    l->onDrawBegin({10, 10});  // no node yet: nothing
    l->onDrawMove({20, 20}, 4, Color4F(1, 0, 0, 1));

    Node* paper = Node::create();
    // The offset makes window and parent coordinates differ, so a missing conversion would show in
    // each segment.
    paper->setPosition(100, 50);
    host->addChild(paper);
    l->addDraw(paper);
    DrawNode* node = l->getDrawNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getParent(), paper);
    EXPECT_EQ(node->getLineWidth(), 2);

    // The touch at (110, 60) becomes (10, 10) in the parent. No stroke has begun since the node
    // was added, so the line starts at the origin. The radius is half the width: 6 gives 3.
    l->onDrawMove({110, 60}, 6, Color4F(1, 0, 0, 1));  // from (0, 0) of the parent
    l->onDrawBegin({200, 150});
    l->onDrawMove({210, 160}, 8, Color4F(0, 0, 1, 0.5f));
    ASSERT_EQ(node->getSegments().size(), 2u);
    EXPECT_EQ(node->getSegments()[0].from, Vec2(0, 0));
    EXPECT_EQ(node->getSegments()[0].to, Vec2(10, 10));
    EXPECT_EQ(node->getSegments()[0].radius, 3);
    EXPECT_EQ(node->getSegments()[1].from, Vec2(100, 100));
    EXPECT_EQ(node->getSegments()[1].to, Vec2(110, 110));
    EXPECT_EQ(node->getSegments()[1].color, Color4F(0, 0, 1, 0.5f));
    // The node keeps the width of the latest line, while each segment has its own radius.
    EXPECT_EQ(node->getLineWidth(), 8);
    EXPECT_EQ(l->getLastPoint(), Vec2(110, 110));

    // Removing the drawing detaches the node, and this reference keeps it alive for the checks on
    // its parent and its segments.
    RefPtr<DrawNode> keep(node);
    l->removeDraw();
    EXPECT_EQ(l->getDrawNode(), nullptr);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(node->getSegments().empty());
    // A second removal finds no node and has to be harmless.
    l->removeDraw();
}

// ---- bites ----

TEST_F(PaintingTest, BitesEraseACircleAndAddUpUntilTheFileIsReloaded) {
    std::string file = plain("cookie.png", 20, 20, kRed);
    Sprite* sprite = spriteOf(file);
    EatManager* e = EatManager::getInstance();
    Touch touch(0, centreOf(10, 10));
    // The touch is built by hand. Its window point is also the point in the sprite, because the
    // fixture puts the sprite at the corner.
    e->onClick(&touch, 3, sprite);
    Image* img = e->getEatImage();
    // The reach is not the same on all sides. At distance 3 the pixel to the right is erased and
    // the one below is not, so a change of the comparison would show here.
    const PixelCase cases[] = {{10, 10, true}, {12, 12, true}, {13, 10, true}, {14, 10, false}, {10, 7, false}};
    for (const PixelCase& k : cases) EXPECT_EQ(at(*img, k.x, k.y) == kClear, k.hit) << k.x << "," << k.y;
    EXPECT_EQ(at(sprite->getTexture()->getImage(), 10, 10), kClear);
    EXPECT_EQ(sprite->getFileName(), file);

    Touch second(0, centreOf(3, 3));
    // The second bite goes into the same image, not into a fresh copy of the file, so the texture
    // has to show both holes.
    e->onClick(&second, 2, sprite);
    EXPECT_EQ(at(sprite->getTexture()->getImage(), 10, 10), kClear);  // the first bite stays
    EXPECT_EQ(at(sprite->getTexture()->getImage(), 3, 3), kClear);

    Texture2D* before = sprite->getTexture();
    e->clearDrawImage(file);
    // The image is reloaded in place, so the pointer taken earlier sees the red again while the
    // sprite still shows the bites.
    EXPECT_EQ(at(*img, 10, 10), kRed);
    EXPECT_EQ(sprite->getTexture(), before);  // shown from the next bite on
}

TEST_F(PaintingTest, BitesAtTheEdgesEraseOnlyInsideThePicture) {
    std::string file = plain("edge.png", 20, 20, kRed);
    Sprite* sprite = spriteOf(file);
    EatManager* e = EatManager::getInstance();
    Touch none(0, centreOf(10, 10));
    // A radius of 0 erases nothing, not even the centre, but it does load the picture for the
    // checks.
    e->onClick(&none, 0, sprite);
    for (const auto& line : lettersOf(*e->getEatImage())) EXPECT_EQ(line, std::string(20, 'R'));

    Touch right(0, centreOf(19, 10));
    // Reaches to x = 23 in a picture that ends at 19. Written by index, the surplus would clear
    // pixels in the left columns.
    e->onClick(&right, 4, sprite);
    Touch corner(0, {0.5f, 0.5f});
    e->onClick(&corner, 4, sprite);
    const Image& img = *e->getEatImage();
    // Exactly one of the two must hold for each row: the corner bite clears the left column from y
    // = 0 to y = 4, and every row above it stays red.
    for (int y = 0; y < 20; ++y) EXPECT_NE(at(img, 0, y) == kClear, y > 4) << y;  // no wrap from the right
    EXPECT_EQ(at(img, 19, 10), kClear);
    EXPECT_EQ(at(img, 0, 0), kClear);
    EXPECT_EQ(at(img, 4, 0), kClear);
    // Offset (4, 3) is 5 away from the corner pixel, outside the radius of 4.
    EXPECT_EQ(at(img, 4, 3), kRed);
    // One column past either side. The calls have to return without writing, since an index worked
    // out from them would belong to another row.
    e->onChangeRGB(20, 0);  // outside: nothing
    e->onChangeRGB(-1, 5);
    EXPECT_EQ(at(img, 0, 1), kClear);
    EXPECT_EQ(at(img, 5, 5), kRed);
}

}  // namespace

// Fixture scenes drawn offscreen (software renderer on a surface, no display) and checked at
// chosen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/ImageRegistry.h"
#include "engine/Label.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/RendererImpl.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kW = 200, kH = 100;
const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

// Placeholders carry a frame and their name in the middle: sample away from both.
const char* kRegistry = R"({
  "images": {
    "red.png":   {"size": [60, 60], "color": "#ff0000"},
    "blue.png":  {"size": [60, 60], "color": "#0000ff"},
    "white.png": {"size": [60, 60], "color": "#ffffff"},
    "bar.png":   {"size": [100, 20], "color": "#00ff00"},
    "wide.png":  {"size": [200, 100], "color": "#ff0000"},
    "big.png":   {"size": [400, 400], "color": "#ffffff"}
  }
})";

class RenderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineTest::SetUp();
        FileUtils::getInstance()->resetToDefaults();
        ImageRegistry::getInstance()->clear();
        ASSERT_TRUE(ImageRegistry::getInstance()->loadFromString(kRegistry));
        director()->setWinSize({kW, kH});
    }
    void TearDown() override {
        EngineTest::TearDown();
        ImageRegistry::getInstance()->clear();
    }

    Image draw() {
        Image img = renderToImage(scene(), kW, kH, kBlack);
        EXPECT_EQ(img.getWidth(), kW);
        return img;
    }
    // The pixel under a world point (origin bottom-left, y up).
    static Color4B at(const Image& img, float x, float y) {
        return img.getPixel(static_cast<int>(x), img.getHeight() - 1 - static_cast<int>(y));
    }
    Sprite* sprite(const char* file, float x, float y, Node* parent = nullptr) {
        Sprite* s = Sprite::create(file);
        s->setPosition(x, y);
        (parent ? parent : scene())->addChild(s);
        return s;
    }
};

::testing::AssertionResult near(const Color4B& got, const Color4B& want, int tol = 3) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

TEST_F(RenderTest, SpriteShowsItsPlaceholderColourSizeAndName) {
    sprite("red.png", 50, 50);  // covers 20..80 x 20..80
    Image img = draw();
    EXPECT_TRUE(near(at(img, 30, 30), kRed));
    EXPECT_TRUE(near(at(img, 75, 70), kRed));
    EXPECT_TRUE(near(at(img, 85, 50), kBlack));
    EXPECT_TRUE(near(at(img, 50, 15), kBlack));
    // The base name is written in the middle in a contrasting colour.
    int ink = 0;
    for (int x = 25; x < 75; ++x)
        for (int y = 44; y < 56; ++y)
            if (at(img, x, y).g > 128) ++ink;
    EXPECT_GT(ink, 10);
}

TEST_F(RenderTest, ColourTintsAndCascadesWhereAsked) {
    Node* parent = Node::create();
    parent->setColor({0, 0, 255});
    scene()->addChild(parent);
    Sprite* plain = sprite("white.png", 40, 50, parent);  // parent does not cascade
    plain->setColor({0, 255, 0});
    Node* cascading = Node::create();
    cascading->setColor({255, 0, 0});
    cascading->setCascadeColorEnabled(true);
    scene()->addChild(cascading);
    Sprite* tinted = sprite("white.png", 150, 50, cascading);
    tinted->setColor({255, 255, 0});  // yellow x red = red
    Image img = draw();
    EXPECT_TRUE(near(at(img, 25, 30), kGreen));
    EXPECT_TRUE(near(at(img, 135, 30), kRed));
}

TEST_F(RenderTest, OpacityBlendsAndCascades) {
    struct Case {
        uint8_t parentOpacity;
        bool cascade;
        uint8_t ownOpacity;
        Color4B want;  // red drawn over blue
    };
    const Case cases[] = {
        {255, false, 255, kRed},
        {255, false, 128, {128, 0, 127, 255}},
        {128, false, 255, kRed},             // not cascading: the child keeps its own opacity
        {128, true, 255, {128, 0, 127, 255}},
        {128, true, 128, {64, 0, 191, 255}},  // 128 x 128 / 255 = 64
        {255, false, 0, kBlue},
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        sprite("blue.png", 50, 50);
        Node* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeOpacityEnabled(c.cascade);
        scene()->addChild(parent);
        sprite("red.png", 50, 50, parent)->setOpacity(c.ownOpacity);
        Image img = draw();
        EXPECT_TRUE(near(at(img, 30, 30), c.want))
            << "parent " << int(c.parentOpacity) << " cascade " << c.cascade << " own " << int(c.ownOpacity);
    }
}

TEST_F(RenderTest, RotatedNodeTurnsClockwise) {
    Sprite* bar = sprite("bar.png", 100, 50);  // 100 x 20
    Image flat = draw();
    EXPECT_TRUE(near(at(flat, 140, 50), kGreen));
    EXPECT_TRUE(near(at(flat, 100, 80), kBlack));
    bar->setRotation(90);
    Image turned = draw();
    EXPECT_TRUE(near(at(turned, 100, 90), kGreen));
    EXPECT_TRUE(near(at(turned, 100, 10), kGreen));
    EXPECT_TRUE(near(at(turned, 140, 50), kBlack));
    // 45 degrees clockwise: the right end goes down-right.
    bar->setRotation(45);
    Image diagonal = draw();
    EXPECT_TRUE(near(at(diagonal, 130, 20), kGreen));
    EXPECT_TRUE(near(at(diagonal, 130, 80), kBlack));
}

TEST_F(RenderTest, SkewedNodeLeansItsYAxis) {
    Sprite* s = sprite("white.png", 50, 20);
    s->setAnchorPoint({0, 0});  // covers 50..110 x 20..80 unskewed
    Image straight = draw();
    EXPECT_TRUE(near(at(straight, 53, 75), kWhite));
    EXPECT_TRUE(near(at(straight, 125, 55), kBlack));
    s->setRotationSkewX(45);  // the y axis turns 45 degrees clockwise: the top edge moves right and down
    Image skewed = draw();
    EXPECT_TRUE(near(at(skewed, 53, 75), kBlack));
    EXPECT_TRUE(near(at(skewed, 125, 55), kWhite));  // local (22, 49.5)
    EXPECT_TRUE(near(at(skewed, 60, 22), kWhite));   // the bottom edge stays
}

TEST_F(RenderTest, LabelTextIsDrawnInItsColourInsideItsBox) {
    ASSERT_FALSE(Renderer::defaultFontPath().empty()) << "fonts-dejavu-core is needed";
    Label* l = Label::createWithTTF("HELLO", "fonts/missing.ttf", 30);
    l->setTextColor({255, 0, 0, 255});
    l->setPosition(100, 50);
    scene()->addChild(l);
    Image img = draw();
    Rect box = l->getBoundingBox();
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Color4B c = at(img, x, y);
            bool lit = c.r > 128;
            EXPECT_LT(c.g + c.b, 40) << "text pixels are red";
            Rect grown(box.minX() - 3, box.minY() - 3, box.size.width + 6, box.size.height + 6);
            if (lit) (grown.containsPoint({x + 0.5f, y + 0.5f}) ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    Label* bm = Label::createWithBMFont("fonts/score.fnt", "88", 30);  // no such file: default font
    bm->setPosition(40, 50);
    scene()->addChild(bm);
    Image both = draw();
    int lit = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 20; x < 60; ++x) lit += at(both, x, y).g > 128;
    EXPECT_GT(lit, 30);
}

TEST_F(RenderTest, LoadingBarIsCroppedInItsDirection) {
    LoadingBar* bar = LoadingBar::create("bar.png", 30);  // 100 x 20 at 50..150 x 40..60
    bar->setPosition(100, 50);
    scene()->addChild(bar);
    Image left = draw();
    EXPECT_TRUE(near(at(left, 55, 45), kGreen));
    EXPECT_TRUE(near(at(left, 77, 45), kGreen));
    EXPECT_TRUE(near(at(left, 83, 45), kBlack));
    EXPECT_TRUE(near(at(left, 145, 45), kBlack));
    bar->setDirection(LoadingBar::Direction::Right);
    Image right = draw();
    EXPECT_TRUE(near(at(right, 55, 45), kBlack));
    EXPECT_TRUE(near(at(right, 117, 45), kBlack));
    EXPECT_TRUE(near(at(right, 123, 45), kGreen));
    EXPECT_TRUE(near(at(right, 145, 45), kGreen));
    bar->setPercent(0);
    Image empty = draw();
    EXPECT_TRUE(near(at(empty, 145, 45), kBlack));
}

TEST_F(RenderTest, EqualZDrawsInArrivalOrderAndNegativeZUnderTheParent) {
    Sprite* red = sprite("red.png", 50, 50);
    sprite("blue.png", 70, 50);  // overlaps 40..80
    Image first = draw();
    EXPECT_TRUE(near(at(first, 60, 30), kBlue));  // added last, on top
    red->setLocalZOrder(0);  // setting the z puts it on top of its equals
    Image second = draw();
    EXPECT_TRUE(near(at(second, 60, 30), kRed));

    scene()->removeAllChildren();
    Sprite* parent = sprite("red.png", 50, 50);
    Sprite* under = Sprite::create("blue.png");
    under->setPosition(50, 30);
    parent->addChild(under, -1);
    Sprite* over = Sprite::create("white.png");
    over->setPosition(50, 30);
    parent->addChild(over, 1);
    Image nested = draw();
    // Local (50, 30) is world (70, 50); the blue child lies under its parent, the white one over it.
    EXPECT_TRUE(near(at(nested, 60, 35), kWhite));
    Image withoutOver = (over->setVisible(false), draw());
    EXPECT_TRUE(near(at(withoutOver, 60, 35), kRed));
    EXPECT_TRUE(near(at(withoutOver, 95, 35), kBlue));  // only the child reaches past the parent
}

TEST_F(RenderTest, ScrollViewsClipTheirContent) {
    UIScrollView* view = UIScrollView::create();
    view->setContentSize({50, 50});
    view->setPosition(20, 20);
    scene()->addChild(view);
    Sprite* big = Sprite::create("big.png");
    big->setAnchorPoint({0, 0});
    view->addChild(big);
    ScrollView* code = ScrollView::create(Size(40, 40));
    code->setPosition(120, 20);
    scene()->addChild(code);
    Sprite* big2 = Sprite::create("big.png");
    big2->setAnchorPoint({0, 0});
    code->getContainer()->addChild(big2);
    Image img = draw();
    EXPECT_TRUE(near(at(img, 25, 25), kWhite));
    EXPECT_TRUE(near(at(img, 75, 25), kBlack));
    EXPECT_TRUE(near(at(img, 25, 75), kBlack));
    EXPECT_TRUE(near(at(img, 125, 25), kWhite));
    EXPECT_TRUE(near(at(img, 165, 25), kBlack));
    EXPECT_TRUE(near(at(img, 125, 65), kBlack));
}

TEST_F(RenderTest, TilesFadeOutFromTheTopRightCorner) {
    NodeGrid* grid = NodeGrid::create();
    scene()->addChild(grid);
    Sprite* bg = Sprite::create("wide.png");
    bg->setAnchorPoint({0, 0});
    grid->addChild(bg);
    // 8 x 8 tiles of 25 x 12.5; sample tile centres.
    auto tile = [](const Image& img, int i, int j) { return at(img, i * 25 + 12.5f, j * 12.5f + 6.25f); };
    grid->setGridEffect(8, 8, 0);
    Image start = draw();
    EXPECT_TRUE(near(tile(start, 7, 7), kRed));
    EXPECT_TRUE(near(tile(start, 0, 0), kRed));
    grid->setGridEffect(8, 8, 0.5f);
    Image half = draw();
    EXPECT_TRUE(near(tile(half, 7, 7), kBlack));
    EXPECT_TRUE(near(tile(half, 6, 6), kBlack));
    EXPECT_TRUE(near(tile(half, 0, 0), kRed));
    EXPECT_TRUE(near(tile(half, 1, 2), kRed));
    grid->setGridEffect(8, 8, 1);
    Image done = draw();
    EXPECT_TRUE(near(tile(done, 0, 0), kBlack));
    EXPECT_TRUE(near(tile(done, 7, 7), kBlack));
}

TEST_F(RenderTest, DrawNodeAndParticlesLeavePixels) {
    DrawNode* d = DrawNode::create();
    d->drawSegment({10, 10}, {90, 10}, 4, Color4F(0, 1, 0, 1));
    d->drawDot({150, 60}, 10, Color4F(1, 0, 0, 1));
    scene()->addChild(d);
    ValueMap dict;
    dict["maxParticles"] = Value(20);
    dict["particleLifespan"] = Value(5.0);
    dict["emissionRate"] = Value(1000.0);
    dict["duration"] = Value(-1.0);
    dict["startParticleSize"] = Value(12.0);
    dict["finishParticleSize"] = Value(12.0);
    dict["startColorRed"] = Value(1.0);
    dict["startColorGreen"] = Value(1.0);
    dict["startColorBlue"] = Value(1.0);
    dict["startColorAlpha"] = Value(1.0);
    dict["finishColorRed"] = Value(1.0);
    dict["finishColorGreen"] = Value(1.0);
    dict["finishColorBlue"] = Value(1.0);
    dict["finishColorAlpha"] = Value(1.0);
    ParticleSystem* p = ParticleSystem::createWithDictionary(dict);
    p->setPosition(50, 60);
    scene()->addChild(p);
    testsupport::stepFrames(2);
    ASSERT_GT(p->getParticleCount(), 0);
    Image img = draw();
    EXPECT_TRUE(near(at(img, 50, 10), kGreen));
    EXPECT_TRUE(near(at(img, 50, 20), kBlack));
    EXPECT_TRUE(near(at(img, 150, 60), kRed));
    EXPECT_TRUE(near(at(img, 150, 75), kBlack));
    EXPECT_GT(at(img, 50, 60).r, 200);  // particles with no speed sit on the emitter
}

// A picture of one colour is drawn as a fill: scaled up, turned, tinted and faded it leaves the
// pixels that a picture with one odd pixel in a corner leaves away from that corner.
TEST_F(RenderTest, APictureOfOneColourDrawsLikeAnyOtherPicture) {
    auto picture = [](bool oddCorner) {
        Image img;
        img.initWithRawData(nullptr, 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) img.setPixel(x, y, Color4B(200, 120, 40, 160));
        if (oddCorner) img.setPixel(0, 0, Color4B(0, 255, 0, 255));
        return img;
    };
    struct Case {
        const char* name;
        float rotation;
        Color3B tint;
        uint8_t opacity;
    } cases[] = {
        {"plain", 0, {255, 255, 255}, 255},
        {"tinted and faded", 0, {100, 255, 200}, 128},
        {"turned", 30, {255, 255, 255}, 255},
    };
    TextureCache::getInstance()->addImage(picture(false), "one.png");
    TextureCache::getInstance()->addImage(picture(true), "odd.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Image> drawn;
        for (const char* file : {"one.png", "odd.png"}) {
            scene()->removeAllChildren();
            sprite("blue.png", 100, 50)->setScale(3);
            Sprite* s = sprite(file, 100, 50);
            s->setScale(20);  // 80 x 80
            s->setRotation(c.rotation);
            s->setColor(c.tint);
            s->setOpacity(c.opacity);
            drawn.push_back(draw());
        }
        // Upright, the odd picture pixel covers world 60..80 x 70..90; turned, it is further out.
        for (int y = 14; y < 68; y += 6)
            for (int x = 82; x < 140; x += 6) EXPECT_TRUE(near(at(drawn[0], x, y), at(drawn[1], x, y))) << x << "," << y;
        EXPECT_FALSE(near(at(drawn[0], 100, 50), at(drawn[0], 100, 95)));  // drawn over the blue
    }
}

// One renderer drawing frame after frame: a turned picture that stays as it is is blended from
// turned pixels kept from the frame before, and they match what drawing it anew leaves; once it
// turns on, the kept pixels are not shown.
TEST_F(RenderTest, TurnedPicturesKeptBetweenFramesMatchAFreshDrawing) {
    sprite("blue.png", 100, 50)->setScale(3);
    Sprite* s = sprite("red.png", 90, 50);
    s->setRotation(30);
    s->setColor({255, 128, 255});
    s->setOpacity(200);
    Label* l = Label::createWithTTF("TURN", "fonts/missing.ttf", 20);
    l->setPosition(140, 50);
    l->setRotation(-20);
    scene()->addChild(l);
    auto renderer = Renderer::createOffscreen(kW, kH);
    auto frame = [&] {
        renderer->renderScene(scene(), kBlack);
        return renderer->readPixels();
    };
    auto same = [](const Image& a, const Image& b) {
        return a.getDataLen() == b.getDataLen() && std::memcmp(a.getData(), b.getData(), a.getDataLen()) == 0;
    };
    Image first = frame();
    EXPECT_TRUE(same(first, draw()));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(frame(), first)) << "frame " << i + 2;
    s->setRotation(60);
    l->setPosition(141, 50);
    Image turnedOn = frame();
    EXPECT_FALSE(same(turnedOn, first));
    EXPECT_TRUE(same(turnedOn, draw()));
    EXPECT_TRUE(same(frame(), turnedOn));
}

// Pictures of several colours and alphas, 4 x 3: coloured with soft edges, coloured and opaque, white
// with soft edges (drawn through its coverage) and of one colour (drawn as a fill).
Image testPicture(const char* kind) {
    const Color4B coloured[3][4] = {
        {{200, 120, 40, 255}, {30, 220, 90, 160}, {250, 250, 10, 255}, {90, 40, 230, 80}},
        {{10, 200, 250, 255}, {255, 255, 255, 200}, {180, 30, 60, 255}, {0, 0, 0, 255}},
        {{120, 90, 200, 40}, {240, 160, 20, 255}, {60, 250, 140, 220}, {220, 70, 160, 255}},
    };
    Image img;
    img.initWithRawData(nullptr, 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            Color4B c = coloured[y][x];
            if (std::strcmp(kind, "opaque") == 0) c.a = 255;
            if (std::strcmp(kind, "white") == 0) c = Color4B(255, 255, 255, c.a);
            if (std::strcmp(kind, "one colour") == 0) c = Color4B(200, 120, 40, 160);
            img.setPixel(x, y, c);
        }
    return img;
}

// What a picture pixel leaves over black: its colour times the tint, at its alpha times the opacity.
Color4B overBlack(const Color4B& p, const Color3B& tint, uint8_t opacity) {
    auto ch = [&](int v, int t) { return static_cast<uint8_t>(v * t / 255 * p.a / 255 * opacity / 255); };
    return Color4B(ch(p.r, tint.r), ch(p.g, tint.g), ch(p.b, tint.b), 255);
}

// Upright pictures, one picture pixel to one output pixel or scaled up, at whole and fractional
// places, with every kind of tint and opacity: each output pixel shows the picture pixel nearest
// to its centre (none when its centre lies outside), tinted and faded.
TEST_F(RenderTest, UprightPicturesShowTheNearestPixelTintedAndFaded) {
    const char* kinds[] = {"coloured", "opaque", "white", "one colour"};
    const Color3B tints[] = {{255, 255, 255}, {255, 255, 60}, {255, 60, 255}, {60, 255, 255},
                             {255, 100, 60},  {200, 100, 50}, {0, 0, 0}};
    const uint8_t opacities[] = {255, 128};
    struct Place {
        float left, bottom, scale;
    };
    const Place places[] = {{20, 30, 1}, {20.3f, 30.7f, 1}, {20.7f, 30.3f, 1}, {-1.7f, -1.3f, 1},
                            {20, 30, 5}, {20.3f, 30.8f, 5}, {20.7f, 30.2f, 3}};
    for (const char* kind : kinds) TextureCache::getInstance()->addImage(testPicture(kind), kind);
    for (const char* kind : kinds)
        for (const Color3B& tint : tints)
            for (uint8_t opacity : opacities)
                for (const Place& at : places) {
                    SCOPED_TRACE(testing::Message() << kind << " tint " << int(tint.r) << "," << int(tint.g) << ","
                                                    << int(tint.b) << " opacity " << int(opacity) << " at "
                                                    << at.left << "," << at.bottom << " x" << at.scale);
                    scene()->removeAllChildren();
                    Sprite* s = sprite(kind, at.left, at.bottom);
                    s->setAnchorPoint({0, 0});
                    s->setScale(at.scale);
                    s->setColor(tint);
                    s->setOpacity(opacity);
                    Image img = draw();
                    Image picture = testPicture(kind);
                    // Output pixels, rows from the top; the picture's top row is at bottom + 3 x scale.
                    float top = kH - (at.bottom + 3 * at.scale);
                    int wrong = 0;
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x) {
                            int i = static_cast<int>(std::floor((x + 0.5f - at.left) / at.scale));
                            int j = static_cast<int>(std::floor((y + 0.5f - top) / at.scale));
                            Color4B want = i >= 0 && i < 4 && j >= 0 && j < 3
                                               ? overBlack(picture.getPixel(i, j), tint, opacity)
                                               : kBlack;
                            if (!near(img.getPixel(x, y), want, 2) && wrong++ < 3)
                                ADD_FAILURE() << "pixel " << x << "," << y << ": "
                                              << near(img.getPixel(x, y), want, 2).message();
                        }
                    EXPECT_EQ(wrong, 0);
                }
}

// A turned picture kept from frame to frame, its tint, opacity and flips changed while it stays in
// place: every frame has the pixels of a fresh drawing of it.
TEST_F(RenderTest, KeptTurnedPicturesFollowTintOpacityAndFlips) {
    for (const char* kind : {"coloured", "white"}) {
        SCOPED_TRACE(kind);
        scene()->removeAllChildren();
        TextureCache::getInstance()->addImage(testPicture(kind), kind);
        sprite("blue.png", 60, 50)->setScale(2);
        Sprite* s = sprite(kind, 100, 50);
        s->setScale(12);
        s->setRotation(25);
        auto renderer = Renderer::createOffscreen(kW, kH);
        struct Step {
            const char* name;
            std::function<void()> change;
        };
        const Step steps[] = {
            {"as it is", [] {}},
            {"tinted", [&] { s->setColor({255, 255, 60}); }},
            {"tinted again", [&] { s->setColor({60, 200, 255}); }},
            {"faded", [&] { s->setOpacity(128); }},
            {"faded more", [&] { s->setOpacity(40); }},
            {"flipped across", [&] { s->setFlippedX(true); }},
            {"flipped up", [&] { s->setFlippedY(true); }},
            {"back", [&] {
                 s->setColor({255, 255, 255});
                 s->setOpacity(255);
                 s->setFlippedX(false);
                 s->setFlippedY(false);
             }},
        };
        for (const Step& step : steps) {
            step.change();
            Image fresh = draw();
            for (int frame = 0; frame < 3; ++frame) {  // drawn anew, kept, then blended from the kept
                renderer->renderScene(scene(), kBlack);
                Image got = renderer->readPixels();
                int wrong = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        if (!near(got.getPixel(x, y), fresh.getPixel(x, y), 0) && wrong++ == 0)
                            ADD_FAILURE() << step.name << ", frame " << frame + 1 << ", pixel " << x << "," << y << ": "
                                          << near(got.getPixel(x, y), fresh.getPixel(x, y), 0).message();
                EXPECT_EQ(wrong, 0) << step.name << ", frame " << frame + 1;
            }
        }
    }
}

// Shapes drawn frame after frame by one renderer (through the masks it keeps for them) leave what a
// fresh renderer leaves: nothing of a larger shape drawn before, partly off the picture, stays.
TEST_F(RenderTest, ShapesDrawnFrameAfterFrameMatchAFreshDrawing) {
    DrawNode* d = DrawNode::create();
    scene()->addChild(d);
    auto renderer = Renderer::createOffscreen(kW, kH);
    const std::function<void()> shapes[] = {
        [&] { d->drawDot({100, 50}, 45, Color4F(1, 0, 0, 1)); },
        [&] { d->drawDot({190, 10}, 40, Color4F(0, 1, 0, 1)); },  // off the bottom-right corner
        [&] { d->drawDot({100, 50}, 45, Color4F(0, 0, 1, 1)); },
        [&] { d->drawSegment({-20, 40}, {120, 70}, 25, Color4F(0, 1, 0, 0.5f)); },
        [&] { d->drawDot({20, 20}, 6, Color4F(0, 0, 1, 1)); },
        [&] { d->drawSegment({150, 10}, {190, 30}, 2, Color4F(1, 1, 1, 1)); },
    };
    for (size_t i = 0; i < std::size(shapes); ++i) {
        d->clear();
        shapes[i]();
        renderer->renderScene(scene(), kBlack);
        Image got = renderer->readPixels(), fresh = draw();
        EXPECT_EQ(std::memcmp(got.getData(), fresh.getData(), got.getDataLen()), 0) << "shape " << i;
    }
}

// Many overlapping turned pictures in a large frame, blended by bands of rows on worker threads in
// the frame they first show in: that frame has the pixels of the later ones, blended by pixman from
// the turned pixels kept.
TEST_F(RenderTest, TurnedPicturesBlendedInBandsMatchTheKeptOnes) {
    constexpr int kBigW = 640, kBigH = 480;
    TextureCache::getInstance()->addImage(testPicture("coloured"), "coloured");
    TextureCache::getInstance()->addImage(testPicture("white"), "white");
    for (int i = 0; i < 40; ++i) {
        Sprite* s = sprite(i % 3 == 0 ? "white" : i % 3 == 1 ? "coloured" : "red.png", 40.0f + (i * 83) % 560,
                           40.0f + (i * 47) % 400);
        s->setScale(i % 3 == 2 ? 2.5f : 30 + i % 5);
        s->setRotation(static_cast<float>(i * 37 % 360) + 0.5f);
        if (i % 4 == 0) s->setOpacity(static_cast<uint8_t>(60 + i * 3));
        if (i % 5 == 0) s->setColor({255, static_cast<uint8_t>(100 + i), 60});
    }
    auto renderer = Renderer::createOffscreen(kBigW, kBigH);
    renderer->renderScene(scene(), kBlack);
    Image first = renderer->readPixels();
    for (int frame = 2; frame <= 3; ++frame) {
        renderer->renderScene(scene(), kBlack);
        Image kept = renderer->readPixels();
        EXPECT_EQ(std::memcmp(first.getData(), kept.getData(), first.getDataLen()), 0) << "frame " << frame;
    }
}

TEST_F(RenderTest, RenderTextureGetsRealPixelsUpright) {
    RenderTexture* rt = RenderTexture::create(100, 50);
    rt->beginWithClear(0, 0, 1, 1);
    Sprite* s = Sprite::create("red.png");
    s->setScale(0.5f);       // 30 x 30
    s->setPosition(20, 30);  // top-left part of the picture: 5..35 x 15..45
    rt->visitNode(s);
    rt->end();
    Image pic = rt->newImage();
    EXPECT_TRUE(near(pic.getPixel(10, 10), kRed));  // rows from the top: y 39 up
    EXPECT_TRUE(near(pic.getPixel(10, 45), kBlue));
    EXPECT_TRUE(near(pic.getPixel(80, 10), kBlue));
    // Drawing again keeps what was there.
    rt->begin();
    Sprite* w = Sprite::create("white.png");
    w->setScale(0.25f);
    w->setPosition(80, 10);
    rt->visitNode(w);
    rt->end();
    Image again = rt->newImage();
    EXPECT_TRUE(near(again.getPixel(10, 10), kRed));
    EXPECT_TRUE(near(again.getPixel(80, 42), kWhite));
    // On screen the picture stands the right way up.
    rt->setPosition(0, 0);
    scene()->addChild(rt);
    Image screen = draw();
    EXPECT_TRUE(near(at(screen, 10, 40), kRed));
    EXPECT_TRUE(near(at(screen, 80, 8), kWhite));
    EXPECT_TRUE(near(at(screen, 80, 40), kBlue));
}

TEST_F(RenderTest, ScreenshotWritesAPngOfTheWindow) {
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.path());
    sprite("red.png", 50, 50);
    std::string error;
    ASSERT_TRUE(saveScreenshot(dir.file("shots/title.png"), error)) << error;
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir.file("shots/title.png")));
    EXPECT_EQ(back.getWidth(), kW);
    EXPECT_EQ(back.getHeight(), kH);
    EXPECT_TRUE(near(at(back, 30, 30), kRed));
    EXPECT_FALSE(saveScreenshot(dir.file("shot.bmp"), error));
    EXPECT_NE(error.find("shot.bmp"), std::string::npos);
}

// Triangles are cut into the trapezoids that pixman rasterizes, the renderer's own way (pixman's
// allocates): the shapes are pixman's to the pixel, for any corner order, level edges, slivers
// and corners off the picture.
TEST(RenderTriangles, TrapezoidsCoverWhatPixmanTrianglesCover) {
    constexpr int kSide = 64;
    auto picture = [] { return pixman_image_create_bits(PIXMAN_a8, kSide, kSide, nullptr, 0); };
    auto fixed = [](double x, double y) {
        return pixman_point_fixed_t{pixman_double_to_fixed(x), pixman_double_to_fixed(y)};
    };
    std::vector<pixman_triangle_t> cases = {
        {fixed(10, 10), fixed(50, 12), fixed(30, 55)},      // clockwise
        {fixed(10, 10), fixed(30, 55), fixed(50, 12)},      // anticlockwise
        {fixed(5.5, 20), fixed(40.5, 20), fixed(20, 50)},   // level top
        {fixed(5, 50.5), fixed(40, 50.5), fixed(20, 3)},    // level bottom
        {fixed(1, 1), fixed(60, 2), fixed(2, 1.5)},         // a sliver
        {fixed(10, 10), fixed(20, 20), fixed(30, 30)},      // no area
        {fixed(-20, -5), fixed(80, 30), fixed(10, 90)},     // corners off the picture
    };
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 9000) / 100.0 - 13;  // -13 .. 77
    };
    for (int i = 0; i < 200; ++i) cases.push_back({fixed(next(), next()), fixed(next(), next()), fixed(next(), next())});
    pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
    pixman_image_t* ink = pixman_image_create_solid_fill(&white);
    for (size_t k = 0; k < cases.size(); ++k) {
        pixman_image_t* want = picture();
        pixman_composite_triangles(PIXMAN_OP_OVER, ink, want, PIXMAN_a1, 0, 0, 0, 0, 1, &cases[k]);
        pixman_image_t* bits = pixman_image_create_bits(PIXMAN_a1, kSide, kSide, nullptr, 0);
        pixman_trapezoid_t traps[2];
        render::trapezoidsOf(cases[k], traps);
        for (const pixman_trapezoid_t& t : traps)
            if (pixman_trapezoid_valid(&t)) pixman_rasterize_trapezoid(bits, &t, 0, 0);
        pixman_image_t* got = picture();
        pixman_image_composite32(PIXMAN_OP_OVER, ink, bits, got, 0, 0, 0, 0, 0, 0, kSide, kSide);
        auto row = [](pixman_image_t* p, int y) {
            return reinterpret_cast<const uint8_t*>(pixman_image_get_data(p)) + y * pixman_image_get_stride(p);
        };
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) wrong += std::memcmp(row(want, y), row(got, y), kSide) != 0;
        EXPECT_EQ(wrong, 0) << "triangle " << k;
        for (pixman_image_t* p : {want, bits, got}) pixman_image_unref(p);
    }
    pixman_image_unref(ink);
}

// Turned pictures are blended by the renderer's own nearest-pixel loop: for any map, picture
// (coloured with soft edges, or a coverage with a colour), opacity and box, and over any pixels,
// it leaves pixman's pixels to the bit.
TEST(RenderTurned, OwnLoopLeavesPixmansPixels) {
    uint32_t seed = 777;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    constexpr int kSide = 96;
    auto picture = [&](pixman_format_code_t format, int w, int h, bool opaque) {
        pixman_image_t* p = pixman_image_create_bits(format, w, h, nullptr, 0);
        auto* bytes = reinterpret_cast<uint8_t*>(pixman_image_get_data(p));
        int stride = pixman_image_get_stride(p);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (format == PIXMAN_a8) {
                    bytes[y * stride + x] = static_cast<uint8_t>(next(4) == 0 ? 0 : next(4) == 0 ? 255 : next(256));
                } else {
                    uint32_t a = opaque || next(3) == 0 ? 255 : static_cast<uint32_t>(next(256));
                    auto ch = [&] { return static_cast<uint32_t>(next(256)) * a / 255; };
                    reinterpret_cast<uint32_t*>(bytes + y * stride)[x] = a << 24 | ch() << 16 | ch() << 8 | ch();
                }
            }
        return p;
    };
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE(testing::Message() << "case " << k);
        bool coverage = k % 3 == 0, opaque = !coverage && k % 3 == 1;
        pixman_image_t* pic = picture(coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8, 5 + next(40), 5 + next(40), opaque);
        pixman_image_t* want = picture(PIXMAN_a8r8g8b8, kSide, kSide, false);  // the pixels drawn over
        pixman_image_t* got = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, nullptr, 0);
        std::memcpy(pixman_image_get_data(got), pixman_image_get_data(want),
                    static_cast<std::size_t>(pixman_image_get_stride(want)) * kSide);
        double turn = next(3600) / 10.0 * 3.14159265358979 / 180, scale = 0.3 + next(300) / 100.0;
        double m[2][3] = {{std::cos(turn) / scale, std::sin(turn) / scale, next(4000) / 100.0 - 20},
                          {-std::sin(turn) / scale, std::cos(turn) / scale, next(4000) / 100.0 - 20}};
        if (k % 7 == 1) m[0][1] = m[1][0] = 0;  // upright, a pixel a step
        render::Box box{next(40), next(40), 40 + next(56), 40 + next(56)};
        int originX = box.x0 - next(10), originY = box.y0 - next(10);
        Color4B colour(static_cast<uint8_t>(next(256)), static_cast<uint8_t>(next(256)), static_cast<uint8_t>(next(256)),
                       static_cast<uint8_t>(k % 5 == 0 ? 255 : next(256)));
        uint8_t opacity = coverage || k % 4 == 0 ? 255 : static_cast<uint8_t>(1 + next(255));
        pixman_transform_t map = render::fixedMap(m);
        ASSERT_TRUE(render::TurnedBlend::fits(got, pic, map));
        render::TurnedBlend blend{got, box, originX, originY, map, pic, render::premultipliedPixel(colour),
                                  opacity, opaque};
        int split = box.y0 + next(box.y1 - box.y0);  // in two bands of rows, as worker threads draw them
        blend.run(split, box.y1);
        blend.run(box.y0, split);
        // What the renderer asks pixman for otherwise.
        pixman_image_set_transform(pic, &map);
        pixman_image_set_filter(pic, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_color_t fade{0, 0, 0, static_cast<uint16_t>(opacity * 257)};
        pixman_color_t ink{static_cast<uint16_t>(colour.r * colour.a / 255 * 257),
                           static_cast<uint16_t>(colour.g * colour.a / 255 * 257),
                           static_cast<uint16_t>(colour.b * colour.a / 255 * 257),
                           static_cast<uint16_t>(colour.a * 257)};
        pixman_image_t* solid = pixman_image_create_solid_fill(coverage ? &ink : &fade);
        int w = box.x1 - box.x0, h = box.y1 - box.y0, sx = box.x0 - originX, sy = box.y0 - originY;
        if (coverage)
            pixman_image_composite32(PIXMAN_OP_OVER, solid, pic, want, 0, 0, sx, sy, box.x0, box.y0, w, h);
        else
            pixman_image_composite32(PIXMAN_OP_OVER, pic, opacity < 255 ? solid : nullptr, want, sx, sy, 0, 0, box.x0,
                                     box.y0, w, h);
        const auto* a = pixman_image_get_data(want);
        const auto* b = pixman_image_get_data(got);
        int wrong = 0;
        for (int i = 0; i < kSide * kSide; ++i)
            if (a[i] != b[i] && wrong++ == 0)
                ADD_FAILURE() << "pixel " << i % kSide << "," << i / kSide << ": pixman " << std::hex << a[i] << " own "
                              << b[i];
        EXPECT_EQ(wrong, 0);
        for (pixman_image_t* p : {pic, want, got, solid}) pixman_image_unref(p);
    }
}

}  // namespace

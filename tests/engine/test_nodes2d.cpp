// Sprites, frame animations, labels, draw node, motion streak and render texture.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::stepFrames;

TEST_F(FixtureTest, SpriteContentSizeFollowsItsTexture) {
    Sprite* s = Sprite::create("box.png");
    EXPECT_EQ(s->getContentSize(), Size(120, 100));
    EXPECT_EQ(s->getFileName(), "box.png");
    s->setTexture("box_open.png");
    EXPECT_EQ(s->getContentSize(), Size(140, 130));
    // The rect decides the size until another texture is set, which brings back the full one.
    s->setTextureRect({0, 0, 30, 20});
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    s->setTexture(TextureCache::getInstance()->getTexture("btn.png"));
    EXPECT_EQ(s->getContentSize(), Size(160, 80));
    s->setTexture("");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    s->setFlippedX(true);
    s->setFlippedY(true);
    EXPECT_TRUE(s->isFlippedX() && s->isFlippedY());
    EXPECT_EQ(Sprite::create("unknown_art.png")->getContentSize(), Size(100, 100));  // registry default
}

TEST_F(FixtureTest, FrameAnimationStepsFramesAndRestoresTheFirstOnStop) {
    Sprite* s = Sprite::create("box.png");
    scene()->addChild(s);
    // Held by the test because a second action is made from it after several frame ends.
    RefPtr<Animation> anim(Animation::create());
    anim->addSpriteFrameWithFile("btn.png");
    anim->addSpriteFrameWithFile("box_open.png");
    anim->setDelayPerUnit(0.1f);
    anim->setLoops(2);
    // 2 frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.4f);
    Animate* a = Animate::create(anim.get());
    s->runAction(a);
    stepFrames(1);
    EXPECT_EQ(s->getFileName(), "btn.png");
    stepFrames(6);  // 0.1167 s: second frame
    EXPECT_EQ(s->getFileName(), "box_open.png");
    stepFrames(6);  // 0.2167 s: second loop, first frame
    EXPECT_EQ(s->getFileName(), "btn.png");
    // 13 frames in, 0.2167 s of 0.4, so the action is cut off midway. It has to put back the file
    // the sprite had before it began, not the animation's first frame.
    s->stopAction(a);
    EXPECT_EQ(s->getFileName(), "box.png");
    EXPECT_EQ(s->getContentSize(), Size(120, 100));

    s->runAction(Animate::create(anim.get()));
    // 30 frames are 0.5 s against 0.4 s of animation. Finishing restores the file just as stopping
    // does.
    stepFrames(30);  // ran to its end
    EXPECT_EQ(s->getFileName(), "box.png");
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

// A glyph is 0.6 of the font size wide: 12 at size 20, so a width of 60 holds five, and 6 at size
// 10, so 30 holds five as well. The space or newline at a break is dropped, a width of 0 breaks at
// newlines only, and empty text still gives one empty line.
TEST(LabelMeasure, WrapsByGlyphCountAtSpacesOrAnywhere) {
    struct Case {
        const char* text;
        float size, width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Hello slime", 20, 60, {"Hello", "slime"}},
        {"abcdefghij", 10, 30, {"abcde", "fghij"}},           // no space: breaks between glyphs
        {"ab cd ef", 10, 30, {"ab cd", "ef"}},
        {"one\ntwo", 10, 0, {"one", "two"}},
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x95\x8A", 10, 12, {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE5\x95\x8A"}},  // 3 CJK glyphs, 2 a line
        {"", 10, 30, {""}},
    };
    for (auto& c : cases) EXPECT_EQ(Label::wrap(c.text, c.size, c.width), c.lines) << c.text;
}

TEST_F(FixtureTest, LabelContentSizeFromDimensionsOrText) {
    Label* free = Label::createWithTTF("ab\nabcd", "f.ttf", 10);
    EXPECT_EQ(free->getContentSize(), Size(24, 24));  // 4 glyphs x 6 by 2 lines x 12
    // Counts the newline too: 2 + 1 + 4.
    EXPECT_EQ(free->getStringLength(), 7);
    Label* fixed = Label::createWithTTF("whatever", "f.ttf", 10, Size(200, 50));
    EXPECT_EQ(fixed->getContentSize(), Size(200, 50));
    Label* wrapped = Label::createWithSystemFont("aaaa aaaa aaaa", "Arial", 10);
    // 8 glyphs of 6 fit in 50; two words and their space need 9, so each word gets its own line,
    // and 3 lines of 12 are 36 high.
    wrapped->setMaxLineWidth(50);
    EXPECT_EQ(wrapped->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 36);
    // An empty label has no height, although wrap returns one line for empty text.
    wrapped->setString("");
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 0);
    // The literal is split so that the digits are not read as part of the hex escape. Three glyphs
    // of 12 at size 20 give 36, the euro sign counting once for its three bytes.
    Label* bm = Label::createWithBMFont("fonts/num.fnt", "\xE2\x82\xAC" "12", 20);  // euro sign + 2 digits
    EXPECT_EQ(bm->getContentSize(), Size(36, 24));
    ReleasePool::instance().drain();  // no director here drains the labels at a frame end
}

// Text cut inside a character (or server text that is no UTF-8) shows U+FFFD in place of each
// bad sequence, and is measured as that.
TEST_F(FixtureTest, LabelShowsAReplacementCharacterForBytesThatAreNotUtf8) {
    // A cut-off character gives one mark, and the five bad bytes between a and b give one each.
    // The NUL is dropped without a mark; that row passes its length, since a plain literal would
    // end at the NUL.
    const struct {
        std::string text, shown;
    } cases[] = {
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xC3", "caf\xEF\xBF\xBD"},
        {"\xFF\xFEok", "\xEF\xBF\xBD\xEF\xBF\xBDok"},
        {"a\xC0\xAF\xED\xA0\x80" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {std::string("a\0b", 3), "ab"},
    };
    for (const auto& c : cases) {
        Label* l = Label::createWithTTF(c.text, "f.ttf", 10);
        EXPECT_EQ(l->getString(), c.shown) << printable(c.text);
        EXPECT_EQ(l->getContentSize().width, 6.0f * static_cast<float>(Label::utf8Length(c.shown))) << printable(c.text);
        // A different text in between, so that the second setString has a change to work on and
        // does not just confirm what creation left.
        l->setString("x");
        l->setString(c.text);
        EXPECT_EQ(l->getString(), c.shown) << printable(c.text);
    }
    ReleasePool::instance().drain();
}

TEST_F(FixtureTest, DrawNodeAndStreakRecordWhatTheyDraw) {
    DrawNode* d = DrawNode::create();
    d->drawSegment({0, 0}, {10, 0}, 2, {1, 0, 0, 1});
    d->drawLine({0, 0}, {0, 5}, {0, 1, 0, 1});
    ASSERT_EQ(d->getSegments().size(), 2u);
    EXPECT_FLOAT_EQ(d->getSegments()[0].radius, 2);
    d->clear();
    EXPECT_TRUE(d->getSegments().empty());

    MotionStreak* m = MotionStreak::create(0.5f, 5, 10, Color3B::white(), "streak.png");
    EXPECT_FLOAT_EQ(m->getFadeTime(), 0.5f);
    EXPECT_FLOAT_EQ(m->getMinSeg(), 5);
    EXPECT_EQ(m->getTextureFile(), "streak.png");
    scene()->addChild(m);
    m->setPosition(0, 0);
    stepFrames(1);
    m->setPosition(2, 0);  // under the minimum segment: no new point
    stepFrames(1);
    m->setPosition(20, 0);
    stepFrames(1);
    // (2, 0) is 2 from the first point, under the 5 needed; (20, 0) is far enough, so the two
    // points are (0, 0) and (20, 0).
    ASSERT_EQ(m->getPoints().size(), 2u);
    EXPECT_EQ(m->getPoints().back().pos, Vec2(20, 0));
    stepFrames(40);  // older than the fade time: gone, only the current point is kept
    EXPECT_EQ(m->getPoints().size(), 1u);
}

TEST_F(FixtureTest, RenderTextureHasItsSizeSpriteAndReadBack) {
    testsupport::TempDir dir;
    // Relative names given to saveToFile end up here, which is why shot.png can be read back
    // through dir.
    FileUtils::getInstance()->setWritablePath(dir.path());
    RenderTexture* rt = RenderTexture::create(64, 32);
    EXPECT_EQ(rt->getPixelsWide(), 64);
    EXPECT_EQ(rt->getPixelsHigh(), 32);
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(64, 32));
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(Sprite::create("box.png"));
    rt->end();
    EXPECT_EQ(rt->getVisitCount(), 1);
    Image img = rt->newImage();
    EXPECT_EQ(img.getWidth(), 64);
    EXPECT_EQ(img.getPixel(62, 3), Color4B(255, 0, 0, 255));  // beyond the sprite: the clear colour
    EXPECT_FALSE(img.getPixel(3, 3) == Color4B(255, 0, 0, 255));  // the sprite was drawn there
    EXPECT_TRUE(rt->saveToFile("shot.png"));
    // Names that climb out of the writable path or are absolute have to be refused.
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    EXPECT_FALSE(rt->saveToFile("/tmp/escape.png"));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir.file("shot.png")));
    EXPECT_EQ(back.getHeight(), 32);
}

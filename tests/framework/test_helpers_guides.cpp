// Game helpers, gesture-trace guides, the typewriter and the drag base view.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "framework/DropView.h"
#include "framework/DuiHuaHelp.h"
#include "framework/EffectLayer.h"
#include "framework/GameHelper.h"
#include "framework/HuaDong.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "spare/DrawManager.h"
#include "support/GameTest.h"
#include "support/Probes.h"
#include "support/RecordingView.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

using Screen = testsupport::RecordingView;

struct Dragger : DropView {};

class HelpersTest : public testsupport::GameTest {
protected:
    // The base fixture comes first, then the root layers, because the screen is hung into
    // MainLayer. The screen keeps the messages sent to it, and the guide and typewriter tests read
    // that list.
    void SetUp() override {
        GameTest::SetUp();
        addRootLayers();
        screen = create<Screen>();
        MainLayer::getInstance()->addUINode(screen);
    }
    Screen* screen = nullptr;
};

}  // namespace

TEST_F(HelpersTest, NumberText) {
    GameHelper* g = GameHelper::getInstance();
    EXPECT_EQ(g->IntToString(0), "0");
    EXPECT_EQ(g->IntToString(-42), "-42");
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"", 0},           {"007", 7},           {"123", 123},         {"2147483647", INT_MAX},
                 {"2147483648", INT_MAX}, {"99999999999999999999999999999999", INT_MAX},
                 {"000000000000000000000000000000005", 5}};
    // Too large a number stops at INT_MAX instead of wrapping: 2147483648 is one above it. The
    // limit goes by value, not by length, so a long run of zeros before a 5 still gives 5, and
    // empty text gives 0.
    for (const Case& c : cases) EXPECT_EQ(g->StringToInt(c.text), c.value) << c.text;
}

TEST_F(HelpersTest, ChildSearchesAndMembership) {
    GameHelper* g = GameHelper::getInstance();
    Node* root = Node::create();
    Node* a = Node::create();
    Node* deepInA = Node::create();
    deepInA->setName("x");
    deepInA->setTag(1);
    a->addChild(deepInA);
    Node* b = Node::create();
    Node* deepInB = Node::create();
    deepInB->setName("x");
    deepInB->setTag(2);
    b->addChild(deepInB);
    root->addChild(a);
    root->addChild(b);
    EXPECT_EQ(g->getChildFromNodeByName(root, "x"), deepInA);  // the earlier child's subtree first
    EXPECT_EQ(g->getChildFromNodeByNameAndTag(root, "x", 2), deepInB);
    Node* direct = Node::create();
    direct->setName("x");
    root->addChild(direct);
    EXPECT_EQ(g->getChildFromNodeByName(root, "x"), direct);  // a direct child wins
    EXPECT_EQ(g->getChildFromNodeByName(Node::create(), "x"), nullptr);
    EXPECT_FALSE(g->ishadValueFromVector(std::vector<int>{}, 1));
    EXPECT_TRUE(g->ishadValueFromVector(std::vector<int>{3, 1}, 1));
    EXPECT_TRUE(g->ishadValueFromVector(std::vector<bool>{true, false}, false));
    EXPECT_FALSE(g->ishadValueFromVector(std::vector<bool>{}, true));
}

TEST_F(HelpersTest, CopyNodeByKind) {
    GameHelper* g = GameHelper::getInstance();
    Sprite* sprite = Sprite::create("hei.png");
    Label* text = Label::createWithTTF("hi", "fonts/round.ttf", 20);
    text->setTextColor({1, 2, 3, 255});
    Label* bm = Label::createWithBMFont("fonts/gold.fnt", "99", 30);
    RenderTexture* rt = RenderTexture::create(16, 8);
    ParticleSystem* par = ParticleSystem::create("particle/particle_q.plist");
    Node* plain = Node::create();
    plain->setContentSize({7, 9});
    struct Case {
        Node* node;
        const char* kind;
    } cases[] = {{sprite, "sprite"}, {text, "label"}, {bm, "bmfont"}, {rt, "sprite"}, {par, "particle"}, {plain, "node"}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Node* n = c.node;
        n->setName("n" + std::to_string(i));
        // The values are away from the defaults, and the x and y parts differ, so that a property
        // left out or mixed up in the copy shows.
        n->setVisible(false);
        n->setOpacity(100);
        n->setScale(2, 3);
        n->setRotationSkewX(10);
        n->setRotationSkewY(20);
        n->setLocalZOrder(4);
        n->setAnchorPoint({0.2f, 0.7f});
        n->setPosition(11, 12);
        n->setTag(77);
        Node* copy = g->copyNode(n, false);
        EXPECT_STREQ(copy->kindName(), c.kind);
        EXPECT_EQ(copy->getName(), n->getName());
        EXPECT_FALSE(copy->isVisible());
        EXPECT_EQ(copy->getOpacity(), 100);
        EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
        EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
        EXPECT_FLOAT_EQ(copy->getRotationSkewX(), 10);
        EXPECT_FLOAT_EQ(copy->getRotationSkewY(), 20);
        EXPECT_EQ(copy->getLocalZOrder(), 4);
        EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.2f, 0.7f));
        EXPECT_EQ(copy->getPosition(), Vec2(11, 12));
        EXPECT_EQ(copy->getTag(), Node::kInvalidTag);  // tags are not copied
        ++i;
    }
    EXPECT_EQ(static_cast<Label*>(g->copyNode(text, false))->getTextColor().b, 3);
    // These two copies do not keep the source's file: the label made from fonts/gold.fnt and the
    // particle made from particle/particle_q.plist come back with other paths. A caller cannot
    // count on finding the source's path in the copy.
    EXPECT_EQ(static_cast<Label*>(g->copyNode(bm, false))->getBMFontFilePath(), "y_fnt/1.fnt");
    EXPECT_EQ(static_cast<ParticleSystem*>(g->copyNode(par, false))->getFileName(), "Velloridge/lizi.plist");
    EXPECT_EQ(g->copyNode(plain, false)->getContentSize(), Size(7, 9));

    sprite->addChild(Sprite::create("hei.png"), 3);
    sprite->addChild(Node::create(), -1);
    Node* tree = g->copyNode(sprite, true);
    ASSERT_EQ(tree->getChildrenCount(), 2u);
    EXPECT_EQ(tree->getChildren()[0]->getLocalZOrder(), 3);
    EXPECT_EQ(g->copyNode(sprite, false)->getChildrenCount(), 0u);
    EXPECT_EQ(g->copyNode(nullptr, true), nullptr);
}

TEST_F(HelpersTest, MaskAPictureAndRefuseMismatchedSizes) {
    GameHelper* g = GameHelper::getInstance();
    // Mask alphas 20, 21, 0, 255; picture alphas 255, 255, 19, 255.
    std::string mask = testsupport::writePicture("mask.png", 2, 2, {{0, 0, 0, 20}, {0, 0, 0, 21}, {0, 0, 0, 0}, {0, 0, 0, 255}});
    std::string pic = testsupport::writePicture("pic.png", 2, 2, {{9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 19}, {9, 9, 9, 255}});
    Sprite* s = Sprite::create(pic);
    // Pixels are listed row by row, so the third is (0, 1). A mask alpha of 20 still clears the
    // picture's pixel and 21 leaves it. The picture's own alpha is looked at too: at (0, 1) the
    // mask is 0, but the picture has 19, below 20, and keeps it.
    g->resetSpriteShow(s, mask, pic);
    const Image& out = s->getTexture()->getImage();
    EXPECT_EQ(out.getPixel(0, 0).a, 0);   // mask alpha 20 clears
    EXPECT_EQ(out.getPixel(1, 0).a, 255); // 21 keeps
    EXPECT_EQ(out.getPixel(0, 1).a, 19);  // a picture pixel below 20 stays
    EXPECT_EQ(out.getPixel(1, 1).a, 255);

    std::string small = testsupport::writePicture("small.png", 1, 1, {{0, 0, 0, 0}});
    Sprite* t = Sprite::create(pic);
    Texture2D* before = t->getTexture();
    g->resetSpriteShow(t, small, pic);
    EXPECT_EQ(t->getTexture(), before);
    EXPECT_TRUE(logContains("differ in size"));
    g->resetSpriteShow(Node::create(), mask, pic);  // not a sprite: nothing
}

TEST_F(HelpersTest, PaintedShareOfAPicture) {
    GameHelper* g = GameHelper::getInstance();
    std::string pic = testsupport::writePicture("paint.png", 2, 2, {{10, 10, 10, 255}, {10, 10, 10, 255}, {10, 10, 10, 255}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(g->getDrawColorPercent(pic), 0);  // nobody painted
    // One painted image is cached for a path, apart from the untouched base image, so paint set
    // through this pointer is what getDrawColorPercent sees later.
    Image* painted = DrawManager::getInstance()->getDrawImageIcon(pic);
    EXPECT_EQ(painted, DrawManager::getInstance()->getDrawImageIcon(pic));  // one cached object
    EXPECT_NE(painted, DrawManager::getInstance()->getInitImageIcon(pic));
    painted->setPixel(0, 0, {200, 0, 0, 255});
    painted->setPixel(1, 1, {200, 0, 0, 255});  // transparent in the base: not counted
    // The base has three opaque pixels and one of them now differs, so the share is 1 / 3. The
    // painted pixel at (1, 1) is transparent in the base and counts neither as painted nor in the
    // total.
    EXPECT_NEAR(g->getDrawColorPercent(pic), 100.0f / 3, 1e-3);

    std::string clear = testsupport::writePicture("clear.png", 2, 1, {{1, 2, 3, 0}});
    // With no opaque pixel the share would be 0 / 0; the result has to be 0, the same as for a
    // picture that cannot be found.
    EXPECT_FLOAT_EQ(g->getDrawColorPercent(clear), 0);  // no opaque pixel
    EXPECT_FLOAT_EQ(g->getDrawColorPercent("missing.png"), 0);
}

// ---- gesture guides ----

namespace {
// Window points of the guide's dots.
std::vector<Vec2> dots(HuaDong* guide) {
    std::vector<Vec2> out;
    Node* bg = guide->getDotPanel();
    // Dots carry the tags 1, 2, 3 and so on; the loop ends at the first tag with no child, so a
    // gap would cut the list short. Positions are in the panel's space and are turned into window
    // points, which is what the simulated touches take.
    for (int tag = 1; Node* d = bg->getChildByTag(tag); ++tag) out.push_back(bg->convertToWorldSpace(d->getPosition()));
    return out;
}
}  // namespace

TEST_F(HelpersTest, GestureGuideIsPlacedOverItsTarget) {
    Node* target = Node::create();
    target->setPosition(400, 300);
    target->setScale(2);
    target->setRotationSkewX(15);
    screen->addChild(target);
    // The guide goes into the screen, not into the target, so it has to take over the target's
    // place, skew and scale: 0.5 * 2 = 1. An empty message falls back to game_huadong_over, and
    // the last argument becomes the touch-anywhere setting.
    HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(3, screen, target, 0.5f, "", false);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getParent(), screen);
    EXPECT_EQ(guide->getName(), "jiantou_line");
    EXPECT_EQ(guide->getPosition(), Vec2(400, 300));
    EXPECT_FLOAT_EQ(guide->getScaleX(), 1);
    EXPECT_FLOAT_EQ(guide->getRotationSkewX(), 15);
    EXPECT_EQ(guide->getShuoMing(), "game_huadong_over");
    EXPECT_FALSE(guide->getTouchAnywhere());
    EXPECT_EQ(guide->getNextDot(), 1);

    // Null comes back for tag 7, and also for tag 1 when a plain node stands where the screen
    // belongs, so callers have to check the result.
    EXPECT_EQ(GameHelper::getInstance()->createJianTouWithTag(7, screen, target, 1, "", true), nullptr);
    EXPECT_EQ(GameHelper::getInstance()->createJianTouWithTag(1, Node::create(), target, 1, "", true), nullptr);
}

TEST_F(HelpersTest, GestureCompletesOnlyWhenTheFingerLiftsWithEveryDotLit) {
    Node* target = Node::create();
    target->setPosition(605, 340);
    screen->addChild(target);
    HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(1, screen, target, 1, "stir_done", true);
    ASSERT_NE(guide, nullptr);
    stepSeconds(0.6);
    auto pts = dots(guide);
    ASSERT_EQ(pts.size(), 5u);

    // Half the dots, then lift: everything dims and tracing starts again from dot 1.
    testsupport::press(pts[0] + Vec2(-30, 0));
    for (int i = 0; i < 3; ++i) testsupport::moveTouch(pts[static_cast<std::size_t>(i)]);
    testsupport::moveTouch(pts[1]);  // an already lit dot: nothing
    EXPECT_EQ(screen->messages, (std::vector<std::string>(3, "game_huadong_ing")));
    EXPECT_EQ(guide->getNextDot(), 4);
    testsupport::releaseTouch(pts[2]);
    EXPECT_EQ(guide->getNextDot(), 1);
    stepSeconds(0.3);
    // Dimmed dots rest at opacity 1 rather than 0, so a check for 0 would not find them. Dot 1 is
    // the exception, as it is the one to touch next.
    EXPECT_EQ(guide->getDotPanel()->getChildByTag(3)->getOpacity(), 1);
    EXPECT_GT(guide->getDotPanel()->getChildByTag(1)->getOpacity(), 1);  // pulsing again

    // Skipping a dot lights nothing further until the finger passes over it.
    screen->messages.clear();
    testsupport::press(pts[0]);
    testsupport::moveTouch(pts[0]);
    testsupport::moveTouch(pts[2]);
    // Dot 1 is lit, and going straight to dot 3 changes nothing because the guide is waiting for
    // dot 2. The loop below therefore starts again at index 1.
    EXPECT_EQ(guide->getNextDot(), 2);
    for (std::size_t i = 1; i < pts.size(); ++i) testsupport::moveTouch(pts[i]);
    EXPECT_EQ(screen->messages, (std::vector<std::string>(5, "game_huadong_ing")));  // no completion yet
    testsupport::releaseTouch(pts.back());
    EXPECT_EQ(screen->messages.back(), "stir_done");
    // The listener is off as soon as the message has gone out, so the finished guide cannot be
    // traced again during the half second or so it stays on the screen.
    EXPECT_FALSE(guide->getTouchListener()->isEnabled());
    EXPECT_EQ(guide->getParent(), screen);
    stepSeconds(0.55);
    EXPECT_EQ(screen->getChildByName("jiantou_line"), nullptr);
}

TEST_F(HelpersTest, GuideWithoutTouchAnywhereLetsOtherTouchesThrough) {
    Node* target = Node::create();
    target->setPosition(605, 340);
    screen->addChild(target);
    HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(2, screen, target, 1, "", false);
    ASSERT_NE(guide, nullptr);
    stepSeconds(0.6);
    int below = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // The comma counts the touch and then returns false, so this listener claims nothing. Priority
    // 1 puts it after the guide's, and the count grows only when the guide has let the touch pass.
    l->onTouchBegan = [&](Touch*, Event*) { return ++below, false; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    testsupport::tap({5, 5});
    EXPECT_EQ(below, 1);
    testsupport::tap({605, 340});  // on the panel: taken
    EXPECT_EQ(below, 1);
    guide->setTouchAnywhere(true);
    testsupport::tap({5, 5});
    EXPECT_EQ(below, 1);
}

TEST_F(HelpersTest, ParentDrivenGuideSendsItsMessageOnce) {
    Node* target = Node::create();
    target->setPosition(605, 340);
    screen->addChild(target);
    HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(5, screen, target, 1, "gou_done", true);
    ASSERT_NE(guide, nullptr);
    stepSeconds(0.6);
    for (const Vec2& p : dots(guide)) EXPECT_FALSE(guide->touchMove(p));
    // Passing the dots is not yet the end: those calls return false, and the next move, here away
    // from the dots, returns true and sends the message. After that the guide is done and a
    // further move returns false.
    EXPECT_TRUE(guide->touchMove(Vec2(0, 0)));
    EXPECT_FALSE(guide->touchMove(Vec2(0, 0)));
    int done = 0;
    for (auto& m : screen->messages) done += m == "gou_done";
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(guide->isDone());
}

// ---- typewriter ----

namespace {
// The nesting the typewriter works with: the label in a bubble, the bubble in a container. The
// skip marker is put in the container, beside the bubble, which is why the tests look for it
// there.
struct Bubble {
    Node* container;
    Node* bubble;
    Label* label;
};
Bubble bubble(Node* parent, const std::string& text) {
    Bubble b{Node::create(), Node::create(), Label::createWithTTF(text, "", 20)};
    b.bubble->setContentSize({300, 100});
    b.bubble->setAnchorPoint({0.5f, 0.5f});
    b.bubble->setPosition(200, 200);
    b.bubble->addChild(b.label);
    b.container->addChild(b.bubble);
    parent->addChild(b.container);
    return b;
}
int over(const Screen* s) {
    int n = 0;
    for (auto& m : s->messages) n += m == "game_duihua_over";
    return n;
}
}  // namespace

TEST_F(HelpersTest, TypewriterTypesWholeUtf8GlyphsThenSendsItsEndMessage) {
    Bubble b = bubble(screen, "a\xC3\xA9\xE5\xA5\xBD");  // "a", "é", "好"
    DuiHuaHelp* help = DuiHuaHelp::getInstance();
    help->onRun(b.label, true);
    EXPECT_EQ(b.label->getOpacity(), 254);
    EXPECT_EQ(b.label->getString(), "");
    EXPECT_EQ(help->getGlyphs(), (std::vector<std::string>{"a", "\xC3\xA9", "\xE5\xA5\xBD"}));
    // One entry per tick of 4 frames. Three ticks add a glyph each, the fourth changes nothing,
    // and the fifth sends the end message, so these 3 glyphs take 3 + 2 ticks. The label's opacity
    // is 254 from the start and 255 again at the end.
    const char* steps[] = {"a", "a\xC3\xA9", "a\xC3\xA9\xE5\xA5\xBD", "a\xC3\xA9\xE5\xA5\xBD"};
    for (const char* s : steps) {
        stepFrames(4);  // 1/15 s
        EXPECT_EQ(b.label->getString(), s);
        EXPECT_EQ(over(screen), 0);
    }
    stepFrames(4);
    EXPECT_EQ(over(screen), 1);
    EXPECT_EQ(b.label->getOpacity(), 255);
    stepSeconds(1);
    EXPECT_EQ(over(screen), 1);

    int markers = 0;
    for (Node* c : b.container->getChildren()) markers += c->getName() == "skip_sprite";
    EXPECT_EQ(markers, 1);
    Node* skip = b.container->getChildByName("skip_sprite");
    // The bubble is 300 x 100 and centred on (200, 200), so the marker sits on its lower right
    // corner: 200 + 150 = 350 and 200 - 50 = 150.
    EXPECT_EQ(skip->getPosition(), Vec2(350, 150));
}

TEST_F(HelpersTest, Utf8CuttingTable) {
    DuiHuaHelp* help = DuiHuaHelp::getInstance();
    // The lead byte sets how many bytes a glyph takes, and the bytes after it are not checked:
    // 0x80 takes the letter a with it. When the text ends early the glyph is whatever remains, as
    // with E5 A5, where three bytes were due. The literal with 0x80 is in two pieces because the
    // hex escape would otherwise swallow the a and b as digits.
    struct Case {
        std::string text;
        std::vector<std::string> glyphs;
    } cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"\xF0\x9F\x98\x80!", {"\xF0\x9F\x98\x80", "!"}},
        {"x\xE5\xA5", {"x", "\xE5\xA5"}},  // cut at the end
        {"\xFC\x80\x80\x80\x80\x80z", {"\xFC\x80\x80\x80\x80\x80", "z"}},
        // Stray continuation bytes lead 2-byte glyphs like 0xC0 to 0xDF; the top lead bytes
        // take 5 and 7 bytes.
        {"\x80" "ab", {"\x80" "a", "b"}},
        {"a\xBF\xBFz", {"a", "\xBF\xBF", "z"}},
        {"\xDF\xBF\xE0\xA0\x80", {"\xDF\xBF", "\xE0\xA0\x80"}},
        {"\xF8\x88\x80\x80\x80!", {"\xF8\x88\x80\x80\x80", "!"}},
        {"\xFE\x80\x80\x80\x80\x80\x80\xFF", {"\xFE\x80\x80\x80\x80\x80\x80", "\xFF"}},
    };
    for (const Case& c : cases) EXPECT_EQ(help->parseUTF8(c.text), c.glyphs);
}

TEST_F(HelpersTest, NewTextStopsEveryEarlierTickerAndKeepsItsLabel) {
    Bubble first = bubble(screen, "first text");
    Bubble second = bubble(screen, "zz");
    DuiHuaHelp* help = DuiHuaHelp::getInstance();
    help->onRun(first.label, true);
    // A second ticker with the same tag, as a caller might leave behind.
    help->onRun(first.label, true);
    stepFrames(4);
    // Both tickers started on the first label have to stop here, because the next line takes that
    // label away and a ticker left running would write into it. The single end message counted
    // below comes from the second label and shows that neither went on.
    help->onRun(second.label, true);
    first.container->removeFromParent();  // the earlier bubble goes
    stepSeconds(1);
    EXPECT_EQ(second.label->getString(), "zz");
    EXPECT_EQ(over(screen), 1);

    // A scene change stops typing without the end message.
    Bubble third = bubble(screen, "abcdef");
    help->onRun(third.label, true);
    stepFrames(8);
    // The ticker is an action on the scene with tag 1234, so stopping that tag ends the typing.
    // After 8 frames, or two ticks, two of the six letters are out, and no end message may follow.
    scene()->stopAllActionsByTag(1234);
    third.container->removeFromParent();
    stepSeconds(1);
    EXPECT_EQ(over(screen), 1);
}

TEST_F(HelpersTest, SkipMarkerWithoutTypingReplacesTheOldOne) {
    Bubble b = bubble(screen, "hello");
    // False skips the typing: the text stays whole and opaque, and just the marker is made. The
    // second call has to take away the first call's marker, or there would be two.
    DuiHuaHelp::getInstance()->onRun(b.label, false);
    DuiHuaHelp::getInstance()->onRun(b.label, false);
    EXPECT_EQ(b.label->getString(), "hello");
    EXPECT_EQ(b.label->getOpacity(), 255);
    int markers = 0;
    for (Node* c : b.container->getChildren()) markers += c->getName() == "skip_sprite";
    EXPECT_EQ(markers, 1);
    Node* skip = b.container->getChildByName("skip_sprite");
    EXPECT_FLOAT_EQ(skip->getScale(), 0);
    stepSeconds(1.0);
    EXPECT_NEAR(skip->getScale(), 1, 0.06);
    DuiHuaHelp::getInstance()->onRun(Label::createWithTTF("lonely", "", 20), true);  // no bubble: logged
    EXPECT_TRUE(logContains("typewriter needs"));
}

// ---- drag base view ----

TEST_F(HelpersTest, DragGhostCopiesTheDropNodeAndReturns) {
    Dragger* view = create<Dragger>();
    screen->addChild(view);
    Sprite* tool = Sprite::create("hei.png");
    tool->setContentSize({80, 40});
    tool->setPosition(300, 300);
    // The same tag on the tool and on the node named yingzi is what pairs them, so the shadow is
    // hidden and shown along with the tool.
    tool->setTag(4);
    screen->addChild(tool);
    Sprite* shadow = Sprite::create("hei.png");
    shadow->setName("yingzi");
    shadow->setTag(4);
    screen->addChild(shadow);
    Sprite* a = Sprite::create("hei.png");
    a->setName("a");
    a->setOpacity(120);
    a->addChild(Node::create());
    tool->addChild(a, 2);
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->setName("rt");
    rt->addChild(Node::create());
    tool->addChild(rt);
    ParticleSystem* par = ParticleSystem::create("particle/particle_q.plist");
    par->setVisible(false);
    tool->addChild(par);

    Touch touch(0, {500, 400});
    view->setDropNode(tool);
    // The drop node is set first because the ghost is copied from it. The arguments ask for no
    // picture, a hidden source, a turn of -45, a scale of 1.2 and a streak.
    view->onDropBegin(&touch, "", false, -45, 1.2f, true);
    Sprite* ghost = view->getDropingView();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getParent(), screen);
    EXPECT_EQ(ghost->getName(), "drop_view");
    EXPECT_EQ(ghost->getLocalZOrder(), 100);
    EXPECT_EQ(ghost->getPosition(), Vec2(500, 400));
    // The turn starts at a third, -45 / 3 = -15, and the scale at 1; both reach their full values,
    // -45 and 1.2, within the half second stepped below.
    EXPECT_FLOAT_EQ(ghost->getRotation(), -15);
    EXPECT_FLOAT_EQ(ghost->getScaleX(), 1);  // the drop node's unscaled size
    ASSERT_EQ(ghost->getChildrenCount(), 3u);
    Node* ca = ghost->getChildren()[0];
    EXPECT_EQ(ca->getName(), "a");
    EXPECT_EQ(ca->getOpacity(), 120);
    EXPECT_EQ(ca->getLocalZOrder(), 2);
    EXPECT_EQ(ca->getChildrenCount(), 1u);
    EXPECT_STREQ(ghost->getChildren()[1]->kindName(), "sprite");
    EXPECT_EQ(ghost->getChildren()[1]->getChildrenCount(), 0u);  // a render texture: no children
    auto* parCopy = dynamic_cast<ParticleSystem*>(ghost->getChildren()[2]);
    ASSERT_NE(parCopy, nullptr);
    EXPECT_EQ(parCopy->getFileName(), "Velloridge/lizi.plist");
    EXPECT_FALSE(parCopy->isVisible());
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    ASSERT_NE(view->getStreak(), nullptr);
    EXPECT_EQ(view->getStreak()->getParent(), EffectLayer::getInstance());
    EXPECT_EQ(testsupport::effectCalls("drop_music.mp3"), 1);

    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(ghost->getRotation(), -45);
    EXPECT_NEAR(ghost->getScaleX(), 1.2f, 1e-3);

    touch.moveTo({600, 450});
    view->onDropMove(&touch);
    EXPECT_EQ(ghost->getPosition(), Vec2(600, 450));

    view->onDropEnd(&touch);
    EXPECT_EQ(view->getStreak(), nullptr);
    // While the ghost flies back a new touch is swallowed by the gate.
    EXPECT_TRUE(EffectLayer::hasDragGhost());
    // By 0.3 s the ghost is back and gone, tool and shadow are shown again, and both pointers are
    // null, so the next drag needs setDropNode again.
    stepSeconds(0.3);
    EXPECT_FALSE(EffectLayer::hasDragGhost());
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(view->getDropNode(), nullptr);
    EXPECT_EQ(view->getDropingView(), nullptr);
    EXPECT_EQ(testsupport::effectCalls("drop_music.mp3"), 1);  // the end plays nothing
}

TEST_F(HelpersTest, DragWithKeepVisibleAndAnImage) {
    Dragger* view = create<Dragger>();
    screen->addChild(view);
    Sprite* tool = Sprite::create("hei.png");
    tool->setContentSize({50, 50});
    screen->addChild(tool);
    Touch touch(0, {100, 100});
    view->setDropNode(tool);
    view->onDropBegin(&touch, "ads.png", true, 0, 1, false);
    ASSERT_NE(view->getDropingView(), nullptr);
    EXPECT_TRUE(tool->isVisible());
    // The ghost shows the given picture, 1210 wide, shrunk to the drop node's width of 50: 50 /
    // 1210 is about 0.041.
    EXPECT_NEAR(view->getDropingView()->getScaleX(), 50.0f / 1210, 1e-5);
    EXPECT_EQ(view->getStreak(), nullptr);
    // There is nothing to compare after these calls: a null touch, and an end on a view that has
    // not begun a drag, just have to return without crashing.
    view->onDropMove(nullptr);
    Dragger* idle = create<Dragger>();
    idle->onDropEnd(&touch);  // no ghost: nothing
}

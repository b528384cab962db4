/*
 * Checks two jobs of SaveFaceView: taking snapshots of parts of the layout, and dressing the
 * figures. A capture stores a render texture in a DataManager slot and parks it in the view, and a
 * show method later moves or copies it into a frame. For dressing, a test first sets a choice
 * number in DataManager, then calls the apply method that reads it and changes sprites; the bool
 * argument asks for sound and effects. The tests run on a layout with the single figure "ren" or
 * on one that also has the group "nv_duo". Slots hold counted references, so a test that leaves
 * one filled relies on the fixture to release it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Audio.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/ReaderManager.h"
#include "spare/SaveFaceView.h"
#include "spare/func.h"
#include "state/DataManager.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using sparetest::at;
using testsupport::effectCalls;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

DataManager* dm() { return DataManager::getInstance(); }

using Getter = DataManager::TextureHandle (DataManager::*)() const;
using Setter = void (DataManager::*)(DataManager::TextureHandle);
// Pairs each slot's getter with its setter so that the clean-up can handle the slots in one loop.
// A new slot has to be added here, or its texture would stay behind after a test.
const std::pair<Getter, Setter> kSlots[] = {
    {&DataManager::getSaveFaceBYGOOLAB, &DataManager::setSaveFaceBYGOOLAB},
    {&DataManager::getSaveFaceYDGOOLAB, &DataManager::setSaveFaceYDGOOLAB},
    {&DataManager::getSaveFaceMMGOOLAB, &DataManager::setSaveFaceMMGOOLAB},
};

class SaveFaceTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene()->addChild(EffectLayer::getInstance());
    }
    // The slots hold references of their own: give them back before the state is reset.
    void TearDown() override {
        // The setter only replaces the pointer and does not drop the reference, so the release is
        // made here by hand. Emptying the slot first means it never points at a texture that may
        // already be gone.
        for (auto [get, set] : kSlots)
            if (RenderTexture* t = (dm()->*get)()) {
                (dm()->*set)(nullptr);
                t->release();
            }
        GameTest::TearDown();
    }
    // The layout is both registered as the UI node, through which the tests reach its parts, and
    // added as a child, which puts it into the scene.
    SaveFaceView* open(const char* layout = "saveface/saveface.csb") {
        auto* v = engine::create<SaveFaceView>();
        Node* ui = ReaderManager::getNodeFromStudio(layout, 3, 3, 1210, 680);
        v->setUINode(ui);
        v->addChild(ui);
        scene()->addChild(v);
        return v;
    }
    // Borrowed pointer, null while the slot is empty. A test that needs the texture after the slot
    // has changed must take a reference of its own.
    static RenderTexture* by() { return dm()->getSaveFaceBYGOOLAB(); }
    static RenderTexture* yd() { return dm()->getSaveFaceYDGOOLAB(); }
    // A null node also ends up as "(no sprite)", since the cast of null gives null. A wrong path
    // therefore fails as a readable text mismatch, not as a crash.
    static std::string fileOf(Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s ? s->getFileName() : "(no sprite)";
    }
    // Fitted means centred in the frame and scaled on each axis separately, without keeping
    // proportions. A content of 200 x 100 in a frame of 100 x 100 would get the scales 0.5 and 1.
    static void expectFitted(Node* n, Node* frame, const Size& content) {
        EXPECT_EQ(n->getParent(), frame);
        EXPECT_EQ(n->getPosition(), Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
        EXPECT_FLOAT_EQ(n->getScaleX(), frame->getContentSize().width / content.width);
        EXPECT_FLOAT_EQ(n->getScaleY(), frame->getContentSize().height / content.height);
    }
};

// ---- snapshots ----

TEST_F(SaveFaceTest, ACaptureKeepsWhereAndHowLargeTheNodeWas) {
    SaveFaceView* v = open();
    Node* di = at(v->getUINode(), {"di"});
    // The doubled parent scale makes the difference between the node's own size and its size on
    // screen visible in the content size checked below.
    di->setScale(2);
    Node* maan = at(di, {"maan"});
    v->onSaveFaceBYGOOLAB();
    RenderTexture* t = by();
    ASSERT_NE(t, nullptr);
    // References held only for the current frame are gone after one step, so the counts can be
    // compared exactly.
    stepFrames(1);
    EXPECT_EQ(t->referenceCount(), 2u);  // the slot's and the view's
    EXPECT_EQ(t->getParent(), v);
    // One window width to the left and one height down: the texture stays in the tree but out of
    // sight until it is shown.
    EXPECT_EQ(t->getPosition(), Vec2(-1210, -680));
    EXPECT_EQ(t->getPixelsWide(), 1210);
    EXPECT_EQ(t->getPixelsHigh(), 680);
    Vec2 world = di->convertToWorldSpace(maan->getPosition());
    // The picture is as large as the window, but its anchor is the node's position as a share of
    // it; a node at (605, 340) would give (0.5, 0.5). Placing the texture at a point therefore
    // puts the node's image there, not the middle of the window.
    EXPECT_EQ(t->getSprite()->getAnchorPoint(), Vec2(world.x / 1210, world.y / 680));
    EXPECT_EQ(t->getContentSize(), Size(maan->getContentSize().width * 2, maan->getContentSize().height * 2));
    // The node is drawn at its own place in the picture.
    Image picture = t->newImage();
    // The first point lies on the node and is opaque. The second, near the upper right corner, is
    // empty, so nothing but the node was drawn.
    EXPECT_EQ(picture.getPixel(260, 680 - 240).a, 255);
    EXPECT_EQ(picture.getPixel(1200, 10).a, 0);
}

TEST_F(SaveFaceTest, ANewCaptureReplacesTheSlotsTextureAndClearsTheOneWaitingInTheView) {
    SaveFaceView* v = open();
    v->onSaveFaceYDGOOLAB();
    // Keeps the old texture alive after the slot and the view have let go of it, so that its
    // parent and count can still be read.
    RefPtr<RenderTexture> first(yd());
    size_t children = v->getChildrenCount();
    v->onSaveFaceMoreGOOLAB();  // the same capture
    ASSERT_NE(yd(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    stepFrames(1);
    EXPECT_EQ(first->referenceCount(), 1u);  // only this test still holds it
    // One parked texture left and one came, so repeated captures do not pile up in the view.
    EXPECT_EQ(v->getChildrenCount(), children);

    // A texture shown in a frame stays there when a capture replaces it in the slot.
    v->addSaveFaceYDGOOLAB();
    RenderTexture* shown = yd();
    Node* face = at(v->getUINode(), {"ren", "face"});
    v->onSaveFaceYDGOOLAB();
    EXPECT_EQ(shown->getParent(), face);
    EXPECT_NE(yd(), shown);
}

TEST_F(SaveFaceTest, ACaptureWithoutItsSourceOnlyEmptiesTheSlot) {
    SaveFaceView* v = open();
    v->onSaveFaceBYGOOLAB();
    RefPtr<RenderTexture> earlier(by());
    // Without the source node there is nothing to draw, yet the old snapshot must not survive as
    // if it were the new one: the slot becomes null and the parked texture leaves, which is the
    // one child fewer below.
    at(v->getUINode(), {"di", "maan"})->removeFromParent();
    size_t children = v->getChildrenCount();
    v->onSaveFaceBYGOOLAB();
    EXPECT_EQ(by(), nullptr);
    stepFrames(1);
    EXPECT_EQ(earlier->referenceCount(), 1u);
    EXPECT_EQ(v->getChildrenCount(), children - 1);
}

TEST_F(SaveFaceTest, ShowingMovesTheSnapshotIntoItsFrameFitted) {
    SaveFaceView* v = open();
    Node* frame = at(v->getUINode(), {"ren", "maan"});
    // Something already in the frame must be cleared by the show, which the child count of 1
    // proves.
    frame->addChild(Sprite::create("saveface/saveface_side.png"));
    v->onSaveFaceBYGOOLAB();
    RenderTexture* t = by();
    Size content = t->getContentSize();
    v->addSaveFaceBYGOOLAB();
    ASSERT_EQ(frame->getChildrenCount(), 1u);
    expectFitted(t, frame, content);
    // The texture is now itself a child of the frame that the show clears. The second call must
    // neither lose it nor add another child.
    v->addSaveFaceBYGOOLAB();  // again: the same texture, the same place
    EXPECT_EQ(frame->getChildrenCount(), 1u);
    EXPECT_EQ(t->getParent(), frame);
}

TEST_F(SaveFaceTest, TheFaceSnapshotMovesThroughTheFiguresAndEndsInTheLast) {
    SaveFaceView* v = open("saveface/saveface_duo.csb");
    v->onSaveFaceYDGOOLAB();
    RenderTexture* t = yd();
    auto figures = at(v->getUINode(), {"nv_duo"})->getChildren();
    ASSERT_EQ(figures.size(), 3u);
    // A node has one parent, so handing the same texture to each figure in turn takes it from the
    // one before. Only the third figure keeps it.
    v->addSaveFaceYDGOOLAB();
    EXPECT_EQ(at(figures[0], {"face"})->getChildrenCount(), 0u);
    EXPECT_EQ(at(figures[1], {"face"})->getChildrenCount(), 0u);
    expectFitted(t, at(figures[2], {"face"}), t->getContentSize());
}

TEST_F(SaveFaceTest, EveryFigureGetsItsOwnCopyOfTheFace) {
    SaveFaceView* v = open("saveface/saveface_duo.csb");
    v->onSaveFaceMoreGOOLAB();
    RenderTexture* t = yd();
    v->addSaveFaceMoreGOOLAB();
    for (Node* figure : at(v->getUINode(), {"nv_duo"})->getChildren()) {
        Node* face = at(figure, {"face"});
        ASSERT_EQ(face->getChildrenCount(), 1u);
        // The copies are plain sprites that share the snapshot's texture, which lets all three
        // figures show it at once. They need its anchor too, or the face would sit off centre in
        // the frame.
        auto* copy = dynamic_cast<Sprite*>(face->getChildren()[0]);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getName(), "save_face");
        EXPECT_EQ(copy->getTexture(), t->getSprite()->getTexture());
        EXPECT_EQ(copy->getAnchorPoint(), t->getSprite()->getAnchorPoint());
        expectFitted(copy, face, t->getContentSize());
    }
    EXPECT_EQ(t->getParent(), v);  // the stored texture stays outside the window
    EXPECT_EQ(t->getPosition(), Vec2(-1210, -680));
}

TEST_F(SaveFaceTest, ShowsWithEmptySlotsChangeNothing) {
    SaveFaceView* v = open("saveface/saveface_duo.csb");
    Node* frame = at(v->getUINode(), {"ren", "maan"});
    // Stands for content already in the frame. With an empty slot the show has to leave before
    // clearing anything, so this child must survive.
    frame->addChild(Sprite::create("saveface/saveface_side.png"));
    for (auto show : {&SaveFaceView::addSaveFaceBYGOOLAB, &SaveFaceView::addSaveFaceYDGOOLAB,
                      &SaveFaceView::addSaveFaceMoreGOOLAB, &SaveFaceView::addSaveFaceMMGOOLAB})
        (v->*show)();
    EXPECT_EQ(frame->getChildrenCount(), 1u);
    for (Node* figure : at(v->getUINode(), {"nv_duo"})->getChildren())
        EXPECT_EQ(at(figure, {"face"})->getChildrenCount(), 0u);
}

TEST_F(SaveFaceTest, TheMmSlotIsFilledElsewhereShownHereAndEmptiedByItsCapture) {
    SaveFaceView* v = open();
    RenderTexture* t = RenderTexture::create(1210, 680);
    t->setContentSize({200, 100});
    // This is the reference the slot owns. Storing a pointer does not add one, and the capture
    // below gives it back.
    t->retain();
    dm()->setSaveFaceMMGOOLAB(t);
    v->addSaveFaceMMGOOLAB();
    Node* frame = at(v->getUINode(), {"ren", "mm_face"});
    expectFitted(t, frame, {200, 100});
    // For this slot the capture takes no picture: it only empties the slot and drops its
    // reference. The texture already on display stays in its frame, which then holds the last
    // reference.
    v->onSaveFaceMMGOOLAB();
    EXPECT_EQ(dm()->getSaveFaceMMGOOLAB(), nullptr);
    EXPECT_EQ(t->getParent(), frame);
    stepFrames(1);
    EXPECT_EQ(t->referenceCount(), 1u);  // the frame's
}

// ---- dress-up ----

struct ArtCase {
    const char* what;
    std::function<void()> choose;
    // Run after choose, since the apply method reads the stored choice and figure number. The
    // argument asks for sound and effects.
    void (SaveFaceView::*apply)(bool);
    std::vector<std::pair<std::vector<const char*>, std::string>> expected;  // node path, image
};

TEST_F(SaveFaceTest, EachChoiceSetsItsArtOnASingleFigure) {
    // Builds the step without running it: the setter, the choice n and the figure number r are
    // copied into the returned function, and DataManager changes only when a case calls choose().
    auto pick = [](void (DataManager::*set)(int), int n, int r) {
        return [set, n, r] {
            (dm()->*set)(n);
            dm()->setSelectRenGOOLAB(r);
        };
    };
    using D = DataManager;
    using V = SaveFaceView;
    // The choice number usually ends the file name and the figure number often picks the folder:
    // earrings 0 on figure 1 give gongzhu/rfv_erhuan0, and choice 2 on figure 2 gives
    // mingxing/rfv_erhuan2. The exceptions are the reason for several entries: eyelashes 0 load
    // jiemaomr, figure 3 uses zuiba in place of kouhong, and dresses, tops, bottoms and shoes also
    // set a piece behind the figure.
    const std::vector<ArtCase> cases = {
        {"earrings 0", pick(&D::setZhuangBanErHuanGOOLAB, 0, 1), &V::addHuaZhuangErHuanGOOLAB,
         {{{"ren", "erhuan"}, "rfv_5/st/gongzhu/rfv_erhuan0.png"}}},
        {"earrings R2", pick(&D::setZhuangBanErHuanGOOLAB, 2, 2), &V::addHuaZhuangErHuanGOOLAB,
         {{{"ren", "erhuan"}, "rfv_5/st/mingxing/rfv_erhuan2.png"}}},
        {"necklace", pick(&D::setZhuangBanXiangLianGOOLAB, 3, 1), &V::addHuaZhuangXiangLianGOOLAB,
         {{{"ren", "xianglian"}, "rfv_5/st/gongzhu/rfv_xianglian3.png"}}},
        {"pupils", pick(&D::setHuaZhuangTongKongGOOLAB, 4, 1), &V::addHuaZhuangTongKongGOOLAB,
         {{{"ren", "face", "tongkong"}, "rp_5/rp_huazhuang/rp_tongkong4.png"}}},
        {"blush", pick(&D::setHuaZhuangSaiHongGOOLAB, 1, 2), &V::addHuaZhuangSaiHongGOOLAB,
         {{{"ren", "cs_node", "nv", "face", "saihong"}, "ikl_nv_huazhuang/nv2/ikl_saihong1.png"}}},
        {"eye shadow", pick(&D::setHuaZhuangYanYingGOOLAB, 2, 1), &V::addHuaZhuangYanYingGOOLAB,
         {{{"ren", "cs_node", "nv", "face", "yanying"}, "ikl_nv_huazhuang/nv1/ikl_yanying2.png"}}},
        {"eyelashes 0", pick(&D::setHuaZhuangJieMaoGOOLAB, 0, 2), &V::addHuaZhuangJieMaoGOOLAB,
         {{{"ren", "cs_node", "nv", "face", "jiemao"}, "ikl_nv_huazhuang/nv2/ikl_jiemaomr.png"}}},
        {"eyelashes 3", pick(&D::setHuaZhuangJieMaoGOOLAB, 3, 1), &V::addHuaZhuangJieMaoGOOLAB,
         {{{"ren", "cs_node", "nv", "face", "jiemao"}, "ikl_nv_huazhuang/nv1/ikl_jiemao3.png"}}},
        {"lipstick R2", pick(&D::setHuaZhuangKouHongGOOLAB, 1, 2), &V::addHuaZhuangKouHongGOOLAB,
         {{{"ren", "cs_node", "nv", "face", "kouhong"}, "ikl_nv_huazhuang/nv2/ikl_kouhong1.png"}}},
        {"mouth R3", pick(&D::setHuaZhuangKouHongGOOLAB, 1, 3), &V::addHuaZhuangKouHongGOOLAB,
         {{{"ren", "cs_node", "nv", "face", "kouhong"}, "ikl_nv_huazhuang/nv3/ikl_zuiba1.png"}}},
        {"outfit earrings", pick(&D::setZhuangBanErHuanGOOLAB, 2, 1), &V::addZhuangBanErHuanGOOLAB,
         {{{"ren", "erhuan"}, "edr_mao1/2/st/edr_erhuan2.png"}}},
        {"outfit necklace", pick(&D::setZhuangBanXiangLianGOOLAB, 1, 1), &V::addZhuangBanXiangLianGOOLAB,
         {{{"ren", "xianglian"}, "rp_5/rp_ma/rp_xiangquan1.png"}}},
        {"headwear", pick(&D::setZhuangBanTouShiGOOLAB, 2, 1), &V::addZhuangBanTouShiGOOLAB,
         {{{"ren", "toushi"}, "ujm_1/1/ujm_maozi2.png"}}},
        {"gloves", pick(&D::setZhuangBanShouNaGOOLAB, 1, 1), &V::addZhuangBanShouNaGOOLAB,
         {{{"ren", "shouna"}, "ujm_1/1/ujm_shoutao1.png"}}},
        {"dress R1", pick(&D::setZhuangBanLianYiGOOLAB, 2, 1), &V::addZhuangBanLianYiGOOLAB,
         {{{"ren", "shangyi"}, "rp_5/rp_ma/rp_yifu2.png"}, {{"ren", "yifuhou"}, "edr_gou1/2/st/edr_yifuh2.png"}}},
        {"dress R2", pick(&D::setZhuangBanLianYiGOOLAB, 0, 2), &V::addZhuangBanLianYiGOOLAB,
         {{{"ren", "shangyi"}, "rp_5/rp_ma/rp_yifu0.png"}, {{"ren", "yifuhou"}, "edr_mao1/2/st/edr_yifuh0.png"}}},
        {"top R1", pick(&D::setZhuangBanShangYiGOOLAB, 3, 1), &V::addZhuangBanShangYiGOOLAB,
         {{{"ren", "shangyi"}, "ujm_1/1/ujm_shangyi3.png"}, {{"ren", "shangyihou"}, "rfv_6/gongzhu/ijuh_shangyi3.png"}}},
        {"top R2", pick(&D::setZhuangBanShangYiGOOLAB, 3, 2), &V::addZhuangBanShangYiGOOLAB,
         {{{"ren", "shangyihou"}, "ujm_1/1/ijuh_shangyi3.png"}}},
        {"bottom R2", pick(&D::setZhuangBanXiaYiGOOLAB, 1, 2), &V::addZhuangBanXiaYiGOOLAB,
         {{{"ren", "xiayi"}, "ujm_1/1/ujm_xiayi1.png"}, {{"ren", "xiayihou"}, "rfv_6/mingxing/rfv_xiayih1.png"}}},
        {"bottom R1", pick(&D::setZhuangBanXiaYiGOOLAB, 1, 1), &V::addZhuangBanXiaYiGOOLAB,
         {{{"ren", "xiayihou"}, "rfv_6/gongzhu/rfv_xiayih1.png"}}},
        {"shoes", pick(&D::setZhuangBanXieGOOLAB, 2, 1), &V::addZhuangBanXieGOOLAB,
         {{{"ren", "xie"}, "ujm_1/1/ujm_xiezi2.png"}, {{"ren", "xiehou"}, "rfv_6/nv/ijuh_xiezih2.png"}}},
        {"tail ornament", pick(&D::setZhuangBanWeiZhuangGOOLAB, 2, 1), &V::addZhuangBanWeiZhuangGOOLAB,
         {{{"ren", "weizhuang"}, "rp_5/rp_ma/rp_weibazhuang2.png"}}},
        {"wings", pick(&D::setZhuangBanChiBangGOOLAB, 1, 1), &V::addZhuangBanChiBangGOOLAB,
         {{{"ren", "chibang"}, "ijuh_3/nv/ijuh_chibang1.png"}}},
        {"pattern", pick(&D::setZhuangShiHuaWenGOOLAB, 2, 1), &V::addZhuangShiHuaWenGOOLAB,
         {{{"di", "maan", "huawen"}, "rp_6/rp_maan/rp_ruanbu2.png"}}},
        {"gem", pick(&D::setZhuangShiBaoShiGOOLAB, 1, 1), &V::addZhuangShiBaoShiGOOLAB,
         {{{"di", "maan", "baoshi"}, "rp_6/rp_maan/rp_baoshi1.png"}}},
    };
    // The cases share one view, so art set by an earlier case is still there. When two cases use
    // the same path, they expect different files, so that leftover art cannot pass for a new
    // result.
    SaveFaceView* v = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        (v->*c.apply)(false);
        for (const auto& [path, file] : c.expected) {
            Node* n = v->getUINode();
            // Stops descending at the first missing name, and the null then reaches fileOf as a
            // mismatch.
            for (const char* name : path) n = n ? n->getChildByName(name) : nullptr;
            EXPECT_EQ(fileOf(n), file);
        }
    }
    // The cases ran with false, so none of the three sounds may have played. Counts cannot be
    // negative, so a sum of 0 means 0 for each.
    EXPECT_EQ(effectCalls("huanzhuang.mp3") + effectCalls("huanyifu.mp3") + effectCalls("xiaochenggong.mp3"), 0);
}

TEST_F(SaveFaceTest, SidePiecesFollowTheChoice) {
    SaveFaceView* v = open();
    Node* ren = at(v->getUINode(), {"ren"});
    auto shown = [ren](const char* name) { return at(ren, {name})->isVisible(); };
    // Choice 0 hides both hair pieces and shows the two default ones instead. The hidden front
    // piece still gets its image, number 0.
    dm()->setZhuangBanTouFaGOOLAB(0);
    v->addZhuangBanTouFaGOOLAB(false);
    EXPECT_FALSE(shown("toufa") || shown("toufahou"));
    EXPECT_TRUE(shown("toufa_moren1") && shown("toufa_moren2"));
    EXPECT_EQ(fileOf(at(ren, {"toufa"})), "rp_5/rp_ma/rp_liuhai0.png");
    dm()->setZhuangBanTouFaGOOLAB(2);
    // Called through the other hair method on purpose: it reads the same stored choice and must
    // switch the same pieces.
    v->addHuaZhuangTouFaGOOLAB(false);
    EXPECT_TRUE(shown("toufa") && shown("toufahou"));
    EXPECT_FALSE(shown("toufa_moren1") || shown("toufa_moren2"));
    EXPECT_EQ(fileOf(at(ren, {"toufahou"})), "rp_5/rp_ma/rp_toufa2.png");

    // The tail follows the same rule as the hair: 0 swaps in the default piece, and another number
    // shows the chosen one.
    dm()->setZhuangBanWeiBaGOOLAB(0);
    v->addZhuangBanWeiBaGOOLAB(false);
    EXPECT_FALSE(shown("weiba"));
    EXPECT_TRUE(shown("weiba_moren"));
    dm()->setZhuangBanWeiBaGOOLAB(3);
    v->addZhuangBanWeiBaGOOLAB(false);
    EXPECT_TRUE(shown("weiba"));
    EXPECT_FALSE(shown("weiba_moren"));
    EXPECT_EQ(fileOf(at(ren, {"weiba"})), "rp_5/rp_ma/rp_weiba3.png");

    // Gloves hide two pieces and show "st". The calls that follow each hide pieces of their own,
    // so the combined check after them fails if one of them leaves a piece visible.
    v->addZhuangBanShouNaGOOLAB(false);
    EXPECT_FALSE(shown("yifu1") || shown("chaoren_st"));
    EXPECT_TRUE(shown("st"));
    v->addZhuangBanShangYiGOOLAB(false);
    v->addZhuangBanXiaYiGOOLAB(false);
    v->addZhuangBanXieGOOLAB(false);
    v->addZhuangBanTouShiGOOLAB(false);
    EXPECT_FALSE(shown("yifu2") || shown("yifu5") || shown("yifu4") || shown("yifu3") || shown("humujing1"));
}

TEST_F(SaveFaceTest, TheFigureGroupTakesItsArtFromEachFiguresFolder) {
    SaveFaceView* v = open("saveface/saveface_duo.csb");
    auto figures = at(v->getUINode(), {"nv_duo"})->getChildren();
    // For a group the folder comes from the figure's place, nv, nv2 and nv3, and not from a
    // selected figure. Choice 0 has a special front image, yifumoren, while the back piece keeps
    // its number, yifuh0.
    dm()->setZhuangBanLianYiGOOLAB(0);
    v->addZhuangBanLianYiGOOLAB(false);
    EXPECT_EQ(fileOf(at(figures[0], {"yifu"})), "ijuh_3/nv/ijuh_yifumoren.png");
    EXPECT_EQ(fileOf(at(figures[1], {"yifu"})), "ijuh_3/nv2/ijuh_yifumoren.png");
    EXPECT_EQ(fileOf(at(figures[0], {"yifuhou"})), "ijuh_3/nv/ijuh_yifuh0.png");
    EXPECT_EQ(fileOf(at(figures[1], {"yifuhou"})), "ijuh_3/nv2/ijuh_yifuh0.png");
    dm()->setZhuangBanLianYiGOOLAB(2);
    v->addZhuangBanLianYiGOOLAB(false);
    EXPECT_EQ(fileOf(at(figures[2], {"yifu"})), "ijuh_3/nv3/ijuh_yifu2.png");

    dm()->setZhuangBanXieGOOLAB(2);
    v->addZhuangBanXieGOOLAB(false);
    // The first figure's shoes have other file names than the second's: xiezi2 and xiezih2 against
    // xie2 and xieh2. Changing the folder alone would not find the second figure's images.
    EXPECT_EQ(fileOf(at(figures[0], {"xie"})), "rfv_6/nv/ijuh_xiezi2.png");
    EXPECT_EQ(fileOf(at(figures[0], {"xiehou"})), "rfv_6/nv/ijuh_xiezih2.png");
    EXPECT_EQ(fileOf(at(figures[1], {"xie"})), "rfv_6/nv2/ijuh_xie2.png");
    EXPECT_EQ(fileOf(at(figures[1], {"xiehou"})), "rfv_6/nv2/ijuh_xieh2.png");
    EXPECT_FALSE(at(v->getUINode(), {"ren", "yifu3"})->isVisible());  // hidden in both forms

    // Three different numbers, so that a method reading the wrong choice gives a wrong file name.
    // Unlike the clothes, these accessories come from the folder nv for each figure.
    dm()->setZhuangBanErHuanGOOLAB(4);
    dm()->setZhuangBanXiangLianGOOLAB(5);
    dm()->setZhuangBanTouShiGOOLAB(6);
    v->addZhuangBanErHuanGOOLAB(false);
    v->addZhuangBanXiangLianGOOLAB(false);
    v->addZhuangBanTouShiGOOLAB(false);
    for (Node* f : figures) {
        EXPECT_EQ(fileOf(at(f, {"erhuan"})), "ijuh_3/nv/ijuh_erhuan4.png");
        EXPECT_EQ(fileOf(at(f, {"xianglian"})), "ijuh_3/nv/ijuh_xianglian5.png");
        EXPECT_EQ(fileOf(at(f, {"toushi"})), "ijuh_3/nv/ijuh_toushi6.png");
    }
    EXPECT_FALSE(at(v->getUINode(), {"ren", "humujing1"})->isVisible());
}

TEST_F(SaveFaceTest, EffectsPlayOnlyWhenAsked) {
    struct Case {
        void (SaveFaceView::*apply)(bool);
        const char* sound;
    };
    using V = SaveFaceView;
    const Case cases[] = {
        {&V::addHuaZhuangTouFaGOOLAB, "huanzhuang.mp3"},     {&V::addHuaZhuangErHuanGOOLAB, "huanzhuang.mp3"},
        {&V::addHuaZhuangTongKongGOOLAB, "xiaochenggong.mp3"}, {&V::addHuaZhuangSaiHongGOOLAB, "huanzhuang.mp3"},
        {&V::addHuaZhuangKouHongGOOLAB, "huanzhuang.mp3"},   {&V::addZhuangBanLianYiGOOLAB, "huanyifu.mp3"},
        {&V::addZhuangBanShouNaGOOLAB, "xiaochenggong.mp3"}, {&V::addZhuangBanWeiBaGOOLAB, "huanzhuang.mp3"},
        {&V::addZhuangBanChiBangGOOLAB, "huanyifu.mp3"},     {&V::addZhuangShiBaoShiGOOLAB, "huanzhuang.mp3"},
    };
    SaveFaceView* v = open();
    for (const auto& c : cases) {
        // Several cases share a sound, so the record is cleared to count this case alone. Effect
        // nodes of earlier cases may still be on the layer, which is why its children are compared
        // with a count taken just before.
        Audio::getInstance()->clearCalls();
        size_t before = EffectLayer::getInstance()->getChildrenCount();
        (v->*c.apply)(true);
        EXPECT_GE(effectCalls(c.sound), 1) << c.sound;
        EXPECT_GT(EffectLayer::getInstance()->getChildrenCount(), before) << c.sound;
    }
    Audio::getInstance()->clearCalls();
    // The one method here that stays silent even when effects are asked for.
    v->addZhuangShiYanSeGOOLAB(true);
    EXPECT_TRUE(Audio::getInstance()->calls().empty());
}

TEST_F(SaveFaceTest, WingsFloatASingleFigureAndOneFlapRunsPerWing) {
    SaveFaceView* v = open();
    Node* ren = at(v->getUINode(), {"ren"});
    Node* wing = at(ren, {"chibang"});
    // Counts only the particle systems, as the wing node may have other children as well.
    auto particles = [wing] {
        int n = 0;
        for (Node* c : wing->getChildren()) n += dynamic_cast<ParticleSystem*>(c) != nullptr;
        return n;
    };
    dm()->setZhuangBanChiBangGOOLAB(2);
    v->addZhuangBanChiBangGOOLAB(false);
    // Applying the wings again must replace the earlier effects. If they piled up there would be 6
    // particle systems and 2 actions, and the flap would run twice over.
    v->addZhuangBanChiBangGOOLAB(false);
    EXPECT_EQ(particles(), 3);
    EXPECT_EQ(wing->getNumberOfRunningActions(), 1u);
    ASSERT_NE(wing->getActionByTag(SaveFaceView::kWingFlapTag), nullptr);
    // Float and flap both take 2 s. After the first second the figure is at its low point, 900,
    // with the wing at half width; after the next it is up at 930 with the wing at full width.
    stepSeconds(1);
    EXPECT_EQ(ren->getPosition(), Vec2(340, 900));
    EXPECT_FLOAT_EQ(wing->getScaleX(), 0.5f);
    stepSeconds(1);
    EXPECT_EQ(ren->getPosition(), Vec2(340, 930));
    EXPECT_FLOAT_EQ(wing->getScaleX(), 1.f);

    dm()->setZhuangBanChiBangGOOLAB(0);
    // Takes the wings off in the middle of a movement, when the wing is partly folded. The scale
    // must go straight back to 1 and not stay at the value it had.
    stepSeconds(0.5);
    v->addZhuangBanChiBangGOOLAB(false);
    EXPECT_EQ(wing->getScaleX(), 1.f);
    EXPECT_EQ(wing->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(particles(), 0);
    // The figure comes to rest at height 900 within 0.25 s. The check one second later shows that
    // the floating has really ended and has not just passed this point.
    stepSeconds(0.25);
    EXPECT_EQ(ren->getPosition(), Vec2(340, 900));
    stepSeconds(1);
    EXPECT_EQ(ren->getPosition(), Vec2(340, 900));
}

TEST_F(SaveFaceTest, WingsOnAGroupKeepFloatingWhenTakenOff) {
    SaveFaceView* v = open("saveface/saveface_duo.csb");
    Node* figure = at(v->getUINode(), {"nv_duo"})->getChildren()[1];
    Node* wing = at(figure, {"chibang"});
    dm()->setZhuangBanChiBangGOOLAB(1);
    v->addZhuangBanChiBangGOOLAB(false);
    // As with the single figure, the second call must not add another flap.
    v->addZhuangBanChiBangGOOLAB(false);
    EXPECT_EQ(wing->getNumberOfRunningActions(), 1u);
    Vec2 start = figure->getPosition();
    stepSeconds(1);
    EXPECT_NEAR(figure->getPositionY(), start.y - 30, 1e-3);
    // Here choice 0 stops nothing: figure and wing keep one running action each, and a second
    // later the figure has moved on to (0, 30). The single figure comes to rest instead.
    dm()->setZhuangBanChiBangGOOLAB(0);
    v->addZhuangBanChiBangGOOLAB(false);
    EXPECT_EQ(figure->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(wing->getNumberOfRunningActions(), 1u);
    stepSeconds(1);
    EXPECT_NEAR(figure->getPositionY(), 30, 1e-3);
    EXPECT_NEAR(figure->getPositionX(), 0, 1e-3);
}

TEST_F(SaveFaceTest, TheDecorationPieceIsReplacedOrRemoved) {
    SaveFaceView* v = open();
    Node* base = at(v->getUINode(), {"di", "maan"});
    dm()->setZhuangShiZhuangShiGOOLAB(3);
    v->addZhuangShiZhuangShiGOOLAB(false);
    Node* piece = base->getChildByName("zhuangshi");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(fileOf(piece), "rp_6/rp_maan/rp_zhuangshi3.png");
    // The piece is created by the call, not found in the layout, so its name, order and place are
    // checked. It sits above its siblings of order 0, in the middle of the base.
    EXPECT_EQ(piece->getLocalZOrder(), 1);
    EXPECT_EQ(piece->getPosition(), Vec2(base->getContentSize().width / 2, base->getContentSize().height / 2));
    auto* ring = dynamic_cast<func*>(piece->getChildByName("func_node"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isOpen);
    EXPECT_EQ(ring->getPosition(), Vec2(piece->getContentSize().width / 2, piece->getContentSize().height / 2));

    // Another piece beside it keeps its own open ring until the next piece comes.
    Node* other = base->getChildByName("huawen");
    func* otherRing = engine::create<func>();
    otherRing->setName("func_node");
    other->addChild(otherRing);
    // Taken with the first piece in place, so an equal count after the next call means it was
    // replaced and not added to.
    size_t children = base->getChildrenCount();
    dm()->setZhuangShiZhuangShiGOOLAB(4);
    v->addZhuangShiZhuangShiGOOLAB(true);
    // Adding a piece closes the rings on the others under the same base, which leaves the new
    // piece's ring open.
    EXPECT_FALSE(otherRing->isOpen);
    EXPECT_TRUE(dynamic_cast<func*>(base->getChildByName("zhuangshi")->getChildByName("func_node"))->isOpen);
    EXPECT_EQ(base->getChildrenCount(), children);
    EXPECT_EQ(fileOf(base->getChildByName("zhuangshi")), "rp_6/rp_maan/rp_zhuangshi4.png");
    EXPECT_EQ(effectCalls("huanzhuang.mp3"), 1);
    // Choice 0 removes the piece and adds none. The sound count stays at 1 although effects were
    // asked for, because they belong to a new piece.
    dm()->setZhuangShiZhuangShiGOOLAB(0);
    v->addZhuangShiZhuangShiGOOLAB(true);
    EXPECT_EQ(base->getChildByName("zhuangshi"), nullptr);
    EXPECT_EQ(effectCalls("huanzhuang.mp3"), 1);
}

TEST_F(SaveFaceTest, AFaceSnapshotShownInTheFaceTakesThePupilsTargetAway) {
    SaveFaceView* v = open();
    v->onSaveFaceYDGOOLAB();
    // The pupils' node is a child of the face, which is also the frame for this snapshot. Clearing
    // the frame removes it, so changing the pupils afterwards has to cope with a missing node.
    v->addSaveFaceYDGOOLAB();
    EXPECT_EQ(at(v->getUINode(), {"ren", "face", "tongkong"}), nullptr);
    dm()->setHuaZhuangTongKongGOOLAB(3);
    v->addHuaZhuangTongKongGOOLAB(true);  // nothing to change; the effect finds no node
    EXPECT_EQ(effectCalls("xiaochenggong.mp3"), 0);
}

}  // namespace

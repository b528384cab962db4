#include "shop/GOOLABMainView.h"

GOOLABMainView* GOOLABMainView::create() { return engine::create<GOOLABMainView>(); }

int GOOLABMainView::DingDan::lines() const {
    int n = 0;
    for (int c : yanse)
        if (c != 0) ++n;
    return n;
}

GOOLABMainView::DingDan GOOLABMainView::drawDingDan(int, int, const std::function<int()>&, const std::vector<int>&) {
    return {};
}
GOOLABMainView::Score GOOLABMainView::scoreDingDan() { return {}; }
std::array<int, 7> GOOLABMainView::segmentBowls(int) { return {}; }
const char* GOOLABMainView::heziWord(int) { return "fang"; }
int GOOLABMainView::playPrice(int keptPrice) { return static_cast<int>(static_cast<float>(keptPrice) * 1.2f); }
bool GOOLABMainView::levelRises(int, int) { return false; }
void GOOLABMainView::onRun() {}
void GOOLABMainView::init_scene() {}
void GOOLABMainView::addComeRen() {}
void GOOLABMainView::addDingDan(bool) {}
void GOOLABMainView::callback(const std::string&) {}
void GOOLABMainView::init_dingdan() {}
float GOOLABMainView::DingDanPanDuan() { return 2; }
void GOOLABMainView::addDingDanFuHao(int, bool) {}
void GOOLABMainView::tuodong_wancheng() {}
void GOOLABMainView::add_youwan() {}
void GOOLABMainView::tanshipin() {}
void GOOLABMainView::chuqian(bool) {}
void GOOLABMainView::shouyin_state(bool) {}
void GOOLABMainView::jiesuan(bool) {}
void GOOLABMainView::addMoney(int) {}
void GOOLABMainView::zhizuo_wancheng() {}
void GOOLABMainView::refresh_chengjiu() {}
void GOOLABMainView::jiesuan_chengjiu() {}
void GOOLABMainView::init_slime() {}
bool GOOLABMainView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void GOOLABMainView::onTouchMoved(engine::Touch*, engine::Event*) {}
void GOOLABMainView::onTouchEnded(engine::Touch*, engine::Event*) {}

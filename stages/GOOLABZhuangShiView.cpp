#include "stages/GOOLABZhuangShiView.h"

GOOLABZhuangShiView* GOOLABZhuangShiView::create() { return engine::create<GOOLABZhuangShiView>(); }

#include "stages/GOOLABTiaoSeView.h"

GOOLABTiaoSeView* GOOLABTiaoSeView::create() { return engine::create<GOOLABTiaoSeView>(); }

#include "shop/GOOLABMainView.h"

GOOLABMainView* GOOLABMainView::create() { return engine::create<GOOLABMainView>(); }

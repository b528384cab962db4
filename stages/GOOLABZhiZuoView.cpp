#include "stages/GOOLABZhiZuoView.h"

GOOLABZhiZuoView* GOOLABZhiZuoView::create() { return engine::create<GOOLABZhiZuoView>(); }

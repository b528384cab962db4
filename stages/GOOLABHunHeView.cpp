#include "stages/GOOLABHunHeView.h"

GOOLABHunHeView* GOOLABHunHeView::create() { return engine::create<GOOLABHunHeView>(); }

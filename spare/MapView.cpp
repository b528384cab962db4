#include "spare/MapView.h"

MapView* MapView::create() { return engine::create<MapView>(); }

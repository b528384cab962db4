#include "shop/GOOLABPiFuView.h"

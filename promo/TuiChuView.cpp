#include "promo/TuiChuView.h"

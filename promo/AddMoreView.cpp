#include "promo/AddMoreView.h"

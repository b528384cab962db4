#include "framework/RateUsView.h"

#include "stages/GOOLABYouWanView.h"

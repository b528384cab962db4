#include "bridge/KeFuBtnView.h"

#include "framework/MoreGamesBtnView.h"

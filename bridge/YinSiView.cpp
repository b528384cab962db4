#include "bridge/YinSiView.h"

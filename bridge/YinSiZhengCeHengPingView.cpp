#include "bridge/YinSiZhengCeHengPingView.h"

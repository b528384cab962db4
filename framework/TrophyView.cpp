#include "framework/TrophyView.h"

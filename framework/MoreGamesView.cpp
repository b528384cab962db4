#include "framework/MoreGamesView.h"

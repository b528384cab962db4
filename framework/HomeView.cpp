#include "framework/HomeView.h"

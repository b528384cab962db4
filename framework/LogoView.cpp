#include "framework/LogoView.h"

#include "framework/LanguagePaoPaoView.h"

#include "spare/PrintScreenView.h"

#include "spare/ListIconView.h"

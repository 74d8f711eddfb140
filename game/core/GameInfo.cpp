#include "core/GameInfo.h"

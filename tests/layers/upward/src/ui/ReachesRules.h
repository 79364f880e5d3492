// Pixel work reaching up into the rules: the layer check must refuse this.
#pragma once
#include "creatures/Life.h"

// A lower layer reaching up into the shell: the layer check must refuse this.
#pragma once
#include "field/StageData.h"
#include "app/GameShell.h"

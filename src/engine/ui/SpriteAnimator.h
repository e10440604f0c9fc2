#pragma once
#include "engine/ui/Toolkit.h"

#pragma once
#include "engine/audio/AudioSource.h"

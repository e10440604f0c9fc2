#pragma once
// Everything of the UI module.
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toolkit.h"
#include "engine/ui/VersionText.h"
#include "engine/ui/Focus.h"
#include "engine/ui/InputHint.h"

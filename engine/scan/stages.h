#pragma once
// The three per-pixel stages of the scan, run for a visited pixel (x, y) in this order:
// HorizontalStage when its cell has EdgeRight, VerticalStage when it has EdgeDown, then
// FinishingStage. They share the destination plane and, between them, thinLineFaded alone.
#include "engine/scan/finishing_stage.h"
#include "engine/scan/horizontal_stage.h"
#include "engine/scan/vertical_stage.h"

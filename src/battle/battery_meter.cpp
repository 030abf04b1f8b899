/*
 * Holds the battery meter picture's handle and turns DP levels into pixel widths, 16 per level,
 * saturated.
 */
#include "battle/battery_meter.h"

#include "app/int_math.h"
#include "platform/kit.h"

namespace {

int meterPicture = 0;

}  // namespace

void loadBatteryMeterPicture() { meterPicture = KitLoadImage("BbatteryMertor.bmp"); }

int batteryMeterPicture() { return meterPicture; }

int batteryCellsWidth(int level) { return intmath::saturate(16LL * level); }

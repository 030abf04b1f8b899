#include "battle/battery_meter.h"

#include "platform/kit.h"

namespace {

int meterPicture = 0;

}  // namespace

void loadBatteryMeterPicture() { meterPicture = KitLoadImage("BbatteryMertor.bmp"); }

int batteryMeterPicture() { return meterPicture; }

int batteryCellsWidth(int level) {
    long long w = 16LL * level;
    if (w > 0x7fffffffLL) return 0x7fffffff;
    if (w < -0x7fffffffLL - 1) return -0x7fffffff - 1;
    return static_cast<int>(w);
}

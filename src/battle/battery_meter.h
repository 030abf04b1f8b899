// The battery meter picture "BbatteryMertor.bmp": a strip of battery cells,
// 16 pixels per DP and 18 high, that the battle's DP meters and the DP
// charge box cut parts of.
#pragma once

// Loads the picture once (the battle's set-up).
void loadBatteryMeterPicture();
// Its handle: -1 when the file failed to load, 0 before the load.
int batteryMeterPicture();

// Pixel width of `level` battery cells (16 per level), kept inside the int
// range for any level.
int batteryCellsWidth(int level);

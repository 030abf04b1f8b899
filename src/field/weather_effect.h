// The field's rain: short white streaks drawn half transparent, falling in
// one direction and re-seeded at random places once they grow old.
#pragma once

#include "field/screen_effect.h"

// Where the rain takes its random numbers: a uniform integer 0..n.
using RandomSource = int (*)(int n);

struct RainSettings {
    int count;   // number of drops
    int dx;      // pixels a drop moves right per drawn frame
    int dy;      // pixels a drop moves down per drawn frame
    int maxAge;  // a drop older than this is re-seeded
    int length;  // streak length in pixels

    void reset();
};

struct RainDrop {
    int dx;  // direction of the streak
    int dy;
    int x;  // screen position of the streak's start
    int y;
    int age;
    int length;

    // The streak from (x, y) along (dx, dy), `length` pixels long. False when
    // the drop has no direction and so no streak.
    bool streakEnd(int& endX, int& endY) const;
    // The part of the streak that can show on the screen: the whole streak
    // when it lies on or near the screen, else it is cut to a small margin
    // around the screen, so a streak of any length costs at most a screen's
    // width of work. False when there is no streak or it misses the screen.
    bool visiblePart(int& x1, int& y1, int& x2, int& y2) const;
    void draw() const;
};

class WeatherEffect : public ScreenEffect {
public:
    // More drops than this would only cost time; a start makes at most these.
    static constexpr int kMaxDrops = 2000;

    RainSettings settings;  // written by the callers before start()
    RainDrop drops[kMaxDrops];
    int dropCount = 0;  // drops made by the last start
    int active = 0;

    WeatherEffect();

    // Settings back to no rain; the rain stops. The drops stay.
    void reset() override;
    // New drops from the settings (a negative count makes none); rain on.
    void start() override;
    // While active: draws every drop and moves it on.
    void draw() override;
    // Rain off; the drops stay until the next start.
    void stop() override;

    // Tests replace the kit's random numbers with a scripted source.
    void setRandomSource(RandomSource source) { random = source; }
    // The drops the settings ask for, within 0..kMaxDrops.
    static int dropCountFor(int count);
    // Moves every drop one frame on, re-seeding the old ones.
    void advanceDrops();

private:
    void seed(RainDrop& drop);
    RandomSource random;
};

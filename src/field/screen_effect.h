// A full-screen effect of the field with four operations that do nothing
// here; the rain (WeatherEffect) overrides them. The World reaches its
// weather only through these.
#pragma once

class ScreenEffect {
public:
    virtual ~ScreenEffect() = default;
    virtual void reset() {}
    virtual void start() {}
    virtual void draw() {}
    virtual void stop() {}
};

// The status panel: a window of the player's robot with its name and HP,
// strength, armour and mobility, the equipped weapon and its power, the money
// and the robot's status picture. Drawn by the field menu, by the field while
// a script shows it, and by the maintenance screen.
#include "app/game_texts.h"
#include "app/window_skin.h"
#include "field/world.h"
#include "platform/kit.h"

namespace {
constexpr int kWidth = 370;
constexpr int kHeight = 320;
constexpr int kRowStep = 26;
}  // namespace

void World::drawStatusPanel(int x, int y) {
    drawWindow(x, y, kWidth, kHeight);
    const int colour = KitMakeColor(240, 240, 240);
    const RobotStatus base = currentRobot->baseStatus();
    const RobotStatus now = currentRobot->effectiveStatus();
    const Weapon weapon = weaponTable.get(now.weapon);
    const int label = x + 20;
    const int number = x + 112;
    auto row = [y](int r) { return y + 20 + kRowStep * r; };

    KitDrawTextFormat(label, row(0), colour, "%s", base.name);
    KitDrawTextFormat(x + 212, row(0), colour, "HP %d/%d", now.hp, base.hp);
    KitDrawTextFormat(label, row(1), colour, "-------------------------------------");
    KitDrawTextFormat(label, row(2), colour, texts::kStrength);
    KitDrawTextFormat(number, row(2), colour, "%d", now.strength);
    KitDrawTextFormat(label, row(3), colour, texts::kArmour);
    KitDrawTextFormat(number, row(3), colour, "%d", now.armour);
    KitDrawTextFormat(label, row(4), colour, texts::kMobility);
    KitDrawTextFormat(number, row(4), colour, "%d", now.mobility);
    KitDrawTextFormat(label, row(5), colour, "---------------");
    KitDrawTextFormat(label, row(6), colour, "%s", weapon.name);
    KitDrawTextFormat(label, row(7), colour, texts::kPower);
    KitDrawTextFormat(number, row(7), colour, "%d", weapon.power);
    KitDrawTextFormat(label, row(8), colour, "---------------");
    KitDrawTextFormat(label, row(9), colour, texts::kJunkParts);
    KitDrawTextFormat(number, row(10), colour, "%dJP", inventory.get(kInventoryMoney, 0));

    // Drawn after the text, so the picture covers any text under it.
    KitDrawImage(x + 180, y + 98, statusPictureHandle, 1);
}

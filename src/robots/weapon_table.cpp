/*
 * Loads the weapon table from a keyword-driven text file. Each known keyword is followed by a
 * weapon number and then that keyword's values, which go into that weapon's record or its text
 * lines. load clears every record and text before reading; read and readBuffer write on top of
 * what is already there, so a later line wins over an earlier one for the same weapon. A read that
 * fails writes nothing, so a value that is missing leaves the field unchanged.
 */
#include "robots/weapon_table.h"

#include <cstring>

#include "app/int_math.h"
#include "robots/token_reader.h"

namespace {

enum class Key {
    None, WeaponSet, Text, Name, Power, Hit, Way, Anime, PlusPower, PlusHit, HitAnime,
    MissAnime, PlusMyDP, PlusTargetDP, FullBokko, Sutan, DpDamage, ConstFlag, Critical,
    Pict, Brind, Cut,
};

// Matching is exact and case-sensitive on the whole word, so "Power" or "powerX" give Key::None.
Key keyOf(const TokenReader& in) {
    static const struct {
        const char* word;
        Key key;
    } kKeys[] = {
        {"weaponset", Key::WeaponSet}, {"text", Key::Text},
        {"name", Key::Name},           {"power", Key::Power},
        {"hit", Key::Hit},             {"way", Key::Way},
        {"anime", Key::Anime},         {"plusPower", Key::PlusPower},
        {"plusHit", Key::PlusHit},     {"hitAnime", Key::HitAnime},
        {"missAnime", Key::MissAnime}, {"plusMyDP", Key::PlusMyDP},
        {"plusTargetDP", Key::PlusTargetDP}, {"fullBokko", Key::FullBokko},
        {"sutan", Key::Sutan},         {"dpDamage", Key::DpDamage},
        {"constFlag", Key::ConstFlag}, {"critical", Key::Critical},
        {"pict", Key::Pict},           {"brind", Key::Brind},
        {"cut", Key::Cut},
    };
    for (const auto& k : kKeys)
        if (in.is(k.word)) return k.key;
    return Key::None;
}

// An integer flag: any value but 0 sets it.
void readFlag(TokenReader& in, bool& flag) {
    int value = 0;
    // A failed read leaves the flag as it was; a value of 0 clears it.
    if (in.readInt(value)) flag = value != 0;
}

}  // namespace

void WeaponTable::load(const char* fileName) {
    for (Weapon& w : weapons_) w.clear();
    std::memset(text_, 0, sizeof text_);
    read(fileName);
}

void WeaponTable::read(const char* fileName) {
    TokenReader in;
    if (in.openFile(fileName)) readFrom(in);
}

void WeaponTable::readBuffer(const char* data, std::size_t size) {
    TokenReader in;
    in.openMemory(data, size);
    readFrom(in);
}

// Out-of-range indices are clamped: -5 gives weapon 0, and any index past the end gives the last
// weapon.
Weapon WeaponTable::get(int i) const { return weapons_[intmath::clamp(i, 0, kSize - 1)]; }

const char* WeaponTable::textLine(int i, int line) const {
    // Unlike get, this does not clamp; an index or line outside the table gives the empty text.
    if (i < 0 || i >= kSize || line < 0 || line >= kTextLines) return "";
    return text_[i][line];
}

void WeaponTable::readFrom(TokenReader& in) {
    // A line for a weapon outside the table is read in full into these
    // scratch records, exactly as a valid line, and then dropped.
    Weapon scratch;
    char scratchText[kTextLines][64];

    while (in.next()) {
        Key key = keyOf(in);
        if (key == Key::None) continue;  // any other token is skipped on its own

        int wno = 0;
        // When no number follows the keyword, wno stays 0 and the line goes to weapon 0; the word
        // that stopped the read stays in the stream and becomes this key's first value.
        in.readInt(wno);
        // A line for an index outside the table still has its values read, so they are used up and
        // are never mistaken for keywords.
        bool inTable = wno >= 0 && wno < kSize;
        Weapon& w = inTable ? weapons_[wno] : scratch;
        char(&text)[kTextLines][64] = inTable ? text_[wno] : scratchText;

        // These take the values that the file carries but the table does not keep.
        int ignored = 0;
        double ignoredReal = 0;
        switch (key) {
            case Key::WeaponSet: {
                // name power hit cost anime type; type "weapon" adds five reals.
                char type[64] = {};
                in.readText(w.name);
                in.readInt(w.power);
                in.readInt(ignored);
                in.readInt(ignored);
                in.readInt(w.anime);
                // If the input ends here, type stays empty and no reals are read.
                in.readText(type);
                // The comparison is case-sensitive: for "Weapon" no reals are read, and the
                // numbers that follow are later skipped one word at a time as unknown tokens.
                if (std::strcmp(type, "weapon") == 0)
                    for (int k = 0; k < 5; ++k) in.readDouble(ignoredReal);
                break;
            }
            case Key::Text:
                // One word is read per text line, and a "//" word is stored as an empty line.
                for (auto& line : text) in.readTextOrEmpty(line);
                break;
            case Key::Name: in.readText(w.name); break;
            case Key::Power: in.readInt(w.power); break;
            case Key::Hit:
                in.readInt(ignored);
                in.readDouble(ignoredReal);
                in.readDouble(ignoredReal);
                break;
            // The way value is a single word, read and dropped.
            case Key::Way: in.next(); break;
            case Key::Anime: in.readInt(w.anime); break;
            case Key::PlusPower:
                // One integer is read for each element of plusPower, in order.
                for (int& bonus : w.plusPower) in.readInt(bonus);
                break;
            case Key::PlusHit:
                for (int k = 0; k < 5; ++k) in.readInt(ignored);
                break;
            case Key::HitAnime: in.readInt(w.hitAnime); break;
            case Key::MissAnime: in.readInt(w.missAnime); break;
            case Key::PlusMyDP: in.readInt(w.plusMyDP); break;
            case Key::PlusTargetDP: in.readInt(w.plusTargetDP); break;
            case Key::FullBokko: readFlag(in, w.fullBokko); break;
            case Key::Sutan: readFlag(in, w.sutan); break;
            case Key::DpDamage: in.readInt(w.dpDamage); break;
            case Key::ConstFlag: readFlag(in, w.constFlag); break;
            case Key::Critical: readFlag(in, w.critical); break;
            case Key::Pict: in.readText(w.pict); break;
            case Key::Brind: in.readInt(w.brind); break;
            case Key::Cut: in.readInt(w.cut); break;
            case Key::None: break;
        }
    }
}

// Made by tools/make_game_texts.py from tools/game_texts.txt: edit the
// table, not this file. The game's own texts as code page 932 bytes, each
// with its text in the comment.
#pragma once

namespace texts {

inline constexpr char kNewGame[] = "\202\315\202\266\202\337\202\251\202\347";  // はじめから
inline constexpr char kContinue[] = "\221\261\202\253\202\251\202\347";  // 続きから
inline constexpr char kQuit[] = "\217I\227\271";  // 終了
inline constexpr char kStatus[] = "\203X\203e\201[\203^\203X";  // ステータス
inline constexpr char kItem[] = "\203A\203C\203e\203\200";  // アイテム
inline constexpr char kArms[] = "\225\220\221\225";  // 武装
inline constexpr char kClose[] = "\225\302\202\266\202\351";  // 閉じる
inline constexpr char kHpRecovered[] = "HP\202\252%d\211\361\225\234\202\265\202\275";  // HPが%d回復した
inline constexpr char kCountFormat[] = "\201~%d";  // ×%d
inline constexpr char kMaintenance[] = "\203\201\203\223\203e\203i\203\223\203X";  // メンテナンス
inline constexpr char kSensor[] = "\203Z\203\223\203T\201[";  // センサー
inline constexpr char kBattery[] = "\203o\203b\203e\203\212\201[";  // バッテリー
inline constexpr char kCowl[] = "\203J\203E\203\213";  // カウル
inline constexpr char kArmMotor[] = "\203A\201[\203\200\203\202\201[\203^";  // アームモータ
inline constexpr char kHand[] = "\203n\203\223\203h";  // ハンド
inline constexpr char kLegMotor[] = "\203\214\203b\203O\203\202\201[\203^";  // レッグモータ
inline constexpr char kStrength[] = "\230r\227\315";  // 腕力
inline constexpr char kArmour[] = "\221\225\215b";  // 装甲
inline constexpr char kMobility[] = "\213@\223\256";  // 機動
inline constexpr char kPower[] = "\210\320\227\315";  // 威力
inline constexpr char kJunkParts[] = "\203W\203\203\203\223\203N\203p\201[\203c";  // ジャンクパーツ
inline constexpr char kAttack[] = "\215U\214\202";  // 攻撃
inline constexpr char kCharge[] = "\217[\223d";  // 充電
inline constexpr char kEscape[] = "\223\246\202\260\202\351";  // 逃げる
inline constexpr char kEvasion[] = "\211\361\224\360";  // 回避
inline constexpr char kBattleItemCount[] = "\201@\201~%d";  // 　×%d
inline constexpr char kEscaped[] = "\202\244\202\334\202\255\223\246\202\260\202\347\202\352\202\275\201B";  // うまく逃げられた。
inline constexpr char kEscapeFailed[] = "\223G\202\311\211\361\202\350\215\236\202\334\202\352\202\304\202\265\202\334\202\301\202\275\201B";  // 敵に回り込まれてしまった。
inline constexpr char kJpGained[] = "%dJP\216\350\202\311\223\374\202\352\202\275";  // %dJP手に入れた
inline constexpr char kDefeated[] = "\220\355\223\254\202\311\225\211\202\257\202\304\202\265\202\334\202\301\202\275\201c\201c\201A\201\245";  // 戦闘に負けてしまった……、▼

}  // namespace texts

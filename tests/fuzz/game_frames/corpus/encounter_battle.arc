s..rrrrrrrrrrrrrrrrllllllllllllllllz.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.rrrrrrrrrrrrrrrrllllllllllllllllz.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.rrrrrrrrrrrrrrrrllllllllllllllllz.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.z.
== start.map
0 20 15
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0

== start.set
setparts 0 0 0 0 0 0
setpequip 0 1
setpweapon 0 1
setpitem 0 2
setch 0 5 5 1 0
enemyencounter 1
setenemy foe 10
setend start 5 5

== foe.ene
// 偵察ドローン: 町の外に出る、弱い相手
status 60 6 4 12 20
name 偵察ドローン
setmascot 3
// 登場は空から、負けると爆発して残骸になる
startAnime 30
bom 32

// 技: 0 パンチ (DP 1)、5 ジャミング弾 (DP 2)
setSkil 0 0 1 10
setSkil 1 5 2 0
idMax 2
// DPが少ない相手には ジャミング弾を撃ちたがる
lutin 5 0 1 40
lutin 5 1 1 40

// 防御: たいてい1か2
defDP 1 30
defDP 2 20
defDP 3 -50
defDP 4 -80
defDP 5 -80

money 15
bgm battle.mid
victoryBGM victory.mid
bg 0 Bbg0.bmp
bg 1 Bcloud.bmp
bgScrool 1 -0.5

== skil.skl
weaponset 0 パンチ 10 0 0 1 fist
plusPower 0 0 2 4 6 8
hitAnime 0 10
missAnime 0 11
text 0 拳で殴りつける。 どんな機体でも使える。 //

weaponset 1 ビームライフル 30 0 0 2 weapon 1.0 1.0 1.0 1.0 1.0
plusPower 1 0 5 10 15 20
plusMyDP 1 1
hitAnime 1 12
missAnime 1 11
text 1 粒子を撃ち出す小銃。 ためるほど威力が増す。 //

weaponset 2 マイクロミサイル 45 0 0 3 weapon 1.0 1.0 1.0 1.0 1.0
plusPower 2 0 8 16 24 32
plusTargetDP 2 -1
dpDamage 2 -1
hitAnime 2 13
missAnime 2 11
text 2 小型ミサイルの連射。 相手の電力も削る。 //

weaponset 3 スタンロッド 15 0 0 4 fist
plusPower 3 0 3 6 9 12
sutan 3 1
hitAnime 3 12
missAnime 3 11
text 3 電撃を流す警棒。 当たると相手の行動が止まる。 //

weaponset 4 ヒートソード 35 0 0 5 fist
plusPower 4 0 6 12 18 24
fullBokko 4 1
hitAnime 4 13
missAnime 4 11
text 4 赤熱する刃で斬る。 命中すればもう一度動ける。 //

weaponset 5 ジャミング弾 5 0 0 2 weapon 1.0 1.0 1.0 1.0 1.0
brind 5 2
critical 5 0
hitAnime 5 12
missAnime 5 11
text 5 電波を乱す弾。 相手の計器を狂わせる。 //

weaponset 6 グラビティ砲 0 0 0 3 weapon 1.0 1.0 1.0 1.0 1.0
cut 6 25
constFlag 6 1
hitAnime 6 13
missAnime 6 11
text 6 重力で押しつぶす。 相手の体力の四分の一を奪う。 //

== Item.itm
itemset 0 リペアキット 20 potion 30
text 0 簡易修理キット。 HPを30回復する。 //

itemset 1 オーバーブースト 21 statusUp 10 5 5 5
text 1 出力を一時的に上げる。 戦闘中だけ能力が上がる。 //

itemset 2 グレネード 22 atack 40 0 0 0 13
text 2 手投げの爆弾。 相手に40のダメージ。 //

itemset 3 古びた鍵 0 event *oldKey
text 3 どこかの扉の鍵。 使うと何かが起こる。 //

itemset 4 ガラクタ 0 obj
text 4 役に立たない部品。 // //

itemset 5 動力コア 0 obj
text 5 ロボットの心臓部。 技師のじいさんに 渡そう。

== parts.pts
sensor 0 標準センサー 10 5
sensor 1 広角センサー 15 8
battery 0 標準バッテリー 10 2 20
battery 1 大容量バッテリー 14 3 30
caul 0 標準カウル 100 10 30
caul 1 重装カウル 140 16 50
armMortor 0 標準アームモータ 12 10
armMortor 1 強化アームモータ 16 14
hand 0 標準ハンド 0 0 マニピュレータ 5
hand 1 精密ハンド 0 0 マニピュレータ 7
legMortor 0 標準レッグモータ 57 15
legMortor 1 高速レッグモータ 70 18
